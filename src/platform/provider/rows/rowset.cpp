/*
 * Answers a rowset's calls out of a row source, and turns bindings into changes for a Keyset.
 * Callers move by position among the remaining rows and get back row numbers, which GetData,
 * SetData and DeleteRow take. The work that can throw runs inside Reporting, so that callers get
 * an HRESULT; a binding that is refused also carries its own status. Writes are converted in full
 * before the Keyset sees them.
 */
#include "platform/provider/rows/rowset.h"

#include "platform/provider/rows/conversion.h"

#include <algorithm>

namespace {

// `Interface` is IRowsetLocate or IRowsetChange; this is the reading half of either.
template <class Interface, class Source>
class Rowset : public Interface {
public:
    Rowset(std::vector<DBCOLUMNINFO> columns, std::unique_ptr<Source> source)
        : m_columns(std::move(columns)), m_source(std::move(source))
    {
    }

    const std::vector<DBCOLUMNINFO>& GetColumnInfo() const override { return m_columns; }

    HRESULT GetRowCount(std::size_t& count) override
    {
        return Reporting([&] { count = m_source->Size() - m_source->Deleted().Count(); });
    }

    HRESULT GetNextRows(std::size_t count, std::vector<HROW>& rows) override
    {
        rows.clear();
        const HRESULT result = Reporting([&] {
            // m_next is a row number, not a position, so deleting rows between calls neither skips
            // nor repeats any. With 5 rows and row 3 deleted, asking for 3 gives 0, 1, 2 and S_OK;
            // asking again gives 4 and DB_S_ENDOFROWSET.
            for (const HROW end = m_source->Size(); rows.size() < count && m_next < end; ++m_next) {
                if (!m_source->Deleted().Contains(m_next))
                    rows.push_back(m_next);
            }
        });
        return Failed(result) || rows.size() == count ? result : DB_S_ENDOFROWSET;
    }

    void RestartPosition() override { m_next = 0; }
    void SetScanning(bool scanning) override { m_source->SetScanning(scanning); }

    HRESULT FindCandidates(std::span<const std::size_t> columns, const TextMatch& match,
                           std::optional<std::vector<std::size_t>>& positions) override
    {
        positions.reset();
        return Reporting([&] {
            // With a column out of range the source is not asked, and `positions` stays without a
            // value: the caller cannot tell where matches are. That differs from an empty list,
            // which means that no remaining row can match.
            const bool known = std::ranges::all_of(columns, [this](std::size_t c) { return c < m_columns.size(); });
            std::optional<std::vector<HROW>> rows = known ? m_source->Candidates(columns, match) : std::nullopt;
            if (!rows)
                return;
            const DeletedRows& deleted = m_source->Deleted();
            positions.emplace();
            for (const HROW row : *rows) {
                if (!deleted.Contains(row))
                    positions->push_back(deleted.PositionOf(row));
            }
        });
    }

    HRESULT GetRowsAt(DBBOOKMARK bookmark, std::int64_t offset, std::size_t count, std::vector<HROW>& rows) override
    {
        rows.clear();
        std::size_t end = 0;
        if (const HRESULT result = GetRowCount(end); Failed(result))
            return result;
        // Any bookmark but DBBMK_LAST counts from the first row. With 10 rows, DBBMK_LAST and
        // offset -2 start at 9 - 2 = 7. A start past the end is no error; it gives no rows and
        // DB_S_ENDOFROWSET.
        const std::int64_t start =
            offset + (bookmark == DBBMK_LAST && end > 0 ? static_cast<std::int64_t>(end) - 1 : 0);
        if (start < 0)
            return Report(DbError(DB_E_BADSTARTPOSITION));
        for (std::size_t position = start; rows.size() < count && position < end; ++position)
            rows.push_back(m_source->Deleted().RowAt(position));
        return rows.size() == count ? S_OK : DB_S_ENDOFROWSET;
    }

    HRESULT GetData(HROW row, std::span<DBBINDING> bindings) override
    {
        return Reporting([&] {
            RequireRow(row);
            for (DBBINDING& binding : bindings) {
                const std::size_t column = ColumnOf(binding);
                if (binding.statusOnly) {
                    binding.value = {};
                    binding.status = m_source->IsNull(row, column) ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK;
                    continue;
                }
                ConvertForReading(m_source->Value(row, column), m_columns[column], binding.value);
                binding.status = QorIsNull(binding.value) ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK;
            }
        });
    }

protected:
    Source& Rows() { return *m_source; }

