#include "platform/provider/prepared_statement.h"

#include "platform/provider/rows/rowset.h"

#include <algorithm>

namespace {

bool IsAnyOf(const SqlToken& token, std::initializer_list<CStringView> words)
{
    return std::ranges::any_of(words, [&token](CStringView word) { return token.Is(word); });
}

bool ChangesRows(SqlStatementKind kind)
{
    return kind == SqlStatementKind::Insert || kind == SqlStatementKind::Update || kind == SqlStatementKind::Delete;
}

// WITH gone AS (DELETE ...) SELECT ...
bool HasWritingSubquery(std::span<const SqlToken> tokens)
{
    const auto startsWrite = [](const SqlToken& first, const SqlToken& second) {
        return first.Is(u"(") && IsAnyOf(second, {u"INSERT", u"UPDATE", u"DELETE"});
    };
    return tokens[0].Is(u"WITH") && std::ranges::adjacent_find(tokens, startsWrite) != tokens.end();
}

bool CannotRunInTransaction(std::span<const SqlToken> tokens)
{
    return (tokens.size() > 1 && IsAnyOf(tokens[1], {u"DATABASE", u"TABLESPACE"})) ||
           std::ranges::any_of(tokens, [](const SqlToken& token) { return token.Is(u"CONCURRENTLY"); });
}

std::vector<SqlToken> TokensOf(CStringView statement)
{
    std::vector<SqlToken> tokens = TokenizeSql(statement);
    while (!tokens.empty() && tokens.back().Is(u";"))
        tokens.pop_back();
    if (tokens.empty())
        throw NotOneStatementError();
    return tokens;
}

// Of SET CATALOG 'name' or SET SCHEMA 'name'.
CString NameToSet(std::span<const SqlToken> tokens)
{
    if (tokens.size() != 3 || tokens.back().kind != SqlTokenKind::String)
        throw DbError(DB_E_ERRORSINCOMMAND, "42000", u"SET CATALOG and SET SCHEMA take one name, in single quotes.");
    return tokens.back().Value();
}

void RequireBareTransactionStatement(std::span<const SqlToken> tokens)
{
    const auto isNoise = [](const SqlToken& token) {
        return IsAnyOf(token, {u"WORK", u"TRANSACTION", u"DEFERRED", u"IMMEDIATE", u"EXCLUSIVE"});
    };
    if (!std::ranges::all_of(tokens.subspan(1), isNoise))
        throw DbError(DB_E_ERRORSINCOMMAND, "42000", u"BEGIN, COMMIT and ROLLBACK take no options here.");
}

} // namespace

PreparedStatement::Action PreparedStatement::ActionOf(SqlStatementKind kind, std::span<const SqlToken> tokens)
{
    switch (kind) {
    case SqlStatementKind::Commit:
        return Action::Commit;
    case SqlStatementKind::Rollback:
        return Action::Rollback;
    case SqlStatementKind::SetCatalog:
        return Action::SetCatalog;
    case SqlStatementKind::SetSchema:
        return Action::SetSchema;
    case SqlStatementKind::Query:
        return HasWritingSubquery(tokens) ? Action::Write : Action::Scan;
    default:
        break;
    }
    if (IsAnyOf(tokens[0], {u"BEGIN", u"START"}))
        return Action::Begin;
    if (IsAnyOf(tokens[0], {u"SAVEPOINT", u"RELEASE", u"ROLLBACK"}))
        return Action::Savepoint;
    const bool writes = ChangesRows(kind) || IsAnyOf(tokens[0], {u"CREATE", u"ALTER", u"DROP", u"MERGE", u"TRUNCATE"});
    return writes && !CannotRunInTransaction(tokens) ? Action::Write : Action::Other;
}

PreparedStatement::PreparedStatement(std::shared_ptr<Database> database, CStringView sql)
    : m_database(std::move(database)), m_kind(ClassifySqlStatement(sql))
{
    const std::vector<SqlToken> tokens = TokensOf(sql);
    m_sql = sql.substr(0, tokens.back().range.end);
    m_action = ActionOf(m_kind, tokens);
    if (m_action == Action::SetCatalog || m_action == Action::SetSchema)
        m_name = NameToSet(tokens);
    else if (m_action == Action::Begin || m_action == Action::Commit || m_action == Action::Rollback)
        RequireBareTransactionStatement(tokens);
    else
        m_database->Read([&](DriverConnection& driver) { Describe(driver); });
}

