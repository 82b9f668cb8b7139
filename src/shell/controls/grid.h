#pragma once

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/list_ctrl.h"
#include "shell/controls/owned_editors.h"

#include <span>
#include <vector>

class CJexGrid;

// What the owner of a CJexGrid is told and asked. A result counts only where a comment says so.
class CJexGridEventSink {
public:
    virtual ~CJexGridEventSink() = default;

    virtual bool OnCurrentCellChanged(int /*row*/, int /*column*/, CJexGrid& /*grid*/) { return true; }
    // False stops the move. May be called more than once for one move.
    virtual bool OnLeaveCell(int /*row*/, int /*column*/, CJexGrid& /*grid*/) { return true; }
    // The browse button was pressed. text starts as the cell's; true puts it into the edit box.
    virtual bool OnCellButton(int /*row*/, int /*column*/, CJexGrid& /*grid*/, CString& /*text*/) { return true; }
    // For columns with kAskFirst. text is the character that was typed, or empty; the editor starts with it.
    virtual bool OnBeforeEdit(int /*row*/, int /*column*/, CJexGrid& /*grid*/, CString& /*text*/) { return true; }
    // column is CJexGrid::kNone when a row was deleted; so is row when all were.
    virtual bool OnCellsCleared(int /*row*/, int /*column*/, CJexGrid& /*grid*/) { return true; }
    // The grid was reduced to one empty row.
    virtual bool OnGridEmptied(int /*row*/, int /*column*/, CJexGrid& /*grid*/) { return true; }
    // For columns with sinkDraws. The cell's background is already painted.
    virtual bool OnDrawCell(int /*row*/, int /*column*/, CJexGrid& /*grid*/, CPainter& /*painter*/,
                            const CString& /*text*/, const CRect& /*rect*/, bool /*selected*/)
    {
        return true;
    }
};

// A small editable grid on a dialog's list control: one current cell, editing in place, a cell menu and a clipboard
// of its own. The owner attaches it in OnInitDialog, sets the columns once, and adds and reads rows as CListCtrl does.
class CJexGrid : public CZpUiListCtrl {
public:
    enum CGAction : unsigned {
        kEditText = 1,
        kEditCombo = 2, // takes precedence over kEditText
        kAskFirst = 4,  // the sink's OnBeforeEdit runs first
    };

    struct Column {
        int titleId = 0;
        unsigned actions = 0; // CGAction bits
        int width = 0;
        bool clipboard = false; // cut, paste and clear work here
        bool sinkDraws = false;
    };

    // The control ids of the editors.
    static constexpr int kBrowseButtonId = 9688;
    static constexpr int kEditId = 9689;
    static constexpr int kComboId = 9690;

    CJexGrid();

    void AttachToDlgItem(CWnd& parent, int id);
    void SetColumns(std::span<const Column> columns);

    int GetCurrentRow() const { return m_nCurRow; }
    int GetCurrentColumn() const { return m_nCurCol; }
    // False for a row outside the list, and when the sink objects.
    bool SetCurrentCell(int row, int column);

    // Edits the current cell as its column's actions say.
    void BeginEdit(CString initialText);
    // An initial text that is not blank takes the place of the cell's.
    void BeginEditText(int row, int column, CStringView initialText);
    void BeginEditCombo(int row, int column, CStringView initialText);
    // Closes the editor that is open, if any, and keeps what it holds. Call it before reading or replacing the rows.
    void EndEdit();
    // What the edit box holds now.
    CString GetEditText() const { return m_wndEdit.GetWindowText(); }

    CJexGridEventSink* m_pSink = nullptr;                // not owned
    std::vector<const std::vector<CString>*> m_aChoices; // for each column, the drop-down list's entries; not owned
    bool m_bAllowDeleteRows = true;
    bool m_bBrowseButton = true;

protected:
    // These close their editor and write its text into the cell, unless Escape ended it.
    virtual void EndEditText();
    void EndEditCombo();

    bool OnKeyDown(const KeyEvent& key) override;
    bool OnChar(char16_t character) override;
    bool OnLButtonDown(const MouseEvent& mouse) override;
    bool OnLButtonDblClk(const MouseEvent& mouse) override;
    bool OnRButtonDown(const MouseEvent& mouse) override;
    void OnScroll() override;
    void DrawItem(CPainter& painter, const DrawItemInfo& cell) override;

private:
    enum class Editor { None, Text, Combo };

    unsigned Actions(int column) const;
    bool ClipboardOk(int column) const;
    bool SinkDraws(int column) const;
    int ColumnBeside(int step) const;
    bool MayLeave(int row, int column);
    void ShowCurrentCell();
    void MoveSideways(int step);
    void MoveVertically(int step);
    bool OnClipboardKey(const KeyEvent& key);
    void OpenEditor(Editor editor, int row, int column);
    void PlaceEditor();
    void CloseEditor(CWnd& editor, Key lastKey);
    void ResetToEmptyRow();

    void OnCellButton();
    void OnCutCell();
    void OnCopyCell();
    void OnPasteCell();
    void OnClearCell();
    void OnDeleteRow();
    void OnClearAll();

    CButton m_wndBrowse;
    JexOwnedEdit m_wndEdit;
    JexOwnedCombo m_wndCombo;
    int m_nColumns = 0;
    std::vector<unsigned> m_aActions; // CGAction bits, by column
    std::vector<bool> m_aClipboardOk;
    std::vector<bool> m_aSinkDraws;
    // The current cell's; the others are drawn as the control's state asks.
    COLORREF m_crHiText = GetSysColor(SysColor::HighlightText);
    COLORREF m_crHiBack = GetSysColor(SysColor::Highlight);
    CString m_strClipboard;
    int m_nClipboardCol = kNone;
    int m_nCurRow = 0;
    int m_nCurCol = 1;
    Editor m_openEditor = Editor::None;
    int m_nEditRow = 0;
    int m_nEditCol = 0;
    CRect m_rectEdit; // where the edited cell lay when its editor was placed
};
