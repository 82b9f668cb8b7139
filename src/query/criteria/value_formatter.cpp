/*
 * Turns typed text into SQL literals according to the type of the column. FormatOperand chooses
 * the form by the operator, and single values and list items alike end in FormatColumnValue, where
 * LiteralFor makes the attempt. Whatever fails goes through Refuse, which clears the verdict and
 * tells the handler, but a text still comes back so that the statement can be finished.
 */
#include "query/criteria/value_formatter.h"

#include "platform/sqlparser/tokenizer.h"
#include "query/criteria/operators.h"

namespace {

// The length of the quoted literal that the text starts with; 0 when there is none.
size_t LeadingLiteralLength(CStringView text)
{
    if (!text.starts_with(u'\''))
        return 0;
    const SqlToken token = SqlTokenizer(text).Next();
    return token.kind == SqlTokenKind::String ? token.text.size() : 0;
}

bool IsQuotedLiteral(CStringView text)
{
    // The literal has to fill the whole text: 'a' b starts with one but is not one.
    return !text.empty() && LeadingLiteralLength(text) == text.size();
}

std::optional<CString> LiteralFor(const CQorData& type, const CString& typed)
{
    // Comes first so that a text already in quotes is not quoted a second time.
    if (type.is_character() && IsQuotedLiteral(typed))
        return typed;
    // The attempt is made on a duplicate because storing would overwrite the column's own data.
    const std::unique_ptr<CQorData> pValue = type.duplicate();
    if (pValue->storeValue(typed))
        return pValue->SQLLiteral();
    if (type.is_character())
        return QorQuote(typed); // a pattern or a bound may well be longer than the column
    // Reached only when the type could not store the text. Blank text and the word null then share
    // one literal, which FormatOperand compares against.
    if (const CString word = Trim(typed); word.empty() || EqualsNoCase(word, u"null"))
        return QorValueLiteral({});
    return std::nullopt;
}

// An apostrophe protects commas only where it opens an item, so that O'Brien needs no quotes.
std::vector<CString> SplitTypedList(CStringView list)
{
    std::vector<CString> items;
    for (;;) {
        while (!list.empty() && IsSpace(list.front()))
            list.remove_prefix(1);
        // A comma at the end adds no item, so "1,2," gives two; "1,,2" gives three, the middle one
        // empty.
        if (list.empty())
            return items;
        // The search starts behind a leading literal: for 'a,b',c it begins at 5, which gives
        // 'a,b' and c.
        const size_t comma = list.find(u',', LeadingLiteralLength(list));
        items.push_back(TrimRight(list.substr(0, comma)));
        list.remove_prefix(comma == CStringView::npos ? list.size() : comma + 1);
    }
}

} // namespace

CJexValueFormatter::CJexValueFormatter(const CQorRow& columns, RefusalHandler onRefused)
    : m_columns(columns), m_onRefused(std::move(onRefused))
{
}

CString CJexValueFormatter::FormatColumnValue(const CString& column, const CString& typed)
{
    const int index = m_columns.findCol(CQorIdent(column));
    // An unknown column is not refused for that reason; its text is tried on a variant instead.
    const auto literal = index < 0 ? LiteralFor(CQorVariant(), typed) : LiteralFor(*m_columns[index].getData(), typed);
    if (literal)
        return *literal;
    Refuse(column, typed, JexRefusal::WrongType);
    return QorQuote(typed);
}

void CJexValueFormatter::Refuse(const CString& column, const CString& typed, JexRefusal why)
{
    // Nothing here sets this back to true, so a formatter's verdict covers all that it has ever
    // formatted.
    m_allAccepted = false;
    if (m_onRefused)
        m_onRefused(column, typed, why);
}

CString CJexValueFormatter::FormatInList(const CString& column, CStringView typed)
{
    std::vector<CString> items = SplitTypedList(typed);
    for (CString& item : items)
        item = FormatColumnValue(column, item);
    return Join(items, u",");
}

CString CJexValueFormatter::FormatOperand(const CString& column, CStringView op, const CString& typed)
{
    if (OperatorTakesList(op))
        return u"(" + FormatInList(column, typed) + u")";
    if (!OperatorTakesValue(op))
        return {};
    CString literal = FormatColumnValue(column, typed);
    // Both tests are needed: a column that can store blank text gives another literal and is
    // accepted, and the typed word null is not blank and so is no missing value.
    if (Trim(typed).empty() && literal == QorValueLiteral({})) {
        Refuse(column, typed, JexRefusal::Missing);
        return QorQuote(typed);
    }
    return literal;
}

CString AsTypedValue(const CString& value)
{
    // Without quotes, a value that itself looks like a literal would be taken as SQL, and spaces
    // at its ends could be trimmed off.
    return IsQuotedLiteral(value) || Trim(value) != value ? QorQuote(value) : value;
}

CString AppendToTypedList(CStringView typed, CStringView items)
{
    CString list = Trim(typed);
    // Adding 3 to "1,2" or to "1,2," gives "1,2,3" both times. The items go in unchanged, so one
    // that contains a comma must already be quoted.
    if (!list.empty() && !list.ends_with(u','))
        list += u',';
    return list += items;
}
