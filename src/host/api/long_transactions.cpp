/*
 * Keeps at most one long transaction per document, with the undo revision at which it began.
 * Checking in just ends it, while aborting first undoes the drawing's changes. Both take the entry
 * out of the map before telling the listeners, who then find no current transaction for the
 * document.
 */
#include "host/api/long_transactions.h"

#include "host/core/host_state.h"

const YkDbLongTransaction* YkApLongTransactionManager::currentLongTransactionFor(const YkApDocument* document) const
{
    const auto open = m_open.find(document);
    return open == m_open.end() ? nullptr : &open->second.transaction;
}

bool YkApLongTransactionManager::checkOut(YkApDocument& document)
{
    // An existing entry stays untouched, so a second checkOut does not move the start revision.
    const auto [open, added] = m_open.emplace(
        &document, Open{YkDbLongTransaction(document), document.database()->undoController().revision()});
    if (added)
        notify(&YkApLongTransactionReactor::beginCheckOut, open->second.transaction);
    return added;
}

bool YkApLongTransactionManager::checkIn(YkApDocument& document)
{
    const auto open = m_open.extract(&document);
    if (open)
        notify(&YkApLongTransactionReactor::endCheckIn, open.mapped().transaction);
    return !open.empty();
}

bool YkApLongTransactionManager::abort(YkApDocument& document)
{
    const auto open = m_open.extract(&document);
    if (!open)
        return false;
    YkDbUndoController& history = document.database()->undoController();
    // Stops at the start revision, or sooner when nothing is left to undo.
    while (history.revision() > open.mapped().startRevision && history.canUndo())
        history.undo();
    notify(&YkApLongTransactionReactor::abortLongTransaction, open.mapped().transaction);
    return true;
}

YkApLongTransactionManager* ykapLongTransactionManagerPtr()
{
    return &TheHost().longTransactions;
}
