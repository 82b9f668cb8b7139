#include "dataview/tools/column_sort_dialog.h"

#include "dataview/records/recordset.h"
#include "res/dialogs/column_sort.h"

namespace {

struct KeyRow {
    int group;
    int combo;
    int ascending;
    int descending;
};

constexpr std::array<KeyRow, 5> kRows{{
    {IDC_SORT_ROW1, IDC_SORT_COLUMN1, IDC_SORT_ASCENDING1, IDC_SORT_DESCENDING1},
    {IDC_SORT_ROW2, IDC_SORT_COLUMN2, IDC_SORT_ASCENDING2, IDC_SORT_DESCENDING2},
    {IDC_SORT_ROW3, IDC_SORT_COLUMN3, IDC_SORT_ASCENDING3, IDC_SORT_DESCENDING3},
    {IDC_SORT_ROW4, IDC_SORT_COLUMN4, IDC_SORT_ASCENDING4, IDC_SORT_DESCENDING4},
    {IDC_SORT_ROW5, IDC_SORT_COLUMN5, IDC_SORT_ASCENDING5, IDC_SORT_DESCENDING5},
}};

} // namespace

CColumnSortDlg::CColumnSortDlg(CWnd* parent, const CJexRecordset& recordset) : CYkUiDialog(IDD_COLUMN_SORT, parent)
{
    for (int field = 0; field < recordset.GetFieldCount(); ++field) {
        const CQorColumn& column = *recordset.GetColumn(field);
        m_columnNames.push_back(IsFieldSortable(*column.getData()) ? std::optional(column.Name().Body())
                                                                   : std::nullopt);
    }
    MapCommand(IDC_SORT_RESET, [this] { OnResetBtn(); });
    MapCommand(IDC_SORT_HELP, [this] { OnDialogHelp(); });
    for (int row = 0; row < kRowCount; ++row)
        m_combos[row].onSelChange = [this] { OfferFreeColumns(); };
}

void CColumnSortDlg::DoDataExchange(CDataExchange& dx)
{
    for (int row = 0; row < kRowCount; ++row)
        DDX_Control(dx, kRows[row].combo, m_combos[row]);
}

bool CColumnSortDlg::OnInitDialog()
{
    SetContextHelpPrefix(u"QLOC");
    SetDialogName(u"Sort_Dialog");
    CYkUiDialog::OnInitDialog();
    for (int row = 0; row < kRowCount; ++row)
        EnableDlgItem(kRows[row].group, row < std::ssize(m_columnNames));
    SetInitialSelections(m_sortInfo);
    return true;
}

void CColumnSortDlg::SetInitialSelections(const std::vector<CSortInfo>& keys)
{
    for (int row = 0; row < kRowCount; ++row) {
        const bool hasKey = row < std::ssize(keys);
        LoadColumnsInfo(row, hasKey ? std::optional(keys[row].column) : std::nullopt);
        CheckDlgButton(hasKey && keys[row].descending ? kRows[row].descending : kRows[row].ascending, true);
    }
    OfferFreeColumns();
}

void CColumnSortDlg::OfferFreeColumns()
{
    for (int row = 0; row < kRowCount; ++row)
        LoadColumnsInfo(row, ChosenColumn(row));
}

// The row offers its own choice and the columns that no other row has chosen.
void CColumnSortDlg::LoadColumnsInfo(int row, std::optional<int> chosen)
{
    CComboBox& combo = m_combos[row];
    combo.ResetContent();
    for (int column = 0; column < std::ssize(m_columnNames); ++column) {
        if (!m_columnNames[column] || (column != chosen && IsChosen(column)))
            continue;
        const int index = combo.AddString(*m_columnNames[column], column);
        if (column == chosen)
            combo.SetCurSel(index);
    }
}

std::optional<int> CColumnSortDlg::ChosenColumn(int row) const
{
    const int index = m_combos[row].GetCurSel();
    if (index == CComboBox::kNone)
        return std::nullopt;
    return static_cast<int>(m_combos[row].GetItemData(index));
}

bool CColumnSortDlg::IsChosen(int column) const
{
    for (int row = 0; row < kRowCount; ++row) {
        if (ChosenColumn(row) == column)
            return true;
    }
    return false;
}

void CColumnSortDlg::OnOK()
{
    m_sortInfo.clear();
    for (int row = 0; row < kRowCount; ++row) {
        if (const std::optional<int> column = ChosenColumn(row))
            m_sortInfo.push_back({*column, !IsDlgButtonChecked(kRows[row].ascending)});
    }
    CYkUiDialog::OnOK();
}
