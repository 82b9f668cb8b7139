/*
 * Keeps a scrollable cursor open on the sorted, distinct values of a column and gives out single
 * rows by number. Display and search both go through GetRowText, which looks in a window of 100
 * cached rows and otherwise fetches from the cursor. A search relies on the ORDER BY of the query:
 * it halves the range of rows to find a few candidates, then takes the first that fits. Until Open
 * has succeeded the row count is 0 and GetRowText returns empty text.
 */
#include "shell/controls/column_values.h"

#include "platform/base/format.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <utility>

namespace {

constexpr CStringView kValuesQuery = u"SELECT DISTINCT %s FROM %s WHERE %s IS NOT NULL ORDER BY %s";
constexpr CStringView kCursorName = u"ColumnBrowser";
constexpr size_t kMostDigits = 19;

std::optional<QorDecimal> AsNumber(CStringView text)
{
    return QorDecimal::Parse(ToUtf8(text));
}

} // namespace

CJexColumnValues::CJexColumnValues()
    : m_pStm(std::make_unique<CQorExecStm>()), m_pCsr(std::make_unique<CQorCsr>()),
      m_pCache(std::make_unique<CacheEntry[]>(kCachedRows))
{
}

CJexColumnValues::~CJexColumnValues() = default;

CJexColumnValues::OpenResult CJexColumnValues::Open(CQorSession* session, CStringView column, CStringView table)
{
    const QorQuietScope quiet;
    if (!m_pStm->Prepare(session, Format(kValuesQuery, column, table, column, column)) ||
        !m_pCsr->Declare(m_pStm.get(), CQorIdent(kCursorName), {.scroll = true}) || !m_pCsr->Open())
        return OpenResult::Failed;
    // The list and the binary search both need the count, so a cursor that cannot tell it counts
    // as failed. The statement is prepared by then, which makes FailedObject answer with the
    // cursor.
    const auto rows = m_pCsr->GetRowCount();
    if (!rows)
        return OpenResult::Failed;
    m_nRows = static_cast<int>(std::min<std::int64_t>(*rows, INT_MAX));
    return m_nRows > 0 && m_pStm->HasResultColumns() ? OpenResult::Opened : OpenResult::Empty;
}

const CQorSQLObject& CJexColumnValues::FailedObject() const
{
    return m_pStm->IsPrepared() ? static_cast<const CQorSQLObject&>(*m_pCsr) : *m_pStm;
}

std::optional<CString> CJexColumnValues::FetchRowText(int row)
{
    const QorQuietScope quiet;
    CQorChar value(kQorUnboundedLength, true);
    ++m_nFetched;
    // Rows count from 0 here but from 1 in the cursor, so row 0 is fetched as 1.
    if (!m_pCsr->FetchAbsolute(row + 1) || !m_pCsr->GetValue(0, value))
        return std::nullopt;
    return value.Text();
}

CString CJexColumnValues::GetRowText(int row, bool fCache)
{
    if (row < 0 || row >= m_nRows)
        return {};
    const bool inWindow = row >= m_nCacheFirst && row < m_nCacheEnd;
    if (inWindow && m_pCache[row - m_nCacheFirst].filled)
        return m_pCache[row - m_nCacheFirst].text;
    // Fetching comes before MoveCache, so a row that cannot be read leaves the window as it was. A
    // row inside the window is stored even when fCache is false.
    auto text = FetchRowText(row);
    if (!text)
        return {};
    if (!inWindow && !fCache)
        return *text;
    if (!inWindow)
        MoveCache(row);
    m_pCache[row - m_nCacheFirst] = {true, *text};
    return *text;
}

// Near the top the window moves only as far as row 0.
void CJexColumnValues::MoveCache(int row)
{
    // With the window on rows 100 to 199, row 60 moves it to 50 to 149 and row 249 to 150 to 249,
    // while row 250 is too far off and starts a new one at 250. The distance must stay below the
    // size of the shift, or the row would still lie outside and GetRowText would index past the
    // array.
    if (row < m_nCacheFirst && m_nCacheFirst - row < kHalf)
        ShiftCache(-std::min(kHalf, m_nCacheFirst));
    else if (row >= m_nCacheEnd && row - m_nCacheEnd < kHalf)
        ShiftCache(kHalf);
    else {
        std::fill_n(m_pCache.get(), kCachedRows, CacheEntry());
        m_nCacheFirst = row;
        m_nCacheEnd = row + kCachedRows;
    }
}