void PreparedStatement::Describe(DriverConnection& driver)
{
    m_info = StatementOn(driver).Describe();
    if (m_kind == SqlStatementKind::Other && !m_info.columns.empty())
        m_kind = SqlStatementKind::Query; // PRAGMA, EXPLAIN, SHOW
    if (m_action != Action::Scan)
        return;

    if (m_info.columns.empty()) { // SELECT ... INTO
        m_kind = SqlStatementKind::CreateTable;
        m_action = Action::Write;
        m_statement = nullptr;
    } else if (std::optional<TableQuery> query = TableQuery::Of(m_sql, m_info.columns, driver)) {
        m_info.columns = query->Columns();
        if (query->KeySize() > 0)
            m_keyedQuery = std::make_shared<const TableQuery>(std::move(*query));
    }
}

DriverStatement& PreparedStatement::StatementOn(DriverConnection& driver)
{
    if (!m_database->IsCurrent(m_statement))
        m_statement = m_database->Own(m_action == Action::Scan ? driver.PrepareScan(m_sql) : driver.Prepare(m_sql));
    return *m_statement;
}

void PreparedStatement::RequireValues(std::span<const QorValue> parameters) const
{
    if (parameters.size() != m_info.parameters.size())
        throw DbError(DB_E_PARAMNOTOPTIONAL, "07002", u"The statement needs one value for each of its parameters.");
}

void PreparedStatement::RunOurselves(DriverConnection& driver)
{
    if (m_action == Action::SetCatalog) {
        m_database->SetCatalog(m_name);
    } else if (m_action == Action::SetSchema) {
        m_database->SetSchema(m_name);
    } else if (!driver.InTransaction()) {
        if (m_action == Action::Begin && m_database->Capabilities().writable)
            driver.Begin();
    } else if (m_action == Action::Commit) {
        m_database->Commit();
    } else if (m_action == Action::Rollback) {
        driver.Rollback();
    }
}

std::int64_t PreparedStatement::Run(std::span<const QorValue> parameters, const RowHandler& onRow)
{
    RequireValues(parameters);
    std::int64_t count = 0;
    bool handedOver = false; // rows, which cannot be taken back
    const RowHandler handOver = [&](DbRow& row) {
        handedOver = true;
        onRow(row);
    };
    const Database::Work run = [&](DriverConnection& driver) { count = StatementOn(driver).Run(parameters, handOver); };
    const Database::Repeatable repeatable = [&handedOver] { return !handedOver; };
    switch (m_action) {
    case Action::Scan:
        m_database->Read(run, repeatable);
        break;
    case Action::Write:
        m_database->Write(run, repeatable);
        break;
    case Action::Other: // which may have taken effect before the server went
        m_database->Read(run, nullptr);
        m_database->NoteChange();
        break;
    case Action::Savepoint: // a savepoint of our own around it would take the user's along
        if (!m_database->InTransaction())
            throw DbError(DB_E_ERRORSINCOMMAND, "25000", u"A savepoint needs an open transaction.");
        m_database->Use(run);
        m_database->NoteChange();
        break;
    default:
        m_database->Use([this](DriverConnection& driver) { RunOurselves(driver); }, Database::Always);
    }
    return ChangesRows(m_kind) ? count : 0;
}

std::shared_ptr<IRowset> PreparedStatement::Open(std::span<const QorValue> parameters, DbRowsetOptions options,
                                                 ReadRows when)
{
    RequireValues(parameters);
    if (m_info.columns.empty())
        throw DbError(DB_E_ERRORSINCOMMAND, "07005", u"The statement yields no rows.");

    DbRow values(parameters.begin(), parameters.end());
    const bool change = options.change && m_database->Capabilities().writable;
    if (m_keyedQuery && (options.scroll || change)) {
        auto keyset = std::make_unique<Keyset>(m_database, m_keyedQuery, std::move(values));
        if (when == ReadRows::Now)
            keyset->Size();
        return change ? MakeChangeableRowset(std::move(keyset)) : MakeRowset(m_info.columns, std::move(keyset));
    }
    auto produce = [self = shared_from_this(), values = std::move(values)](const RowHandler& onRow) {
        self->Run(values, onRow);
    };
    auto spooled = std::make_unique<SpooledRows>(m_info.columns.size(), std::move(produce));
    if (when == ReadRows::Now)
        spooled->Size();
    return MakeRowset(m_info.columns, std::move(spooled));
}
