// What the palette does when the host or the engine reports a change. CJexDocumentList owns and attaches these.
#pragma once

#include "engine/records/reactors.h"
#include "host/api/documents.h"
#include "host/api/editor.h"

class CManagerTree;

// Gives each document a node. The palette hides with the last drawing and comes back with the next.
class CJexDocManReactor : public YkApDocManagerReactor {
public:
    explicit CJexDocManReactor(CManagerTree& tree) : m_tree(tree) {}

    void documentCreated(YkApDocument* document) override;
    void documentToBeDestroyed(YkApDocument* document) override;
    void documentActivated(YkApDocument* document) override;

private:
    CManagerTree& m_tree;
    bool m_bAutoHidden = false;
};

// Follows new titles, hides the palette on a clean screen, and carries the module's popups over a reload of the menus.
class CJexEditorReactor : public YkEditorReactor {
public:
    explicit CJexEditorReactor(CManagerTree& tree) : m_tree(tree) {}

    void sysVarChanged(CStringView name) override;
    void saveComplete(YkDbDatabase* drawing, CStringView /*path*/) override { OnDrawingSaved(drawing); }
    void menusUnloading() override { OnMenusUnloading(); }
    void menusReloaded() override { OnMenusReloaded(); }

private:
    void OnDrawingSaved(const YkDbDatabase* drawing);
    void OnMenusUnloading();
    void OnMenusReloaded();

    CManagerTree& m_tree;
    std::vector<CStringView> m_popupsToRestore; // their tags
    bool m_bHiddenByCleanScreen = false;
};

// Adds, removes and updates the nodes below the drawings.
class CJexTreeReactor : public CQelObjReactor {
public:
    explicit CJexTreeReactor(CManagerTree& tree) : m_tree(tree) {}

    void appended(YkDbDatabase* drawing, const CQelObj& object) override;
    void erased(YkDbDatabase* drawing, const CQelObj& object, bool erasing) override;
    void modified(YkDbDatabase* drawing, const CQelObj& before, const CQelObj& after) override;

private:
    CManagerTree& m_tree;
};

template <EQelClassId Id>
class CJexTreeReactorOf : public CJexTreeReactor {
public:
    using CJexTreeReactor::CJexTreeReactor;
    EQelClassId isA() const override { return Id; }
};

using CJexLinkTReactor = CJexTreeReactorOf<kQelLTable>;
using CJexLabelTReactor = CJexTreeReactorOf<kQelLLabelDef>;
using CJexGroupTReactor = CJexTreeReactorOf<kQelLDG>;
using CJexQueryReactor = CJexTreeReactorOf<kQelQuery>;
using CJexATabReactor = CJexTreeReactorOf<kQelATable>;
