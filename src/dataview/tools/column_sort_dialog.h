#pragma once

#include "dataview/tools/sort_info.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/dialogs/dialog.h"

#include <array>

// Asks for up to five sort keys. A column can be chosen in only one of the five rows.
class CColumnSortDlg : public CYkUiDialog {
public:
    // Copies what it needs of the record set.
    CColumnSortDlg(CWnd* parent, const CJexRecordset& recordset);

    // Before the dialog runs the keys to start from; after OK the chosen ones.
    void SetSortInfo(const std::vector<CSortInfo>& keys) { m_sortInfo = keys; }
    const std::vector<CSortInfo>& GetSortInfo() const { return m_sortInfo; }

private:
    static constexpr int kRowCount = 5;

    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnResetBtn() { SetInitialSelections({}); }

    void SetInitialSelections(const std::vector<CSortInfo>& keys);
    void OfferFreeColumns();
    void LoadColumnsInfo(int row, std::optional<int> chosen);
    std::optional<int> ChosenColumn(int row) const;
    bool IsChosen(int column) const;

    std::vector<std::optional<CString>> m_columnNames; // nothing for a column that cannot be sorted by
    std::vector<CSortInfo> m_sortInfo;
    std::array<CComboBox, kRowCount> m_combos;
};
