/*
 * Creates and changes data-link files, either through dialogs or from two command-line answers.
 * Both ways find the file from the data source's name, obtain a link and end in WriteUdlFile,
 * which also gives the engine the password to remember. The dialog way starts from the link
 * already in the file, while the command-line way replaces it with the one typed.
 */
#include "commands/data_sources/configuration.h"

#include "commands/data_sources/config_ds_name.h"
#include "commands/data_sources/data_link_sheet.h"
#include "commands/entries.h"
#include "engine/engine.h"
#include "host/api/application.h"
#include "manager/entries.h"
#include "platform/base/files.h"
#include "res/strings/data_sources.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"
#include "shell/script_results.h"

// Reset at the start of each ConfigureNewDataSource, so a cancelled or failed run leaves it false.
bool g_bDataSourceFileCreated = false;

namespace {

// A file whose state cannot be determined counts as missing, since the error code form returns
// false then instead of throwing.
bool Exists(const std::filesystem::path& file)
{
    std::error_code ignored;
    return std::filesystem::exists(file, ignored);
}

void ShowFileError(int messageId, const std::filesystem::path& file, std::error_code error)
{
    JexDlgMessageBox(nullptr, messageId, kDefaultCaption, MB_ICONEXCLAMATION, FromPath(file),
                     FromUtf8(error.message()));
}

// Blank for a file that is missing, or damaged and given up by the user. Nothing, after a message, otherwise.
std::optional<DataLink> ReadUdlFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (std::optional<DataLink> link = ReadDataLinkFile(file, error))
        return link;
    // A missing file is the normal case for a new data source, so it gives a blank link without a
    // message.
    if (error == std::errc::no_such_file_or_directory)
        return DataLink();
    // Only bad_message, a damaged file, offers to start again from blank. Any other error is shown
    // and ends in nullopt, so a file that merely could not be read is not overwritten.
    if (error != std::errc::bad_message)
        ShowFileError(IDS_DATA_LINK_UNREADABLE, file, error);
    else if (JexDlgMessageBox(nullptr, IDS_DATA_LINK_DAMAGED, kDefaultCaption, MB_YESNO | MB_ICONEXCLAMATION,
                              FromPath(file)) == IDYES)
        return DataLink();
    return std::nullopt;
}

// The password is remembered only once the file is written, so a failed write leaves the
// remembered login as it was. A clear error code means success.
std::error_code WriteUdlFile(CStringView name, const std::filesystem::path& file, const DataLink& link)
{
    std::error_code error;
    if (WriteDataLinkFile(file, link, error))
        getQelCSys().getDb().rememberLogin(name, link.Password());
    return error;
}

// On Cancel `link` is left untouched.
bool PromptDataLink(DataLink& link)
{
    CDataLinkSheet sheet(nullptr, link);
    if (sheet.DoModal() != IDOK)
        return false;
    link = sheet.GetLink();
    return true;
}

std::optional<CString> AskNewDataSourceName()
{
    const CTemporaryResourceOverride resources;
    CConfigDSName dialog(ykedGetKrvnFrame());
    return dialog.DoModal() == IDOK ? std::optional(dialog.GetName()) : std::nullopt;
}

bool IsConnected(CStringView name)
{
    // Looks the session up without opening one; no session means not connected.
    const CQelDbSession* session = getQelCSys().getDb().getSession(CQelPath(name));
    return session && session->isConnected();
}

} // namespace

bool ConfigureDataSource(CStringView name)
{
    const CTemporaryResourceOverride resources;
    const std::optional<std::filesystem::path> file = QelDataLinkPath(name);
    if (!file) {
        JexDlgMessageBox(nullptr, IDS_BAD_DATA_SOURCE_NAME, kDefaultCaption, MB_ICONINFORMATION);
        return false;
    }
    std::optional<DataLink> link = ReadUdlFile(*file);
    if (!link)
        return false;
    // The file holds no password, so the remembered one is put in before the sheet opens;
    // otherwise the user would have to type it again.
    if (const CString remembered = getQelCSys().getDb().rememberedPassword(name); !remembered.empty())
        link->Set(kLinkPassword, remembered);
    if (!PromptDataLink(*link))
        return false;

    const std::error_code error = WriteUdlFile(name, *file, *link);
    if (error)
        ShowFileError(IDS_DATA_LINK_NOT_WRITTEN, *file, error);
    return !error;
}

bool ConfigureNewDataSource()
{
    g_bDataSourceFileCreated = false;
    const std::optional<CString> name = AskNewDataSourceName();
    if (!name)
        return false;
    // Must be asked before ConfigureDataSource, which may create the file. value() relies on the
    // dialog having accepted the name; it throws if there is no path for it.
    const bool isNew = !Exists(QelDataLinkPath(*name).value());
    const bool written = ConfigureDataSource(*name);
    g_bDataSourceFileCreated = written && isNew;
    return written;
}

bool ConfigureDataSourceCmdLine()
{
    const CTemporaryResourceOverride resources;
    const std::optional<CString> typedName = PromptRequired(IDS_PROMPT_DATA_SOURCE);
    if (!typedName)
        return DBNSUCCESS(false);
    // Both questions come before any check, so a script supplies the same two answers whether or
    // not the name turns out to be good.
    const std::optional<CString> typedLink =
        PromptRequired(IDS_PROMPT_CONNECTION_STRING, YkTextInput::ConnectionString);
    if (!typedLink)
        return DBNSUCCESS(false);

    // From here `name` is the data source without the extension, and `typedName` serves for
    // messages and for the name of a new file.
    const CString name = QelStripDataLinkExtension(*typedName);
    std::optional<std::filesystem::path> file = QelDataLinkPath(name);
    const std::optional<DataLink> link = DataLink::Parse(*typedLink);
    if (!file)
        return RefuseOnCommandLine(FormatString(IDS_DATA_SOURCE_NAME_NOT_ALLOWED, *typedName));
    if (!link)
        return RefuseOnCommandLine(LoadString(IDS_CONNECTION_STRING_NOT_READ));
    if (IsConnected(name))
        return RefuseOnCommandLine(FormatString(IDS_DATA_SOURCE_IN_USE, name));
    // An existing file keeps the path found above; only a new one takes its name as typed.
    if (name != *typedName && !Exists(*file))
        file->replace_filename(ToPath(*typedName)); // the extension keeps the letter case it was typed in

    if (const std::error_code error = WriteUdlFile(name, *file, *link))
        return RefuseOnCommandLine(FormatString(IDS_DATA_LINK_NOT_WRITTEN, FromPath(*file), FromUtf8(error.message())));
    RefreshDataSources();
    return FinishCommandLineForm(true);
}
