#include "shell/controls/column_values.h"

#include "platform/base/format.h"

#include <algorithm>
#include <climits>

namespace {

constexpr CStringView kValuesQuery = u"SELECT DISTINCT %s FROM %s WHERE %s IS NOT NULL ORDER BY %s";
constexpr CStringView kCursorName = u"ColumnBrowser";
constexpr int kMostDigits = 19;

std::optional<double> AsNumber(CStringView text)
{
    CQorDouble holder;
    double number = 0;
    return holder.storeValue(text) && holder.getValue(number) ? std::optional(number) : std::nullopt;
}

} // namespace

CJexColumnValues::OpenResult CJexColumnValues::Open(CQorSession* session, CStringView column, CStringView table)
{
    const QorQuietScope quiet;
    if (!m_statement.Prepare(session, Format(kValuesQuery, column, table, column, column)) ||
        !m_cursor.Declare(&m_statement, CQorIdent(kCursorName), {.scroll = true}) || !m_cursor.Open())
        return OpenResult::Failed;
    const auto rows = m_cursor.GetRowCount();
    if (!rows)
        return OpenResult::Failed;
    m_nRows = static_cast<int>(std::min<std::int64_t>(*rows, INT_MAX));
    return m_nRows > 0 && m_statement.HasResultColumns() ? OpenResult::Opened : OpenResult::Empty;
}

const CQorSQLObject& CJexColumnValues::FailedObject() const
{
    return m_statement.IsPrepared() ? static_cast<const CQorSQLObject&>(m_cursor) : m_statement;
}

std::optional<CString> CJexColumnValues::FetchRowText(int row)
{
    const QorQuietScope quiet;
    CQorChar value(kQorUnboundedLength, true);
    if (!m_cursor.FetchAbsolute(row + 1) || !m_cursor.GetValue(0, value))
        return std::nullopt;
    return value.Text();
}

CString CJexColumnValues::GetRowText(int row)
{
    if (row < 0 || row >= m_nRows)
        return {};
    CacheEntry& entry = m_cache.at(row % kCachedRows);
    if (entry.row != row) {
        auto text = FetchRowText(row);
        if (!text)
            return {};
        entry = {row, std::move(*text)};
    }
    return entry.text;
}

// Answers the number of rows when all of them come before.
template <class Predicate>
int CJexColumnValues::FirstRowNot(const Predicate& isBefore)
{
    int low = 0;
    for (int high = m_nRows; low < high;) {
        const int middle = low + (high - low) / 2;
        if (isBefore(GetRowText(middle)))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Some databases sort without regard to case; others put all capitals first, which scatters the spellings of a word.
std::vector<int> CJexColumnValues::TextCandidates(CStringView prefix)
{
    std::vector<int> rows{FirstRowNot([&](const CString& text) { return CompareNoCase(text, prefix) < 0; })};
    const CString capitalised = ToUpper(prefix.substr(0, 1)) + ToLower(prefix.substr(1));
    for (const CString& spelling : {CString(prefix), ToUpper(prefix), capitalised, ToLower(prefix)})
        rows.push_back(FirstRowNot([&](const CString& text) { return text < spelling; }));
    return rows;
}

// The numbers that begin with 12 follow 12, 120, 1200 and so on.
std::vector<int> CJexColumnValues::NumberCandidates(CStringView prefix)
{
    std::vector<int> rows;
    for (CString start(prefix); std::ssize(rows) < kMostDigits && (rows.empty() || rows.back() < m_nRows);
         start += u'0') {
        const auto number = AsNumber(start);
        rows.push_back(FirstRowNot([&](const CString& text) { return AsNumber(text) < number; }));
    }
    return rows;
}

std::optional<int> CJexColumnValues::FindFirst(CStringView prefix)
{
    if (prefix.empty() || m_nRows == 0)
        return std::nullopt;
    const bool isNumeric = m_statement.GetColumn(0)->getData()->is_numeric();
    std::vector<int> rows = isNumeric ? NumberCandidates(prefix) : TextCandidates(prefix);
    std::sort(rows.begin(), rows.end());
    const auto first =
        std::find_if(rows.begin(), rows.end(), [&](int row) { return StartsWithNoCase(GetRowText(row), prefix); });
    return first == rows.end() ? std::nullopt : std::optional(*first);
}
