/*
 * Passes requests on to two globals, the session and the palette set, and drops a request while
 * the one it needs is null. ShowDbNxsManager creates the session on first use, and closing merely
 * hides the palette, so both objects last until DeleteDbNxsManager. The two long transaction
 * functions use neither.
 */
#include "manager/entries.h"

#include "host/api/command_line.h"
#include "host/api/documents.h"
#include "host/api/long_transactions.h"
#include "manager/manager_palette.h"
#include "manager/work_session.h"
#include "platform/base/resources.h"
#include "res/strings/manager.h"
#include "shell/globals.h"
#include "shell/resource_scope.h"

void ShowDbNxsManager()
{
    if (!dbnManagerSession) {
        dbnManagerSession = std::make_unique<DbNxsWorkSession>();
        MakeDataViewManagerOnce();
    }
    dbnManagerSession->ShowOrCreateManagerPaletteSet();
}

void CloseDbNxsManager()
{
    if (dbnManagerPaletteSet)
        dbnManagerPaletteSet->ShowControlBar(false);
}

void DeleteDbNxsManager()
{
    // The palette set goes first, while the session still exists, in the reverse of the order in
    // which they came up.
    dbnManagerPaletteSet.reset();
    dbnManagerSession.reset();
}

void RefreshDataSourceNode(const CQelPath& path)
{
    if (dbnManagerSession)
        dbnManagerSession->RefreshDataSourceNode(path);
}

void RefreshDataSources()
{
    if (dbnManagerSession)
        dbnManagerSession->RefreshDataSources();
}

void PostPaletteCommand(PaletteCommand command)
{
    if (dbnManagerPaletteSet)
        dbnManagerPaletteSet->PostCommand(static_cast<int>(command));
}

bool IsLongTransactionActive()
{
    const auto* transaction =
        ykapLongTransactionManagerPtr()->currentLongTransactionFor(ykDocManagerPtr()->curDocument());
    // Other kinds of long transaction do not count.
    return transaction && transaction->type() == YkDbLongTransaction::kReferenceEdit;
}

void PrintLongTransactionMessage(bool postPrompt)
{
    const CTemporaryResourceOverride resources;
    ykutPrintf(LoadString(IDS_REFUSED_IN_REFERENCE_EDIT));
    if (postPrompt)
        ykedPostCommandPrompt();
}
