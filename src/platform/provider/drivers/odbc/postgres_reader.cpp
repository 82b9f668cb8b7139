/*
 * Runs queries over a libpq connection of its own and hands on their rows one by one, turned from
 * the server's text into values. LogIn opens the session and records its identity, Follow gives it
 * another session's settings, and Start prepares a query, checks its column types and returns a
 * Cursor. The cursor borrows the reader and keeps m_busy set while it lives, so it must be
 * destroyed first. The connection carries one command at a time: results must be read up to the
 * closing null before the next is sent. SetInterrupted uses only atomics and the cancel object, so
 * it can run beside a fetch.
 */
#include "platform/provider/drivers/odbc/postgres_reader.h"

#include "platform/base/scope_guard.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <libpq-fe.h>

namespace {

// The user whose rights a query has, too: one who has taken on a role in the first session (SET ROLE) would read
// otherwise in the second.
constexpr CStringView kIdentity = u"extract(epoch FROM pg_postmaster_start_time())::text || ' ' || "
                                  u"current_setting('port') || ' ' || current_database() || ' ' || session_user || "
                                  u"' ' || current_user";
constexpr const char* kLoginSeconds = "10";
// The server reports a statement that ran out of time with this state too, so Read also looks at
// m_interrupted before it calls an error a cancellation.
constexpr const char* kCanceledState = "57014";

// The settings of ODBC's driver that say where and as whom to log in, and the client library's names for them. Its
// others say how the driver behaves; what it passes on to the library as it stands, it keeps in "pqopt".
constexpr std::pair<CStringView, const char*> kLoginSettings[] = {
    {u"Server", "host"}, {u"Port", "port"},    {u"Database", "dbname"},
    {u"UID", "user"},    {u"PWD", "password"}, {u"SSLmode", "sslmode"},
};
constexpr CStringView kClientOptions = u"pqopt";

// The client library's quotes, within which a backslash and a quote are escaped.
std::string Quoted(const std::string& value)
{
    std::string quoted = "'";
    for (const char c : value) {
        // The value it's\1 becomes 'it\'s\\1'. Unescaped, the quote would end the value early and
        // the rest would be read as further settings.
        if (c == '\\' || c == '\'')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

// The types whose values ODBC's driver hands over as the server writes them, or in a form worked out from that alone.
// Long data such as bytea a scan does not read.
enum class Form { Integer, Boolean, Text, Date, Time, Timestamp };

// The numbers are the fixed ids of PostgreSQL's built-in types. One type without a form is enough
// for Start to refuse the whole query.
std::optional<Form> FormOf(Oid type)
{
    switch (type) {
    case 20: // int8
    case 21: // int2
    case 23: // int4
        return Form::Integer;
    case 16: // bool
        return Form::Boolean;
    case 25:   // text
    case 1042: // bpchar
    case 1043: // varchar
    // Floating and numeric values stay the server's text, so no conversion can change their
    // digits.
    case 700:  // float4
    case 701:  // float8
    case 1700: // numeric
        return Form::Text;
    case 1082:
        return Form::Date;
    case 1083:
        return Form::Time;
    case 1114:
        return Form::Timestamp;
    default:
        return std::nullopt;
    }
}

// Looks at the first `count` characters only; what follows them is the caller's to check.
bool AreDigits(std::string_view text, std::size_t count)
{
    return text.size() >= count && std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count),
                                               [](char c) { return c >= '0' && c <= '9'; });
}

// 2024-02-29, with a year of four figures: the driver writes no other date as the server does.
bool IsPlainDate(std::string_view text)
{
    // The length comes first, which keeps the indexes within the text. It also rules out
    // "infinity" (8 characters) and "0044-03-15 BC" (13).
    return text.size() == 10 && AreDigits(text, 4) && text[4] == '-' && AreDigits(text.substr(5), 2) &&
           text[7] == '-' && AreDigits(text.substr(8), 2);
}

// 23:59:07, or with a fraction of a second.
bool IsPlainTime(std::string_view text)
{
    if (text.size() < 8 || !AreDigits(text, 2) || text[2] != ':' || !AreDigits(text.substr(3), 2) || text[5] != ':' ||
        !AreDigits(text.substr(6), 2))
        return false;
    const std::string_view fraction = text.substr(8);
    // "23:59:07.25" passes. "23:59:07." fails for want of a digit, and "23:59:07+02" because a
    // sign is no fraction.
    return fraction.empty() ||
           (fraction.size() > 1 && fraction[0] == '.' && AreDigits(fraction.substr(1), fraction.size() - 1));
}

// The value as ODBC's driver gives it, from the server's text; nothing where the driver would write another.
std::optional<QorValue> ValueOf(Form form, std::string_view text)
{
    switch (form) {
    case Form::Integer: {
        std::int64_t integer = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), integer);
        // from_chars stops at the first character that is no digit and still succeeds, so "12x"
        // would pass as 12 without the test of the end.
        if (failure != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return integer;
    }
    case Form::Boolean:
        // A boolean becomes the text "1" or "0", not an integer.
        if (text == "t" || text == "f")
            return CString(text == "t" ? u"1" : u"0");
        return std::nullopt;
    case Form::Date:
        if (!IsPlainDate(text))
            return std::nullopt;
        break;
    case Form::Time:
        if (!IsPlainTime(text))
            return std::nullopt;
        break;
    case Form::Timestamp:
        // 19 is 10 for the date, 1 for the space and 8 for the time without a fraction. Testing it
        // first keeps text[10] and the substr calls within range.
        if (text.size() < 19 || !IsPlainDate(text.substr(0, 10)) || text[10] != ' ' || !IsPlainTime(text.substr(11)))
            return std::nullopt;
        break;
    case Form::Text:
        break;
    }
    return FromUtf8(text);
}

