/*
 * Keeps a log of take-back actions and unwinds it from the end. The step number on each change
 * marks where an undo stops; a transaction instead remembers the length of the log and unwinds to
 * that. Both go through takeBackTo(). Each beginGroup() needs its endGroup(), and the two guard
 * classes at the end pair these calls.
 */
#include "host/drawing/undo.h"

#include "host/drawing/database.h"
#include "platform/base/scope_guard.h"

#include <algorithm>

void YkDbUndoController::record(Action takeBack)
{
    if (m_undoing)
        return;
    if (m_groupDepth == 0)
        ++m_step;
    m_log.push_back({std::move(takeBack), ++m_lastRevision, m_step});
}

bool YkDbUndoController::canUndo() const
{
    return !m_log.empty() && m_transactions.empty() && !m_undoing;
}

bool YkDbUndoController::undo()
{
    if (!canUndo())
        return false;
    // Step numbers never fall along the log, so a binary search finds the first change of the last
    // step: for steps 1, 1, 4, 4 it answers index 2.
    const auto stepStart = std::ranges::lower_bound(m_log, m_log.back().step, {}, &Change::step);
    takeBackTo(stepStart - m_log.begin());
    return true;
}

void YkDbUndoController::startTransaction()
{
    beginGroup();
    m_transactions.push_back(m_log.size());
}

bool YkDbUndoController::commitTransaction()
{
    if (m_transactions.empty())
        return false;
    m_transactions.pop_back();
    endGroup();
    return true;
}

bool YkDbUndoController::abortTransaction()
{
    // Inside an undo nothing was recorded, and the log is already being worked through.
    if (!m_transactions.empty() && !m_undoing)
        takeBackTo(m_transactions.back());
    return commitTransaction();
}

std::uint64_t YkDbUndoController::revision() const
{
    // Numbers are not used again: when change 3 is undone, the next one gets 4, so it is not
    // mistaken for the point that 3 stood for.
    return m_log.empty() ? 0 : m_log.back().revision;
}

void YkDbUndoController::beginGroup()
{
    // Only the outermost group starts a step. If nothing is recorded in it, its number is merely
    // skipped.
    if (m_groupDepth++ == 0)
        ++m_step;
}

void YkDbUndoController::endGroup()
{
    --m_groupDepth;
}

void YkDbUndoController::takeBackTo(std::size_t length)
{
    const ScopedValue undoing(m_undoing, true);
    while (m_log.size() > length) {
        const Action takeBack = std::move(m_log.back().takeBack);
        m_log.pop_back();
        takeBack();
    }
}

YkDbUndoGroup::YkDbUndoGroup(YkDbDatabase* drawing)
{
    if (drawing) {
        m_undo = drawing->m_undo;
        drawing->m_undo->beginGroup();
    }
}

YkDbUndoGroup::~YkDbUndoGroup()
{
    if (const auto undo = m_undo.lock())
        undo->endGroup();
}

YkDbTransaction::YkDbTransaction(YkDbDatabase& drawing) : m_undo(&drawing.undoController())
{
    m_undo->startTransaction();
}

YkDbTransaction::~YkDbTransaction()
{
    if (m_undo)
        m_undo->abortTransaction();
}

void YkDbTransaction::commit()
{
    if (m_undo)
        std::exchange(m_undo, nullptr)->commitTransaction();
}
