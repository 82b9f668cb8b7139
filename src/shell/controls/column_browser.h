#pragma once

#include "platform/ui/controls/list_ctrl.h"
#include "platform/ui/dialogs/dialog.h"

class CQorSession;
class CJexColumnValues;

// Lets the user pick among the distinct values of a column. Only the rows that are shown or searched are read.
// The caller fills in the names and runs DoModal.
class CJexColumnBrowser : public CYkUiDialog {
public:
    // session is not owned.
    CJexColumnBrowser(CQorSession* session, bool bMultiSelect, CWnd* parent);
    ~CJexColumnBrowser() override;

    // All four are raw names, without delimiters. Catalog and schema may stay empty.
    CString m_strColumn;
    CString m_strTable;
    CString m_strCatalog;
    CString m_strSchema;

    // After IDOK: the value as it is. With multiSelect, the values joined by commas; one that a reader of such a list
    // could mistake (it holds a comma or an apostrophe, has blanks at an end, is empty or reads "null") is put between
    // apostrophes, with those inside it doubled.
    CString m_strResult;

    // How many values have been read; only those that are shown or searched are.
    int RowsFetched() const;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    bool FillValues();
    CString OnGetDispInfo(int row);
    int OnFindItem(const CString& typed);
    void OnDblClk() { OnOK(); }
    CString JoinSelectedValues();
    void EndOwnTransaction(bool (*end)(CQorSession&));

    CZpUiListCtrl m_wndList;
    CQorSession* m_pSession;
    bool m_bMultiSelect;
    int m_nTransAtStart = -1; // whether a transaction was open when the dialog began; -1: the session has none
    std::unique_ptr<CJexColumnValues> m_pValues;
};