// Without a result, the message comes from the connection. An error without a state of its own, as
// when the connection breaks, gets 08S01, a failed communication link.
DbError ErrorOf(const PGresult* result, pg_conn* connection)
{
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* message = result ? PQresultErrorMessage(result) : PQerrorMessage(connection);
    return DbError(E_FAIL, state ? state : "08S01", Trim(FromUtf8(message ? message : "")));
}

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

Result Take(PGresult* result)
{
    return {result, &PQclear};
}

} // namespace

CString PostgresSessionQuery()
{
    // The columns stand in the order of PostgresSessionFact. Sorting by name gives equal settings
    // equal text, which Follow relies on to do nothing; the coalesce is for a session with none,
    // where the aggregate is null. client_encoding is left out because the reader needs the UTF8
    // it logged in with.
    return u"SELECT " + CString(kIdentity) +
           u", (SELECT coalesce(json_object_agg(name, current_setting(name) ORDER BY name), '{}')::text "
           u"FROM pg_settings WHERE source IN ('client', 'session') AND context = 'user' "
           u"AND name NOT IN ('client_encoding', 'application_name')), "
           u"EXISTS (SELECT FROM pg_class WHERE relnamespace = pg_my_temp_schema())::int";
}

// The rows of a query, as the server sends them, a row to a result.
class PostgresReader::Cursor final : public DriverCursor {
public:
    Cursor(PostgresReader& reader, std::vector<Form> forms) : m_reader(reader), m_forms(std::move(forms))
    {
        m_reader.m_busy = true;
    }
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // The connection is drained before m_busy is cleared, so Start finds it idle.
    ~Cursor() override
    {
        if (!m_ended)
            m_reader.Abandon();
        m_reader.m_busy = false;
    }

    std::size_t Fetch(std::size_t count, const RowHandler& onRow) override { return Read(count, &onRow); }
    std::size_t Skip(std::size_t count) override { return Read(count, nullptr); }

private:
    // Serves both Fetch and Skip: with a null onRow, rows are counted but not converted. Fewer
    // than `count` means that the rows have ended, and later calls answer 0.
    std::size_t Read(std::size_t count, const RowHandler* onRow)
    {
        std::size_t read = 0;
        DbRow row(m_forms.size());
        while (read < count && !m_ended) {
            // Asked before each row, since rows that have already arrived could be read on even
            // after the server has canceled the query.
            if (m_reader.m_interrupted)
                End(DbError(DB_E_CANCELED));
            const Result result = Take(PQgetResult(m_reader.m_connection));
            const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
            if (status == PGRES_TUPLES_OK) { // the end, with no row
                // Takes the null result after the last one, without which the connection would
                // still count as in use.
                m_reader.Abandon();
                m_ended = true;
                break;
            }
            if (status != PGRES_SINGLE_TUPLE) {
                const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
                const bool canceled = m_reader.m_interrupted && state && std::string_view(state) == kCanceledState;
                End(canceled ? DbError(DB_E_CANCELED) : ErrorOf(result.get(), m_reader.m_connection));
            }
            // A row with a value that cannot be given as ODBC's driver would is neither handed
            // over nor counted, and the rows end there.
            if (onRow && !TakeRow(result.get(), row)) {
                m_reader.Abandon();
                m_ended = true;
                break;
            }
            if (onRow)
                (*onRow)(row);
            ++read;
        }
        return read;
    }

    bool TakeRow(const PGresult* result, DbRow& row) const
    {
        row.resize(m_forms.size());
        for (std::size_t i = 0; i < m_forms.size(); ++i) {
            const int column = static_cast<int>(i);
            // Must be asked first: PQgetvalue gives an empty string for a null as well.
            if (PQgetisnull(result, 0, column)) {
                row[i] = QorValue();
                continue;
            }
            std::optional<QorValue> value =
                ValueOf(m_forms[i], std::string_view(PQgetvalue(result, 0, column),
                                                     static_cast<std::size_t>(PQgetlength(result, 0, column))));
            if (!value)
                return false;
            row[i] = std::move(*value);
        }
        return true;
    }

    // The error is built before the call, so it holds the connection's message from before Abandon
    // reads on.
    [[noreturn]] void End(DbError error)
    {
        m_reader.Abandon();
        m_ended = true;
        throw error;
    }

    PostgresReader& m_reader;
    std::vector<Form> m_forms;
    bool m_ended = false;
};

