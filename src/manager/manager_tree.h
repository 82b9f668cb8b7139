#pragma once

#include "platform/ui/controls/tree_ctrl.h"

#include <unordered_map>

class CItem;
class CManagerSection;
class CQelPath;
class YkApDocument;

// The tree of drawings and data sources. It owns the nodes, and hands the user's input to them.
//
// In the palette it shows the open drawings too, has context menus and dragging, and refuses input while the drawing is
// busy. In the chooser it shows the data sources only. The nodes outlive the window.
class CManagerTree : public CTreeCtrl {
public:
    enum class Mode { Manager, Chooser };

    explicit CManagerTree(Mode mode);
    ~CManagerTree() override;

    // Fills the tree, once its window exists. The owner, which may be null, is the parent of the nodes' dialogs.
    void Init(CWnd* owner);

    bool IsManager() const { return m_mode == Mode::Manager; }
    CWnd* GetOwner() const { return m_pOwner; }
    CManagerSection& Root() const { return *m_pRoot; }
    // The node of the selected item, to which commands go. Null when there is none.
    std::shared_ptr<CItem> CurrentNode() const { return NodeOf(GetSelectedItem()); }
    // Null for an item that is gone.
    std::shared_ptr<CItem> NodeOf(HTREEITEM item) const;

    // Runs a menu or toolbar command on the current node, unless the drawing is busy.
    void RunCommand(int command);

    // Follows the host to another drawing.
    void SelectCurrentDrawing(const YkApDocument* document);
    // Brings the node of the path's data source up to date, after a node has tried to connect it.
    void RefreshDataSource(const CQelPath& path);
    // See CJexDocument::GetFileName. In the order of the nodes.
    std::vector<CString> GetDrawingFileNames() const;

    // ---- For the nodes

    HTREEITEM InsertNode(const std::shared_ptr<CItem>& node, HTREEITEM parent, HTREEITEM before);
    void ForgetNode(HTREEITEM item) { m_nodes.erase(item); }
    // Makes the host follow the selection, and the other way round. Neither sets off the other.
    void SwitchToDocument(YkApDocument* document);
    void SelectWithoutSwitching(const CItem& node);

private:
    bool OnCmdMsg(int id) override;
    bool OnKeyDown(const KeyEvent& key) override;
    bool OnLButtonDown(const MouseEvent& mouse) override;
    bool OnLButtonDblClk(const MouseEvent& mouse) override;
    bool OnLButtonUp(const MouseEvent& mouse) override;
    bool OnRButtonDown(const MouseEvent& mouse) override;
    bool OnMouseMove(const MouseEvent& mouse) override;

    // Says why during a reference edit.
    bool RefusesInput() const;
    bool IsDrawingBusy() const;
    // Keeps the node alive, and its drawing the working one, while the action runs.
    void RunOnNode(HTREEITEM item, const std::function<void(CItem&)>& action) const;
    void OnEndLabelEdit(HTREEITEM item, const CString& text);

    void BeginDrag(HTREEITEM item);
    HTREEITEM DropTargetAt(CPoint point) const;
    void EndDrag();

    Mode m_mode;
    CWnd* m_pOwner = nullptr;
    std::unordered_map<HTREEITEM, std::weak_ptr<CItem>> m_nodes;
    // Handles, so that nothing dangles when a node goes.
    HTREEITEM m_hDragged = HTREEITEM::None;
    bool m_bSwitchingDocument = false;
    std::unique_ptr<CManagerSection> m_pRoot;
};

// A line on the command line, outside any command.
void PrintNotice(CStringView text);
// Gives the keyboard back to the host.
void FocusHost();
