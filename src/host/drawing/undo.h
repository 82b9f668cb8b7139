#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The changes made to one drawing, as a log of actions that take them back, cut into undo steps.
//
// Everything recorded inside a group or a transaction belongs to the step of the outermost one;
// a change outside both is a step of its own. The host runs every command inside a group.
// Steps in which nothing was recorded, or all was rolled back, do not exist.
class YkDbUndoController {
public:
    using Action = std::function<void()>;

    // Call after making a change, with what takes it back. Actions run newest first, so each finds
    // the drawing as its change left it. Ignored while isUndoing(), so an action may use the
    // ordinary ways of changing things.
    void record(Action takeBack);

    // Takes back the latest step. False when there is none, or a transaction is open.
    bool undo();
    bool canUndo() const;

    // True while actions run, for an undo or a rollback.
    bool isUndoing() const { return m_undoing; }

    // Transactions nest. Ending one that was never started answers false. See YkDbTransaction.
    void startTransaction();
    bool commitTransaction();
    bool abortTransaction();

    // Equal for equal points in the history; tells whether the drawing differs from its file.
    std::uint64_t revision() const;

private:
    friend class YkDbUndoGroup;

    struct Change {
        Action takeBack;
        std::uint64_t revision;
        std::uint64_t step;
    };

    void beginGroup();
    void endGroup();
    void takeBackTo(std::size_t length);

    std::vector<Change> m_log;
    std::vector<std::size_t> m_transactions; // length of the log when each began
    std::uint64_t m_lastRevision = 0;
    std::uint64_t m_step = 0;
    int m_groupDepth = 0;
    bool m_undoing = false;
};

class YkDbDatabase;

// Makes all changes to a drawing during its life one undo step. The drawing may be null, and may
// be closed meanwhile.
class YkDbUndoGroup {
public:
    explicit YkDbUndoGroup(YkDbDatabase* drawing);
    ~YkDbUndoGroup();
    YkDbUndoGroup(const YkDbUndoGroup&) = delete;
    YkDbUndoGroup& operator=(const YkDbUndoGroup&) = delete;

private:
    std::weak_ptr<YkDbUndoController> m_undo;
};

// Takes back all changes to a drawing during its life, leaving no undo step, unless committed.
// The drawing must outlive it.
class YkDbTransaction {
public:
    explicit YkDbTransaction(YkDbDatabase& drawing);
    ~YkDbTransaction();
    YkDbTransaction(const YkDbTransaction&) = delete;
    YkDbTransaction& operator=(const YkDbTransaction&) = delete;

    void commit();

private:
    YkDbUndoController* m_undo; // null once committed
};