std::unique_ptr<PostgresReader> PostgresReader::LogIn(const std::vector<DriverSetting>& settings)
{
    // The encoding is fixed because texts pass through ToUtf8 and FromUtf8 in both directions.
    std::string conninfo = std::string("connect_timeout=") + kLoginSeconds + " client_encoding=UTF8";
    std::string options;
    for (const DriverSetting& setting : settings) {
        for (const auto& [key, name] : kLoginSettings) {
            if (EqualsNoCase(setting.key, key) && !setting.value.empty())
                conninfo += std::string(" ") + name + "=" + Quoted(ToUtf8(setting.value));
        }
        if (EqualsNoCase(setting.key, kClientOptions))
            options = ToUtf8(setting.value);
    }
    // The extra options go in unquoted, being keyword=value pairs already. A setting Server=db1
    // has by now become host='db1'.
    pg_conn* connection = PQconnectdb((conninfo + " " + options).c_str());
    // A failed login still leaves a connection object, which has to be freed.
    if (PQstatus(connection) != CONNECTION_OK) {
        PQfinish(connection);
        return nullptr;
    }
    // From here the reader owns the connection, so returning null below also closes it.
    std::unique_ptr<PostgresReader> reader(new PostgresReader(connection));
    try {
        reader->m_identity = FromUtf8(reader->Run("SELECT " + ToUtf8(kIdentity)));
    } catch (const DbError&) {
        return nullptr;
    }
    return reader;
}

// The cancel object is made once, at login, since another thread may use it while the connection
// itself is busy.
PostgresReader::PostgresReader(pg_conn* connection) : m_connection(connection), m_cancel(PQgetCancel(connection)) {}

PostgresReader::~PostgresReader()
{
    PQfreeCancel(m_cancel);
    PQfinish(m_connection);
}

std::string PostgresReader::Run(const std::string& sql, const std::vector<std::string>& parameters)
{
    std::vector<const char*> values;
    for (const std::string& parameter : parameters)
        values.push_back(parameter.c_str());
    const Result result = Take(PQexecParams(m_connection, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                            values.data(), nullptr, nullptr, 0));
    // A null result reads as PGRES_FATAL_ERROR here, so it ends in the throw below.
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw ErrorOf(result.get(), m_connection);
    // No row, no column and an SQL null all come out as an empty string.
    return PQntuples(result.get()) > 0 && PQnfields(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0) : "";
}

void PostgresReader::Follow(CStringView settings)
{
    if (settings == m_followed)
        return;
    // Forgotten first, so that after a failure halfway the next call sets everything again.
    m_followed.clear();
    // Drops settings that the other session no longer has, back to their values at login.
    Run("RESET ALL");
    // Counting makes the server call set_config for each pair: {"DateStyle":"ISO, MDY"} sets that
    // one. With false, a setting lasts beyond the transaction.
    Run("SELECT count(set_config(key, value, false)) FROM json_each_text($1::json)", {ToUtf8(settings)});
    m_followed = settings;
}

std::unique_ptr<DriverCursor> PostgresReader::Start(CStringView query)
{
    if (m_busy)
        return nullptr;
    const std::string sql = ToUtf8(query);
    // The unnamed statement is replaced each time. Preparing also refuses a text of several
    // statements.
    const Result prepared = Take(PQprepare(m_connection, "", sql.c_str(), 0, nullptr));
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
        return nullptr;
    const Result described = Take(PQdescribePrepared(m_connection, ""));
    // A query with parameters is refused, as there are no values to give it.
    if (PQresultStatus(described.get()) != PGRES_COMMAND_OK || PQnparams(described.get()) != 0)
        return nullptr;
    std::vector<Form> forms;
    for (int i = 0; i < PQnfields(described.get()); ++i) {
        const std::optional<Form> form = FormOf(PQftype(described.get(), i));
        if (!form)
            return nullptr;
        forms.push_back(*form);
    }
    // The final 0 asks for values as text, the form that ValueOf reads.
    if (!PQsendQueryPrepared(m_connection, "", 0, nullptr, nullptr, nullptr, 0))
        throw ErrorOf(nullptr, m_connection);
    auto cursor = std::make_unique<Cursor>(*this, std::move(forms));
    // Must follow the sending and precede the first PQgetResult. Without it, the library would
    // gather the whole result in memory.
    PQsetSingleRowMode(m_connection);
    return cursor;
}

void PostgresReader::SetInterrupted(bool interrupted)
{
    // The flag is set before m_busy is looked at: should a query be starting just then and miss
    // the cancel, Read still sees the flag.
    m_interrupted = interrupted;
    std::array<char, 256> error{};
    if (interrupted && m_busy)
        PQcancel(m_cancel, error.data(), static_cast<int>(error.size()));
}

void PostgresReader::Abandon()
{
    if (PQisBusy(m_connection)) {
        std::array<char, 256> error{};
        PQcancel(m_cancel, error.data(), static_cast<int>(error.size()));
    }
    // The results left are dropped up to the null, after which the connection takes another
    // command.
    while (const Result result = Take(PQgetResult(m_connection))) {
    }
}
