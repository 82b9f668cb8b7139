#pragma once

#include "platform/ui/painter.h"
#include "platform/ui/wnd.h"

#include <vector>

class CYkUiDialog;

// A list with columns under a header (QTableView in a template), in which whole rows are selected. It
// holds its own texts, unless onGetDispInfo makes it a lazy list that asks for the rows it shows.
// A row or column outside the list is harmless.
class CListCtrl : public CWnd {
public:
    static constexpr int kNone = -1;

    enum class SelectionMode { None, Single, Multiple };

    struct Cell {
        int row = kNone;
        int column = kNone;
    };

    // Appends a column; the last one takes up the width that is left.
    void AddColumn(CStringView title, int width);
    // Instead, the width that is left goes to these columns, in proportion to the widths that they were given or that
    // the user dragged them to.
    void SetGrowingColumns(std::vector<int> columns);
    int GetColumnCount() const;
    // Column widths kept in a dialog's dialog data.
    void GetColumnSizes(const CYkUiDialog& dialog);
    void SaveColumnSizes(CYkUiDialog& dialog) const;
    void ShowGridLines(bool show);

    int GetItemCount() const;
    // Answers the index of the new row; text goes into column 0.
    int InsertItem(int row, CStringView text = {});
    void DeleteItem(int row);
    void DeleteAllItems();
    CString GetItemText(int row, int column) const;
    void SetItemText(int row, int column, CStringView text);
    // The length of a lazy list. Selection and scroll position stay.
    void SetItemCount(int rows);

    void SetSelectionMode(SelectionMode mode);
    // Selects that row alone, gives it the list's focus mark and scrolls to it.
    void SelectItem(int row);
    std::vector<int> GetSelectedItems() const;
    int GetFocusedItem() const;
    void EnsureVisible(int row, int column = 0);

    Cell SubItemHitTest(CPoint point) const;
    CRect GetSubItemRect(int row, int column) const;

    // The text of a cell of a lazy list. Called while painting: it must not change the list.
    std::function<CString(int row, int column)> onGetDispInfo;
    // The row for the characters typed in quick succession, or kNone.
    std::function<int(const CString& typed)> onFindItem;
    // A double click on a row.
    std::function<void()> onDblClk;

protected:
    // From now on DrawItem paints the cells. Call it from the constructor.
    void SetOwnerDraw() { m_bOwnerDraw = true; }
    virtual void DrawItem(CPainter& /*painter*/, const DrawItemInfo& /*cell*/) {}
    // The cells moved: the list was scrolled, or a column was resized.
    virtual void OnScroll() {}

    bool OnKeyDown(const KeyEvent& key) override;
    bool OnChar(char16_t character) override;
    void ConnectWidget() override;

private:
    void SpreadWidth();

    bool m_bOwnerDraw = false;
    std::vector<int> m_growing;
    std::vector<int> m_baseWidths; // per column, before the width that is left is spread
    bool m_bSpreading = false;
};

using CZpUiListCtrl = CListCtrl;
