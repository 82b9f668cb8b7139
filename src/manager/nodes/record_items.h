// The nodes below a drawing.
#pragma once

#include "manager/nodes/item.h"

class CDrawingSection;
class CQelLLinkSel;
class YkApDocument;

// What the three kinds share. They can be renamed in place, copied, and dragged onto another drawing.
class CRecordItem : public CItem {
public:
    CString GetDisplayText() const override { return NameAt(kQelRecordName); }
    // Brings the node's drawing to the front.
    void UpdateToolbarState() override;
    bool Rename(CStringView newName) override;
    DROPEFFECT GetDragEffects() const override { return DROPEFFECT_COPY; }
    bool Activate() const override;

protected:
    // Both are null once the node has been removed.
    CDrawingSection* Drawing() const;
    YkApDocument* Document() const;

    virtual bool CanRename() const { return true; }
    // Asks a question about the node. False too when the node went while the user was thinking.
    bool Confirm(int questionId) const;
    // Asks, deletes the node's object, and shows the message failureId, unless it is 0, when the engine refuses.
    void Delete(int questionId, int failureId);
    // Does nothing without a selection.
    static void DeleteLinks(const std::optional<CQelLLinkSel>& links);
};

class CLinkTmplItem final : public CRecordItem {
public:
    NodeImage GetImageIndex() const override;
    void Populate(bool connect) override;
    bool IsButtonEnabled(int command) const override;
    void OnCommand(int command) override;

private:
    int GetMenuResourceId() const override;
    void UpdateContextMenu(CMenu& popup) const override;
    bool CanRename() const override { return !HasLinks(); }
    bool HasLinks() const;
    std::optional<CQelLLinkSel> Links() const;
    void OnLinksCommand(int command);
};

class CLabelTmplItem final : public CRecordItem {
public:
    NodeImage GetImageIndex() const override;
    void Populate(bool connect) override;
    bool IsButtonEnabled(int command) const override;
    void OnCommand(int command) override;

private:
    int GetMenuResourceId() const override;
    void UpdateContextMenu(CMenu& popup) const override;
    std::optional<CQelLLinkSel> Labels() const;
};

class CQueryItem final : public CRecordItem {
public:
    NodeImage GetImageIndex() const override;
    void Populate(bool connect) override;
    bool IsButtonEnabled(int command) const override;
    void OnCommand(int command) override;

private:
    int GetMenuResourceId() const override;
    void UpdateContextMenu(CMenu& popup) const override;
    void EditQuery();
};
