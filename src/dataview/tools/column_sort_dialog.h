#pragma once

#include "dataview/tools/sort_info.h"
#include "platform/sqldata/row.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/dialogs/dialog.h"

#include <array>
#include <memory>

// Asks for up to five sort keys. A column can be chosen in only one of the five rows.
class CColumnSortDlg : public CYkUiDialog {
public:
    // Copies what it needs of the record set.
    CColumnSortDlg(CWnd* parent, const CJexRecordset& recordset);

    // Before the dialog runs the keys to start from; after OK the chosen ones.
    void SetSortInfo(const std::vector<CSortInfo>& keys) { m_sortInfo = keys; }
    const std::vector<CSortInfo>& GetSortInfo() const { return m_sortInfo; }

    static constexpr int kRowCount = 5; // keys at most

private:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnResetBtn() { SetInitialSelections({}); }

    void SetInitialSelections(const std::vector<CSortInfo>& keys);
    // A row's list offers its own choice and the sortable columns that no other row has chosen.
    void OnDropdownColumnCb(int row) { LoadColumnsInfo(row, ChosenColumn(row)); }
    // Marks the columns that are chosen now, and brings every list up to date.
    void OnKillfocusColumnCb();
    void LoadColumnsInfo(int row, std::optional<int> chosen);
    std::optional<int> ChosenColumn(int row) const;

    std::unique_ptr<CQorRow> m_pColumns; // a copy of the record set's columns
    std::vector<bool> m_used;            // per column: chosen in one of the rows
    std::vector<CSortInfo> m_sortInfo;
    std::array<CComboBox, kRowCount> m_combos;
};
