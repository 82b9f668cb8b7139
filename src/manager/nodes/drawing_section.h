#pragma once

#include "manager/document_list.h"
#include "manager/nodes/section.h"

class CQelLLinkSel;

// An open drawing, with its link templates, label templates and stored queries.
//
// The operations on a child change the drawing only. The engine then reports the change, and that moves the nodes.
class CDrawingSection final : public CSection {
public:
    explicit CDrawingSection(const CJexDocument& document) : m_document(document) {}

    // Null once the node has been removed.
    YkApDocument* GetDocument() const;
    CString GetFileName() const { return m_document.GetFileName(); }

    CString GetDisplayText() const override;
    NodeImage GetImageIndex() const override;
    // The title, and the full path while the mouse rests on it.
    void UpdateItem() override;
    void Populate(bool connect) override;
    // Brings the drawing to the front.
    void UpdateToolbarState() override;
    void OnCommand(int command) override;
    bool Activate() const override;

    bool CanDrop(const CItem& node) const override;
    // Also attaches a table.
    bool DropChild(const CItem& node) override;
    bool DeleteChild(const CItem& node);
    bool RenameChild(const CItem& node, CStringView newName);
    bool CloneChild(const CItem& node);
    // True during CloneChild.
    bool IsCopying() const { return m_bCopying; }

    // The new node, when the object gets one.
    CItem* OnChildAdded(const CQelObj& object);
    void OnChildModified(const CQelObj& before, const CQelObj& after);

    // These do nothing without a selection.
    static void ShowLabels(const std::optional<CQelLLinkSel>& labels, bool show);
    static void ReloadLabels(const std::optional<CQelLLinkSel>& labels);

private:
    int GetMenuResourceId() const override;
    static CQelList<CQelPath> ListedRecords();
    CItem* AddRecord(const CQelObj& object, const CQelList<CQelPath>& order);
    // Those of the records that have no node yet.
    void AddRecords(const CQelList<CQelPath>& order);
    // Ahead of `before`, or last.
    CItem* AddNode(const CQelObj& object, HTREEITEM before);
    bool StoreCopyOf(const CQelPath& object, bool replace);

    CJexDocument m_document;
    bool m_bCopying = false;
};
