#pragma once

#include "platform/provider/rows/spool.h"

// The rows deleted from a source, and the positions of those that remain.
class DeletedRows {
public:
    std::size_t Count() const { return m_lower.size() + m_upper.size(); }
    bool Contains(HROW row) const;
    void Add(HROW row);
    HROW RowAt(std::size_t position) const;
    // Of a row that remains.
    std::size_t PositionOf(HROW row) const;

private:
    // Split where the last row was added, so that deleting many rows in either direction shifts nothing.
    std::vector<HROW> m_lower; // ascending
    std::vector<HROW> m_upper; // descending
};

// Where a rowset's values come from. Rows are numbered from 0 and keep their number. Failures are thrown as DbError.
class RowSource {
public:
    virtual ~RowSource() = default;

    virtual std::size_t Size() = 0;
    // As the driver gave it; valid until the next call. Columns count from 0.
    virtual const QorValue& Value(HROW row, std::size_t column) = 0;
    // What Value would answer NULL for; a source may know it without reading the value.
    virtual bool IsNull(HROW row, std::size_t column) { return QorIsNull(Value(row, column)); }
    // While set, rows are read one after another, onwards; a source may then read ahead in ways that would not pay
    // for a row here and there.
    virtual void SetScanning(bool /*scanning*/) {}
    // The rows, ascending, among which are all whose value in one of the columns reads as a text that `match` matches;
    // deleted ones may be among them. Nothing where the source cannot tell. During a scan, reading them costs less
    // than reading the rows between them.
    virtual std::optional<std::vector<HROW>> Candidates(std::span<const std::size_t> /*columns*/,
                                                        const TextMatch& /*match*/)
    {
        return std::nullopt;
    }

    // Size includes them.
    DeletedRows& Deleted() { return m_deleted; }

private:
    DeletedRows m_deleted;
};

// A result that was read in full.
class SpooledRows final : public RowSource {
public:
    // `produce` hands over all rows. It is called when the first is asked for.
    using Producer = std::function<void(const RowHandler&)>;
    SpooledRows(std::size_t columnCount, Producer produce);

    std::size_t Size() override;
    const QorValue& Value(HROW row, std::size_t column) override;

private:
    std::size_t m_columnCount;
    Producer m_produce; // empty once it has run
    Spool m_spool;
    std::optional<HROW> m_current;
    DbRow m_currentValues;
};
