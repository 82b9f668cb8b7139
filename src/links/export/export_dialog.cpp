/*
 * Extends a save dialog with a list of the template's columns and exports the links once a name is
 * confirmed. OnInitDialog fills the list and selects the key columns; DoExport then uses the
 * chosen file type to decide between a text file and a table. Both ways ask through MayReplace
 * before they overwrite something, export the columns selected in the list, and hand their outcome
 * to ReportUnless.
 */
#include "links/export/export_dialog.h"

#include "engine/engine.h"
#include "host/api/command_line.h"
#include "manager/entries.h"
#include "platform/base/files.h"
#include "platform/base/resources.h"
#include "res/dialogs/export_links.h"
#include "res/strings/links.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"

namespace {

constexpr CStringView kTextExtension = u".txt";

// No default extension: it would end up in the name of a table, too.
FileDialogOptions ExportOptions()
{
    // The dialog's own overwrite prompt is off because MayReplace asks instead: the typed name may
    // mean a table, and a file name may still get its extension.
    return {.mode = FileDialogOptions::Mode::Save,
            .title = LoadString(IDS_EXPORT_TITLE),
            .filter = LoadString(IDS_EXPORT_TYPES),
            .initialFolder = DrawingFolder(),
            .overwritePrompt = false,
            .extraTemplateId = IDD_EXPORT_LINKS};
}

} // namespace

CQelExportLinkDlg::CQelExportLinkDlg(CQelLTable linkTemplate, CQelLDsc columns, CQelLLinkSel links, CWnd* parent)
    : CYkUiFileDialog(ExportOptions(), parent), m_linkTemplate(std::move(linkTemplate)), m_columns(std::move(columns)),
      m_links(std::move(links))
{
    // Every change of the selection selects the key columns again, so the user cannot leave them
    // out of the export.
    m_listColumns.onSelChange = [this] { SelectKeyColumns(); };
}

void CQelExportLinkDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_EXPORT_COLUMNS, m_listColumns);
}

bool CQelExportLinkDlg::OnInitDialog()
{
    SetDialogName(u"export_link_dialog");
    SetContextHelpPrefix(u"CONN");
    CYkUiFileDialog::OnInitDialog();
    SetDlgItemText(IDC_EXPORT_TEMPLATE, m_linkTemplate.name());

    for (const CQelColDsc& column : m_columns) {
        // Blob columns stay out of the list and so out of the export. Key positions are therefore
        // taken from AddString and not from a column count: of three columns with one blob, only
        // two get a row.
        if (column.toQorColDsc().getData()->Type() == kQorBlob)
            continue;
        const int position = m_listColumns.AddString(column.getName());
        if (QelIsKeyColumn(column, m_columns, m_linkTemplate.getColDsc()))
            m_keyPositions.push_back(position);
    }
    SelectKeyColumns();
    return true;
}

void CQelExportLinkDlg::SelectKeyColumns()
{
    for (const int position : m_keyPositions)
        m_listColumns.SetSel(position);
}

CQelStringPack CQelExportLinkDlg::SelectedColumns() const
{
    CQelStringPack names;
    for (const int position : m_listColumns.GetSelItems())
        names.append(m_listColumns.GetText(position));
    return names;
}

bool CQelExportLinkDlg::DoExport(Target target)
{
    // A table needs the bare name, a file the full path. A file type that is neither Table nor
    // SpaceDelimited is exported as comma-separated.
    if (target == Target::Table)
        return ExportToTable(GetFileName());
    return ExportToFile(GetPathName(), target == Target::SpaceDelimited ? kQelSpaceDelimited : kQelCommaSeparated);
}

bool CQelExportLinkDlg::MayReplace(CStringView name)
{
    return JexDlgMessageBox(this, IDS_ASK_REPLACE_TARGET, kDefaultCaption, MB_YESNO, name) == IDYES;
}

bool CQelExportLinkDlg::ExportToFile(CString path, EQelFileKind kind)
{
    // Done before the existence test, so that the question is about the file that will be written:
    // "keys" is checked as "keys.txt".
    if (path.find(kTextExtension) == CString::npos)
        path += kTextExtension;
    // When the test itself fails, exists() answers false, and the export goes on without a
    // question.
    if (std::error_code ignored; std::filesystem::exists(ToPath(path), ignored) && !MayReplace(path))
        return false;

    const JexHourGlass wait;
    CQelCTable table;
    const bool exported =
        table.init(m_linkTemplate) && table.exportLinks(m_links, path, kind, SelectedColumns(), m_linkTemplate);
    if (exported)
        ykutPrintf(FormatString(IDS_LINKS_EXPORTED_TO_FILE, m_links.length(), m_linkTemplate.name(), path));
    return ReportUnless(exported, IDS_EXPORT_TO_FILE_FAILED);
}

bool CQelExportLinkDlg::ExportToTable(const CString& name)
{
    // Only the table name is exchanged, so the target lies in the same place as the linked table.
    const CQelPath path = m_linkTemplate.getTablePath().withName(kQelTableName, name);
    // Comes before the question about replacing, so that a Yes there cannot overwrite the table to
    // which the links point.
    if (QelMayBeSameTable(path, m_linkTemplate)) {
        JexDlgMessageBox(this, IDS_EXPORT_ONTO_LINKED_TABLE, kDefaultCaption, MB_ICONEXCLAMATION, name);
        return false;
    }
    if (CQelObj::getDb().checkList(path, kQelTableName) && !MayReplace(name))
        return false;

    const JexHourGlass wait;
    CQelCTable table;
    CQelCTable target;
    const bool exported = table.init(m_linkTemplate) && target.init(path) &&
                          table.exportLinks(m_links, target, SelectedColumns(), m_linkTemplate);
    if (exported) {
        RefreshDataSources();
        ykutPrintf(FormatString(IDS_LINKS_EXPORTED_TO_TABLE, m_links.length(), m_linkTemplate.name(), name,
                                m_linkTemplate.getName(kQelEnvName)));
    }
    return ReportUnless(exported, IDS_EXPORT_TO_TABLE_FAILED);
}

bool CQelExportLinkDlg::ReportUnless(bool succeeded, int messageId)
{
    // Shows the engine's own messages, one to a line, below the text. The result is passed through
    // so that the callers can return it as the answer to OnFileNameOK.
    if (!succeeded)
        JexDlgMessageBox(this, messageId, kDefaultCaption, MB_OK, Join(getQelCSys().getRes(), u"\n"));
    return succeeded;
}
