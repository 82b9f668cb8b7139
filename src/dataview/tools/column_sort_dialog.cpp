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
    m_pColumns = std::make_unique<CQorRow>();
    for (int field = 0; field < recordset.GetFieldCount(); ++field)
        m_pColumns->Add(*recordset.GetColumn(field));
    MapCommand(IDC_SORT_RESET, [this] { OnResetBtn(); });
    MapCommand(IDC_SORT_HELP, [this] { OnDialogHelp(); });
    for (int row = 0; row < kRowCount; ++row) {
        m_combos[row].onDropDown = [this, row] { OnDropdownColumnCb(row); };
        // A choice shows in the other rows at once, not only when the focus moves on.
        m_combos[row].onSelChange = [this] { OnKillfocusColumnCb(); };
        m_combos[row].onKillFocus = [this] { OnKillfocusColumnCb(); };
    }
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
        EnableDlgItem(kRows[row].group, row < m_pColumns->ColNum());
    SetInitialSelections(m_sortInfo);
    return true;
}

void CColumnSortDlg::SetInitialSelections(const std::vector<CSortInfo>& keys)
{
    m_used.assign(m_pColumns->ColNum(), false);
    for (int row = 0; row < kRowCount; ++row) {
        const bool hasKey = row < std::ssize(keys);
        LoadColumnsInfo(row, hasKey ? std::optional(keys[row].column) : std::nullopt);
        CheckDlgButton(hasKey && keys[row].descending ? kRows[row].descending : kRows[row].ascending, true);
    }
    OnKillfocusColumnCb();
}

void CColumnSortDlg::OnKillfocusColumnCb()
{
    m_used.assign(m_pColumns->ColNum(), false);
    for (int row = 0; row < kRowCount; ++row) {
        if (const std::optional<int> column = ChosenColumn(row))
            m_used[*column] = true;
    }
    for (int row = 0; row < kRowCount; ++row)
        OnDropdownColumnCb(row);
}

void CColumnSortDlg::LoadColumnsInfo(int row, std::optional<int> chosen)
{
    CComboBox& combo = m_combos[row];
    combo.ResetContent();
    for (int column = 0; column < m_pColumns->ColNum(); ++column) {
        const CQorColumn& described = (*m_pColumns)[column];
        if (!IsFieldSortable(*described.getData()) || (column != chosen && m_used[column]))
            continue;
        const int index = combo.AddString(described.Name().Body(), column);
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

void CColumnSortDlg::OnOK()
{
    m_sortInfo.clear();
    for (int row = 0; row < kRowCount; ++row) {
        if (const std::optional<int> column = ChosenColumn(row))
            m_sortInfo.push_back({*column, !IsDlgButtonChecked(kRows[row].ascending)});
    }
    CYkUiDialog::OnOK();
}
