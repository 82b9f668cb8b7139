#pragma once

#include "dataview/tools/find_replace_dialog.h"

class CJexRowsView;

// Find and replace in the rows view. Replaced values go through the editing cycle like typed ones.
class CJexRowsFinder {
public:
    explicit CJexRowsFinder(CJexRowsView& view);

    // Each opens the dialog anew. The search covers the selected columns, or else all.
    void OnEditFind() { OpenDialog(std::nullopt); }
    void OnEditReplace() { OpenDialog(m_strReplace); }
    // These start in the first selected column.
    void OnEditFindColumn();
    void OnEditReplaceColumn();
    void CloseFindReplaceDialog();

private:
    void OpenDialog(const std::optional<CString>& replaceText);
    bool GoToSelectedColumn();
    void OnFindReplaceCmd(CFindReplaceDialog::Action action);
    FindReplaceResult Run(CFindReplaceDialog::Action action, const FindRequest& request);
    FindReplaceResult ReplaceAll(const FindRequest& request);

    CJexRowsView& m_view;
    GridSearch m_search;
    // Made when first opened, and kept for the view's lifetime, since its handlers may close the view's records.
    std::unique_ptr<CFindReplaceDialog> m_pFindReplaceDlg;
    CString m_strReplace; // offered again the next time
};
