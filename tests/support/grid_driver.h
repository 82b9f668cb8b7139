// Works a data grid with the mouse and the keys, as a user would.
#pragma once

#include "platform/grid/data_grid_view.h"
#include "support/ui_driver.h"

#include <filesystem>

// Keys go to the grid once it has been clicked. What is clicked is scrolled into view first.
class UiGrid : public UiWindow {
public:
    enum class Held { Nothing, Shift, Ctrl };

    explicit UiGrid(const JexDataGridView& grid) : UiWindow(grid), m_grid(grid) {}

    // The parts that can be clicked.
    static GridHit Cell(int row, int column) { return {GridHitType::Cell, {row, column}}; }
    static GridHit RowHeader(int row) { return {GridHitType::RowHeader, {row, kNoIndex}}; }
    static GridHit ColumnHeader(int column) { return {GridHitType::ColumnHeader, {kNoIndex, column}}; }
    static GridHit Corner() { return {GridHitType::TopLeftHeader}; }

    void ClickAt(const GridHit& part, Held held = Held::Nothing);
    void DoubleClickAt(const GridHit& part);
    // See UiDriver::ExpectPopup.
    void RightClickAt(const GridHit& part);
    // Both parts must be in view.
    void DragBetween(const GridHit& from, const GridHit& to);
    // Clicks the cell and types over its value; the editor stays open.
    void TypeInto(int row, int column, CStringView text);

    // The shown texts of the visible columns, as "1|oak\n2|elm"; or those of one column, as "oak,elm".
    std::string Texts() const;
    std::string ColumnTexts(int column) const;
    // The columns that are on the screen, from the left.
    std::vector<int> ColumnsInView() const;
    // Paints the whole grid now.
    void Paint();

private:
    const JexDataGridView& m_grid;
};

// In the print dialog (see UiDriver::ExpectOtherDialog): prints into a PDF file.
void PrintToPdf(UiWindow& printDialog, const std::filesystem::path& file, bool selectionOnly = false);
int CountPdfPages(const std::filesystem::path& file);
// In the font dialog: chooses a size and confirms.
void ChooseFontSize(UiWindow& fontDialog, int points);