// The entries that stay in the window keep their rows.
void CJexColumnValues::ShiftCache(int rows)
{
    CacheEntry* const first = m_pCache.get();
    CacheEntry* const end = first + kCachedRows;
    if (rows > 0) {
        std::move(first + rows, end, first);
        // The entries left behind must be emptied, or GetRowText would take their old texts for
        // those of the new rows.
        std::fill(end - rows, end, CacheEntry());
    } else {
        // rows is negative here. Source and target overlap, and moving from the back keeps entries
        // from being overwritten before they have moved.
        std::move_backward(first, end + rows, end);
        std::fill(first, first - rows, CacheEntry());
    }
    m_nCacheFirst += rows;
    m_nCacheEnd += rows;
}

// Answers the number of rows when all of them come before.
template <class Predicate>
int CJexColumnValues::FirstRowNot(const Predicate& isBefore)
{
    // isBefore must hold for a first stretch of rows and fail for the rest. A million rows take
    // about 20 probes, none of which moves the cache window.
    int low = 0;
    for (int high = m_nRows; low < high;) {
        const int middle = low + (high - low) / 2;
        if (isBefore(GetRowText(middle, false)))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Some databases sort without regard to case. Others put all capitals first, which scatters the spellings of a word:
// for those, the spellings that occur are followed letter by letter.
std::vector<int> CJexColumnValues::TextCandidates(CStringView prefix)
{
    // Maps each spelling found so far to its first row. With the rows Aa, Zb, ab and the prefix
    // ab, the first letter leaves A at row 0 and a at row 2; of the four spellings tried next, ab
    // alone occurs, at row 2.
    std::map<CString, int> firstRows{{{}, 0}};
    for (size_t index = 0; index < prefix.size(); ++index) {
        const CStringView letter = prefix.substr(index, 1);
        for (const auto& start : std::exchange(firstRows, {})) {
            for (const CString& spelling : std::set{start.first + ToUpper(letter), start.first + ToLower(letter)}) {
                const int row = FirstRowNot([&](const CString& text) { return text < spelling; });
                if (GetRowText(row, false).starts_with(spelling))
                    firstRows.emplace(spelling, row);
            }
        }
    }
    // This candidate serves databases that ignore case. Under the other order it may miss, as a
    // plain halving does on mixed capitals, and FindFirst then drops it.
    std::vector<int> rows{FirstRowNot([&](const CString& text) { return CompareNoCase(text, prefix) < 0; })};
    for (const auto& spelling : firstRows)
        rows.push_back(spelling.second);
    return rows;
}

// The numbers that begin with 12 start at 12, 120, 1200 and so on; those that begin with -12 at -12.99, -129.99 ...
std::vector<int> CJexColumnValues::NumberCandidates(CStringView prefix)
{
    const bool isNegative = prefix.starts_with(u'-');
    const bool hasPoint = prefix.find(u'.') != CStringView::npos;
    const char16_t filler = isNegative ? u'9' : u'0';
    std::vector<int> rows{0};
    // After a point more digits merely refine the fraction, so one start is enough. Otherwise up
    // to 18 further digits are tried before the point.
    for (size_t digits = 0; digits < (hasPoint ? 1 : kMostDigits); ++digits) {
        const auto lowest = AsNumber(CString(prefix) + CString(digits, filler) + (hasPoint ? u"" : u".") +
                                     CString(kMostDigits, filler));
        // If the prefix does not parse, lowest is empty, nothing compares less than that, and the
        // search ends at row 0.
        rows.push_back(FirstRowNot([&](const CString& text) { return AsNumber(text) < lowest; }));
    }
    return rows;
}

std::optional<int> CJexColumnValues::FindFirst(CStringView prefix)
{
    if (prefix.empty() || m_nRows == 0)
        return std::nullopt;
    const bool isNumeric = m_pStm->GetColumn(0)->getData()->is_numeric();
    std::vector<int> rows = isNumeric ? NumberCandidates(prefix) : TextCandidates(prefix);
    // Sorting makes the earliest fitting row win. With -130, -125, -12 and the prefix -12, the
    // candidates include rows 0, 1 and 2; row 0 does not fit, so row 1 is the answer. A candidate
    // equal to m_nRows reads as empty text and never fits.
    std::sort(rows.begin(), rows.end());
    const auto first = std::find_if(rows.begin(), rows.end(),
                                    [&](int row) { return StartsWithNoCase(GetRowText(row, false), prefix); });
    if (first == rows.end())
        return std::nullopt;
    GetRowText(*first); // the list goes there
    return *first;
}
