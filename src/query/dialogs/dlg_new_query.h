#pragma once

#include "engine/records/record_lists.h"
#include "platform/ui/controls/edit.h"
#include "platform/ui/dialogs/dialog.h"

// Asks for the name of a new query, and on IDOK gives it to the query.
class CJexDlgNewQuery : public CYkUiDialog {
public:
    // The query and the query set must outlive the dialog.
    CJexDlgNewQuery(CWnd* pParent, CQelQuery& query, const CQelDwgQueries& queries);

private:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

    void FillQueryNames();
    CString MakeDefaultName() const;
    CString Name() const;
    void OnNameChanged();

    CQelQuery& m_query;
    const CQelDwgQueries& m_queries;
    CYkUiEdit m_nameEdit;
};

// Asks what to do about a name that is taken.
class CYkDlgDuplicateQuery : public CYkUiDialog {
public:
    explicit CYkDlgDuplicateQuery(CWnd* pParent);

    // Runs the dialog. False when the user wants another name, or cancels.
    bool AskToReplace() { return DoModal() == IDOK && m_bReplace; }

private:
    void DoDataExchange(CDataExchange& dx) override;

    bool m_bReplace = true;
};
