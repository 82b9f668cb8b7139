/*
 * Edits one data link in a dialog and can try it out against the database. OnInitDialog spreads
 * the link over the controls, and ReadLink builds a new link from them for both the test and OK.
 * The stored link is replaced only by an OK that passes ReadLink's checks, so testing or
 * cancelling leaves it alone. The selected provider decides whether the file or the server
 * controls count. A password typed inside the driver string is moved to the password box, so that
 * it is held in one place.
 */
#include "commands/data_sources/data_link_sheet.h"

#include "engine/sources/database_system.h"
#include "host/api/variables.h"
#include "platform/base/files.h"
#include "platform/base/resources.h"
#include "platform/provider/connect.h"
#include "platform/ui/dialogs/file_dialog.h"
#include "res/dialogs/data_link.h"
#include "res/strings/data_sources.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"

namespace {

// Nothing when it connects; otherwise the reasons, one a line.
std::optional<CString> ReasonsNotToConnect(const DataLink& link)
{
    const JexHourGlass wait;
    std::shared_ptr<IDBSession> session;
    // The session is used for the attempt only and is not handed on.
    if (!Failed(ConnectDataLink(link, getDbWorkSpaceFilesLocation(), session)))
        return std::nullopt;
    std::vector<CString> reasons;
    // With no error records the answer is an empty text, not nullopt, so it still counts as a
    // failure.
    for (const DbErrorRecord& record : TakeErrorInfo())
        reasons.push_back(record.description);
    return Join(reasons, u"\n");
}

} // namespace

CDataLinkSheet::CDataLinkSheet(CWnd* parent, DataLink link)
    : CYkUiDialog(IDD_DATA_LINK, parent), m_link(std::move(link))
{
    MapCommand(IDC_LINK_BROWSE, [this] { OnBrowse(); });
    MapCommand(IDC_LINK_TEST, [this] { OnTest(); });
    MapCommand(IDC_LINK_HELP, [this] { OnDialogHelp(); });
    m_cbProvider.onSelChange = [this] { OnSelChangeProvider(); };
    // Must be set before the control can lose focus: DriverStringEdit calls it unchecked, and an
    // empty std::function throws.
    m_editDriverString.onLeave = [this] { MovePasswordOutOfDriverString(); };
}

void CDataLinkSheet::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_LINK_PROVIDER, m_cbProvider);
    DDX_Control(dx, IDC_LINK_DRIVER_STRING, m_editDriverString);
}

bool CDataLinkSheet::OnInitDialog()
{
    SetDialogName(u"data_link_properties");
    CYkUiDialog::OnInitDialog();

    for (const CString& provider : CQelDbSys::MakeProviderFilter())
        m_cbProvider.AddString(provider);
    // A provider that is not in the list gives a negative index, which max turns into 0, the first
    // entry.
    m_cbProvider.SetCurSel(std::max(0, m_cbProvider.FindStringExact(m_link.Get(kLinkProvider))));
    // Called directly so that the right group is enabled from the start. It has to follow
    // SetCurSel, because IsServer reads the selection.
    OnSelChangeProvider();

    // One setting serves both kinds: the data source name for a server, the file otherwise.
    SetDlgItemText(IsServer() ? IDC_LINK_DSN : IDC_LINK_FILE, m_link.Get(kLinkDataSource));
    SetDlgItemText(IDC_LINK_USER, m_link.Get(kLinkUserId));
    SetDlgItemText(IDC_LINK_PASSWORD, m_link.Password());
    m_editDriverString.SetWindowText(m_link.WithoutPassword().Get(kLinkExtendedProperties));
    CheckDlgButton(IDC_LINK_READ_ONLY, m_link.IsReadOnly());
    return true;
}

void CDataLinkSheet::OnSelChangeProvider()
{
    EnableDlgItem(IDC_LINK_FILE_GROUP, !IsServer());
    EnableDlgItem(IDC_LINK_SERVER_GROUP, IsServer());
}

void CDataLinkSheet::MovePasswordOutOfDriverString()
{
    // A scratch link does the parsing: it finds the password in the typed string and gives the
    // string back without it. With no password in the string, both boxes stay as they are.
    DataLink typed;
    typed.Set(kLinkExtendedProperties, m_editDriverString.GetWindowText());
    if (const CString password = typed.Password(); !password.empty()) {
        SetDlgItemText(IDC_LINK_PASSWORD, password);
        m_editDriverString.SetWindowText(typed.WithoutPassword().Get(kLinkExtendedProperties));
    }
}

