#pragma once

#include "engine/tables/table.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/dialogs/file_dialog.h"

// A save dialog that also asks for the columns to export. It exports when the user confirms a name, and stays open
// when that fails. The template's data source must be connected.
class CQelExportLinkDlg : public CYkUiFileDialog {
public:
    // `columns` are all those of the template's table.
    CQelExportLinkDlg(CQelLTable linkTemplate, CQelLDsc columns, CQelLLinkSel links, CWnd* parent);

private:
    // In the order of the list of file types.
    enum class Target { CommaSeparated = 1, SpaceDelimited = 2, Table = 3 };

    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnFileNameOK() override { return DoExport(static_cast<Target>(GetFilterIndex())); }

    bool DoExport(Target target);
    void SelectKeyColumns();
    CQelStringPack SelectedColumns() const;
    bool MayReplace(CStringView name);
    bool ExportToFile(CString path, EQelFileKind kind);
    bool ExportToTable(const CString& name);
    bool ReportUnless(bool succeeded, int messageId);

    CQelLTable m_linkTemplate;
    CQelLDsc m_columns;
    CQelLLinkSel m_links;
    CListBox m_listColumns;
    std::vector<int> m_keyPositions; // in the list
};
