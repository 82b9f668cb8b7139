/*
 * Runs SQL through a provider session and turns result codes, rowsets and bindings into strings
 * and values that a test compares in one line. A derived fixture must fill `source` and `session`
 * first, since the non-static helpers use `session` without a check. Prepare feeds Execute and
 * Open, Open feeds Edit, and Require turns a failure into an exception that carries the error
 * records. Try, Set and Insert hand back the result code of their operation, so that a test can
 * expect a refusal and then read Errors.
 */
#pragma once

#include "support/data_source.h"

#include <gmock/gmock.h>

// Short ways to say what the provider's tests do all the time.
class ProviderFixture : public testing::Test {
protected:
    // The default of Open, and so what Edit relies on to get a rowset that can be written.
    static constexpr DbRowsetOptions kEditing{.scroll = true, .change = true};

    static std::string Errors()
    {
        std::string text;
        for (const DbErrorRecord& record : TakeErrorInfo())
            text += record.sqlState + " " + ToUtf8(record.description) + "\n";
        return text;
    }

    static void Require(HRESULT result)
    {
        if (Failed(result))
            throw std::runtime_error(Errors());
    }

    std::shared_ptr<ICommandText> Prepare(const std::string& sql) const
    {
        auto command = session->CreateCommand();
        Require(command->Prepare(FromUtf8(sql)));
        return command;
    }

    // The result of preparing and executing.
    HRESULT Try(const std::string& sql) const
    {
        // A failed preparation is returned as it is, without reaching Execute; the row count is
        // dropped.
        const auto command = session->CreateCommand();
        const HRESULT prepared = command->Prepare(FromUtf8(sql));
        std::int64_t count = 0;
        return Failed(prepared) ? prepared : command->Execute({}, count);
    }

    std::int64_t Execute(const std::string& sql, const std::vector<QorValue>& parameters = {}) const
    {
        std::int64_t count = 0;
        Require(Prepare(sql)->Execute(parameters, count));
        return count;
    }

    std::shared_ptr<IRowsetLocate> Open(const std::string& sql, DbRowsetOptions options = kEditing,
                                        const std::vector<QorValue>& parameters = {}) const
    {
        std::shared_ptr<IRowset> rowset;
        Require(Prepare(sql)->Open(parameters, options, rowset));
        return std::dynamic_pointer_cast<IRowsetLocate>(rowset);
    }

    // Whether the rowset can be written shows in whether it offers IRowsetChange.
    std::shared_ptr<IRowsetChange> Edit(const std::string& sql) const
    {
        auto rowset = std::dynamic_pointer_cast<IRowsetChange>(Open(sql));
        if (!rowset)
            throw std::runtime_error("cannot be written: " + sql);
        return rowset;
    }

    // Positions count from the first row, so 0 is the first and 1 the second; at(0) throws if no
    // row came back.
    static HROW RowAt(IRowsetLocate& rowset, std::int64_t position)
    {
        std::vector<HROW> rows;
        Require(rowset.GetRowsAt(DBBMK_FIRST, position, 1, rows));
        return rows.at(0);
    }

    // Binds each column by its ordinal; GetData then fills in the values of these same bindings.
    static std::vector<QorValue> Values(IRowset& rowset, HROW row)
    {
        std::vector<DBBINDING> bindings;
        for (const DBCOLUMNINFO& column : rowset.GetColumnInfo())
            bindings.push_back({column.iOrdinal});
        Require(rowset.GetData(row, bindings));
        std::vector<QorValue> values;
        values.reserve(bindings.size());
        for (const DBBINDING& binding : bindings)
            values.push_back(binding.value);
        return values;
    }

    // A null and the text 'NULL' look the same here; Values tells them apart.
    static std::string Text(IRowset& rowset, HROW row)
    {
        std::vector<CString> texts;
        for (const QorValue& value : Values(rowset, row))
            texts.push_back(QorIsNull(value) ? u"NULL" : QorValueText(value));
        return ToUtf8(Join(texts, u"|"));
    }

    // All rows, in the form that TestSource::Run has.
    static std::string Text(IRowset& rowset)
    {
        std::string text;
        rowset.RestartPosition();
        // Only an empty batch ends the loop, so ten rows come as 7, 3 and 0.
        for (std::vector<HROW> rows; Require(rowset.GetNextRows(7, rows)), !rows.empty();) {
            for (const HROW row : rows)
                text += (text.empty() ? "" : "\n") + Text(rowset, row);
        }
        return text;
    }

    std::string Listing(DBSCHEMA schema) const
    {
        std::shared_ptr<IRowset> rowset;
        Require(session->GetSchemaRowset(schema, rowset));
        return Text(*rowset);
    }

    // The ordinal counts from 1, though the position counts from 0.
    static HRESULT Set(IRowsetChange& rowset, std::int64_t position, std::size_t ordinal, const QorValue& value)
    {
        DBBINDING binding{ordinal, DBSTATUS_S_OK, value};
        return rowset.SetData(RowAt(rowset, position), {&binding, 1});
    }

    static HRESULT Insert(IRowsetChange& rowset, const std::vector<QorValue>& values)
    {
        std::vector<DBBINDING> bindings;
        bindings.reserve(values.size());
        // The size is read before the push, so the first value gets ordinal 1.
        for (const QorValue& value : values)
            bindings.push_back({bindings.size() + 1, DBSTATUS_S_OK, value});
        return rowset.InsertRow(bindings);
    }

    // "SELECT ... FROM n" then has the numbers i = 1 to `count`.
    static std::string Numbers(int count)
    {
        // The recursion stops once i reaches `count`: 3 gives 1, 2, 3, while 0 still gives the
        // starting 1.
        return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) +
               ") ";
    }

    // Declared before `session`, so that the fixture lets go of the session first.
    std::unique_ptr<TestSource> source;
    std::shared_ptr<IDBSession> session;
};

inline QorValue Int(std::int64_t number)
{
    return number;
}