    void RequireRow(HROW row)
    {
        // Size comes first also because it makes a source that reads on demand do so before a
        // value is asked for. It includes deleted rows, hence the second test.
        if (row >= m_source->Size() || m_source->Deleted().Contains(row))
            throw DbError(DB_E_DELETEDROW, "HY109", u"The row has been deleted.");
    }

    std::size_t ColumnOf(DBBINDING& binding) const
    {
        if (binding.iOrdinal == 0 || binding.iOrdinal > m_columns.size())
            Refuse(binding, DBSTATUS_E_BADACCESSOR);
        return binding.iOrdinal - 1;
    }

    [[noreturn]] static void Refuse(DBBINDING& binding, DBSTATUS status)
    {
        // Set before the throw, so that the caller can find which binding stopped the call.
        binding.status = status;
        throw DbError(DB_E_ERRORSOCCURRED);
    }

private:
    std::vector<DBCOLUMNINFO> m_columns;
    std::unique_ptr<Source> m_source;
    HROW m_next = 0;
};

class ChangeableRowset final : public Rowset<IRowsetChange, Keyset> {
public:
    using Rowset::Rowset;

    HRESULT SetData(HROW row, std::span<DBBINDING> values) override
    {
        return Reporting([&] {
            RequireRow(row);
            // ChangesOf throws at the first binding it refuses, before Update is called, so none
            // of the row's values are written then.
            if (!values.empty())
                Rows().Update(row, ChangesOf(values, false));
        });
    }

    HRESULT InsertRow(std::span<DBBINDING> values) override
    {
        return Reporting([&] { Rows().Insert(ChangesOf(values, true)); });
    }

    HRESULT DeleteRow(HROW row) override
    {
        return Reporting([&] {
            RequireRow(row);
            Rows().Delete(row);
        });
    }

private:
    Keyset::Changes ChangesOf(std::span<DBBINDING> bindings, bool inserting)
    {
        Keyset::Changes changes;
        // Clears what an earlier call left, also in the bindings after one that is refused, so
        // that only the refused one shows an error.
        for (DBBINDING& binding : bindings)
            binding.status = DBSTATUS_S_OK;
        for (DBBINDING& binding : bindings) {
            const TableColumn* column = Rows().Query().SourceOf(ColumnOf(binding));
            const bool writable = column && !column->computed;
            // This has to come before the refusal below: a new row's NULL for a computed or
            // automatic column, or for one that shows no table column, is left out of the insert.
            // In an update the same NULL is refused, or written if the column is merely automatic.
            if (inserting && QorIsNull(binding.value) && (!writable || column->automatic)) {
                binding.status = DBSTATUS_S_DEFAULT;
                continue;
            }
            if (!writable)
                Refuse(binding, DBSTATUS_E_PERMISSIONDENIED);

            // Converted in a copy, so the caller's binding keeps the value it came with.
            QorValue value = binding.value;
            binding.status = ConvertForWriting(column->info, value);
            if (binding.status != DBSTATUS_S_OK && binding.status != DBSTATUS_S_ISNULL)
                Refuse(binding, binding.status);
            Add(changes, column, std::move(value));
        }
        return changes;
    }

    // A query may show one column twice; the last value that is not NULL counts.
    static void Add(Keyset::Changes& changes, const TableColumn* column, QorValue value)
    {
        const auto earlier = std::ranges::find(changes.columns, column);
        if (earlier == changes.columns.end()) {
            changes.columns.push_back(column);
            changes.values.push_back(std::move(value));
        } else if (!QorIsNull(value)) {
            // 5 then NULL keeps 5, NULL then 5 gives 5, and 5 then 6 gives 6. NULL is written only
            // if every binding of the column holds it.
            changes.values[earlier - changes.columns.begin()] = std::move(value);
        }
    }
};

} // namespace

std::shared_ptr<IRowset> MakeRowset(std::vector<DBCOLUMNINFO> columns, std::unique_ptr<RowSource> source)
{
    return std::make_shared<Rowset<IRowsetLocate, RowSource>>(std::move(columns), std::move(source));
}

std::shared_ptr<IRowset> MakeChangeableRowset(std::unique_ptr<Keyset> keyset)
{
    // Copied out first, as the keyset is moved from in the next statement.
    std::vector<DBCOLUMNINFO> columns = keyset->Query().Columns();
    return std::make_shared<ChangeableRowset>(std::move(columns), std::move(keyset));
}