// A file given by a relative location lies beside the data link.
bool CDataLinkSheet::HasDatabaseFile(const DataLink& link)
{
    // An absolute location replaces the folder when the two are joined, so both kinds of path work
    // here.
    const std::filesystem::path file = getDbWorkSpaceFilesLocation() / ToPath(link.Get(kLinkDataSource));
    if (std::error_code ignored; std::filesystem::is_regular_file(file, ignored))
        return true;
    JexDlgMessageBox(this, IDS_DATA_LINK_FILE_MISSING, kDefaultCaption, MB_ICONINFORMATION, FromPath(file));
    GotoDlgCtrl(IDC_LINK_FILE);
    return false;
}

std::optional<DataLink> CDataLinkSheet::ReadLink()
{
    const CString provider = m_cbProvider.GetSelectedText();
    const int sourceControl = IsServer() ? IDC_LINK_DSN : IDC_LINK_FILE;
    // With the same provider the old link is the base, which keeps settings the sheet does not
    // show. Another provider starts from blank, as those settings belonged to the old one. The
    // password is left out either way and set again only for a server.
    DataLink link = EqualsNoCase(provider, m_link.Get(kLinkProvider)) ? m_link.WithoutPassword() : DataLink();
    link.Set(kLinkProvider, provider);
    link.Set(kLinkDataSource, Trim(GetDlgItemText(sourceControl)));
    link.Set(kLinkMode, IsDlgButtonChecked(IDC_LINK_READ_ONLY) ? kModeRead : CStringView());
    if (IsServer()) {
        // Must come before the password box is read, since it may fill that box. It is repeated
        // here because OK can be reached by keyboard while the driver string still has the focus.
        MovePasswordOutOfDriverString();
        link.Set(kLinkUserId, Trim(GetDlgItemText(IDC_LINK_USER)));
        link.Set(kLinkPassword, GetDlgItemText(IDC_LINK_PASSWORD));
        link.Set(kLinkExtendedProperties, Trim(m_editDriverString.GetWindowText()));
    }
    // A server may be named by its data source or by the driver string alone; a file provider
    // needs the file. So a blank source with a filled driver string passes for ODBC and is refused
    // for a file.
    if (link.Get(kLinkDataSource).empty() && (!IsServer() || link.Get(kLinkExtendedProperties).empty())) {
        JexDlgMessageBox(this, IsServer() ? IDS_DATA_LINK_NEEDS_SERVER : IDS_DATA_LINK_NEEDS_FILE, kDefaultCaption,
                         MB_ICONINFORMATION);
        GotoDlgCtrl(sourceControl);
        return std::nullopt;
    }
    // Checked after the blank case, because a blank name would resolve to the folder itself and be
    // reported as a missing file.
    if (!IsServer() && !HasDatabaseFile(link))
        return std::nullopt;
    return link;
}

void CDataLinkSheet::OnBrowse()
{
    // A blank box opens the workspace folder: joining an empty path leaves "folder/", whose parent
    // is "folder". For "sub/parts.db" it opens "folder/sub".
    const std::filesystem::path current = getDbWorkSpaceFilesLocation() / ToPath(Trim(GetDlgItemText(IDC_LINK_FILE)));
    CFileDialog dialog({.title = LoadString(IDS_DATA_LINK_BROWSE_TITLE),
                        .filter = LoadString(IDS_DATA_LINK_BROWSE_FILTER),
                        .initialFolder = FromPath(current.parent_path())},
                       this);
    if (dialog.DoModal() == IDOK)
        SetDlgItemText(IDC_LINK_FILE, dialog.GetPathName());
}

void CDataLinkSheet::OnTest()
{
    // Tests what the controls hold now, not the stored link. ReadLink has already told the user
    // why when it gives nothing.
    const std::optional<DataLink> link = ReadLink();
    if (!link)
        return;
    if (const std::optional<CString> reasons = ReasonsNotToConnect(*link))
        JexDlgMessageBox(this, IDS_DATA_LINK_TEST_FAILED, kDefaultCaption, MB_ICONEXCLAMATION, *reasons);
    else
        JexDlgMessageBox(this, IDS_DATA_LINK_TEST_PASSED, kDefaultCaption, MB_ICONINFORMATION);
}

void CDataLinkSheet::OnOK()
{
    // When ReadLink gives nothing the sheet stays open, with the user's entries still in it.
    if (std::optional<DataLink> link = ReadLink()) {
        m_link = std::move(*link);
        CYkUiDialog::OnOK();
    }
}
