#pragma once

#include "links/browser/link_box.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/dialogs/dialog.h"
#include "shell/controls/grid.h"

class CQorSession;

// A row for each key column. The names cannot be changed, and no row can be deleted.
class CLinkManGrid : public CJexGrid {
public:
    static constexpr int kNameColumn = 0;
    static constexpr int kValueColumn = 1;

    CLinkManGrid() { m_bAllowDeleteRows = false; }

private:
    bool OnKeyDown(const KeyEvent& key) override;
};

// Shows the links of one object, one at a time, to edit their key values or delete them. Changed values are written
// when the user turns to another link or presses OK; links are deleted only on OK.
class CLinkManager : public CYkUiDialog, private CJexGridEventSink, private LinkBoxOwner {
public:
    CLinkManager(CWnd* parent, YkDbObjectId object);

private:
    struct KeyRow {
        CString column;
        CString stored;  // the text of the link's value
        CString entered; // the cell's last text that was not blank
    };

    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

    void ShowLinks(std::vector<LinkComboItem> links) override;
    void ShowKey(std::vector<KeyCell> key) override;
    void ShowModelMessage(CStringView text) override;

    bool OnLeaveCell(int row, int column, CJexGrid& grid) override;
    bool OnCellButton(int row, int column, CJexGrid& grid, CString& text) override;

    bool BuildLinkModel();
    void ShowEntry(int entry);
    void OnSelchangeLink();
    bool IsGone(const LinkComboItem& entry) const;
    void OnDeleteLink();
    void OnPickInDataView();

    void TakeCell(int row);
    // Takes what the grid holds now, also from an open edit box, and tells whether it differs from the link.
    bool TakeChanges();
    bool WriteKeyValues();
    // That of the current link's data source; null while it is not connected.
    CQorSession* SqlSession() const;

    YkDbObjectId m_object;
    CQelDlgLinkBox m_model{this};
    CYkUiComboBox m_comboLinks;
    CLinkManGrid m_grid;
    std::vector<LinkComboItem> m_entries; // one for each entry of the combo box
    int m_nShownEntry = CComboBox::kNone;
    std::vector<KeyRow> m_rows; // one for each row of the grid
    std::vector<LinkComboItem> m_removedLinks;
};
