/*
 * Opens and closes database sessions for commands, from a chooser dialog or from command-line
 * prompts. Both ways meet in EnsureSessionConnected and Disconnect, which do nothing when the
 * session is already in the wanted state and otherwise refresh the source's node after the change.
 * The command-line forms wrap these with prompts and a reported result, and PromptTablePath builds
 * on the connecting form to ask for a whole table path.
 */
#include "commands/data_sources/connection.h"

#include "commands/data_sources/select_ds.h"
#include "dataview/entries.h"
#include "engine/engine.h"
#include "host/api/application.h"
#include "manager/entries.h"
#include "res/strings/data_sources.h"
#include "shell/host_helpers.h"
#include "shell/resource_scope.h"
#include "shell/script_results.h"

namespace {

// False without a session.
bool Disconnect(const CQelPath& path, CQelDbSession* session)
{
    if (!session)
        return false;
    // Already disconnected counts as success, and the data view and the node are left alone.
    if (!session->isConnected())
        return true;
    // The order matters: the view is closed while its session is still connected, and a view that
    // refuses keeps the session open. If disconnect itself fails, the view is already closed.
    if (!CloseDataViewOfSource(path) || !session->disconnect())
        return false;
    RefreshDataSourceNode(path);
    return true;
}

// Cancelling the chooser is no failure.
bool WithChosenSource(CSelectDS::Mode mode, bool (*operation)(const CQelPath&))
{
    const CTemporaryResourceOverride resources;
    CSelectDS chooser(ykedGetKrvnFrame(), mode);
    if (chooser.DoModal() != IDOK)
        return true;
    const CQelPath* path = chooser.GetResult();
    // Accepts a path from data source level down to table level; no path or another level fails
    // without running the operation.
    return path && path->pathCode() >= kQelEnvName && path->pathCode() <= kQelTableName && operation(*path);
}

} // namespace

bool EnsureSessionConnected(const CQelPath& path)
{
    CQelDbSession* session = getQelCSys().getDb().openSession(path);
    if (!session)
        return false;
    if (session->isConnected())
        return true;
    if (!session->connect())
        return false;
    RefreshDataSourceNode(path);
    return true;
}

bool ConnectForCommandLine(const CQelPath& path)
{
    if (EnsureSessionConnected(path))
        return true;
    const CTemporaryResourceOverride resources;
    const CQelDbSession* session = getQelCSys().getDb().getSession(path);
    // The first diagnostic is read only when there is one. Otherwise the message goes out with an
    // empty reason.
    const CString reason = session && session->errQty() > 0 ? session->getDiagPar(0) : CString();
    RefuseOnCommandLine(FormatString(IDS_CANNOT_CONNECT_BECAUSE, path.getName(kQelEnvName), reason));
    return false;
}

bool ConnectSessionOfPath(const CQelPath* path)
{
    return path && EnsureSessionConnected(*path);
}

bool ConnectDataSource()
{
    CString name;
    return getCMDDIA() ? WithChosenSource(CSelectDS::Mode::Connect, EnsureSessionConnected)
                       : ConnectDataSourceCmdLine(name);
}

bool DisconnectDataSource()
{
    // Captures nothing, so it converts to the plain function pointer that WithChosenSource takes.
    const auto disconnect = [](const CQelPath& path) {
        return Disconnect(path, getQelCSys().getDb().openSession(path));
    };
    CString name;
    return getCMDDIA() ? WithChosenSource(CSelectDS::Mode::Disconnect, disconnect) : DisconnectDataSourceCmdLine(name);
}

bool ConnectDataSourceCmdLine(CString& name)
{
    const CTemporaryResourceOverride resources;
    name.clear();
    const std::optional<CString> answer = PromptRequired(IDS_PROMPT_DATA_SOURCE);
    if (!answer)
        return DBNSUCCESS(false);
    const bool connected = ConnectForCommandLine(CQelPath(*answer));
    // Set only after connecting, so a caller that gets a name can use the source at once.
    if (connected)
        name = *answer;
    return FinishCommandLineForm(connected);
}

bool DisconnectDataSourceCmdLine(CString& name)
{
    const CTemporaryResourceOverride resources;
    // Unlike in the connecting form, the name stays filled when disconnecting then fails.
    name = PromptRequired(IDS_PROMPT_DATA_SOURCE).value_or(CString());
    if (name.empty())
        return DBNSUCCESS(false);
    const CQelPath path(name);
    return FinishCommandLineForm(Disconnect(path, getQelCSys().getDb().getSession(path)));
}

bool PromptTablePath(CQelPath& path)
{
    const CTemporaryResourceOverride resources;
    CString dataSource;
    // The form has already reported its failure, so nothing more is reported here.
    if (!ConnectDataSourceCmdLine(dataSource))
        return false;
    // Each question is asked only if the one before was answered; an empty catalog or schema is
    // still an answer. A table therefore implies that both hold a value, which the dereferences
    // below rely on.
    const std::optional<CString> catalog = PromptOptional(IDS_PROMPT_CATALOG);
    const std::optional<CString> schema = catalog ? PromptOptional(IDS_PROMPT_SCHEMA) : std::nullopt;
    const std::optional<CString> table = schema ? PromptRequired(IDS_PROMPT_TABLE) : std::nullopt;
    if (!table)
        return DBNSUCCESS(false);

    // The path is changed only when every answer is in. Cancelling earlier leaves it as it was,
    // though the data source stays connected.
    path.setName(kQelEnvName, dataSource);
    path.setName(kQelCatName, *catalog);
    path.setName(kQelSchemaName, *schema);
    path.setName(kQelTableName, *table);
    return DBNSUCCESS(true);
}
