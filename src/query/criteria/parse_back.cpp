/*
 * Rebuilds criteria from SQL by having the parser make nodes that report to CriteriaReader. Read
 * parses the statement, checks its shape, lets the production walk the condition and then reads
 * the shown and sort fields. The callbacks add rows in reading order and share m_showable, which
 * starts true and is never set back once something cannot be shown. The ParseBack functions then
 * narrow the result to what their tab can hold.
 */
#include "query/criteria/parse_back.h"

#include "query/criteria/operators.h"
#include "query/criteria/parentheses.h"
#include "query/criteria/production.h"
#include "query/criteria/value_formatter.h"

#include <algorithm>
#include <utility>

namespace {

std::optional<QorDecimal> NumberOf(CStringView literal)
{
    return QorDecimal::Parse(ToUtf8(literal));
}

// Whether the literal that a tab would write means the one that was stored. A date may have been stored as a text.
bool MeansTheSame(const CString& written, const CQorLiteral& stored)
{
    switch (stored.Type()) {
    case QorLiteralType::Number:
        // The first test is needed because two texts that are no numbers would both give an empty
        // optional, and those compare equal.
        return NumberOf(written) && NumberOf(written) == NumberOf(stored.DisplayText());
    case QorLiteralType::Null:
    case QorLiteralType::Boolean:
        return EqualsNoCase(written, stored.Text());
    case QorLiteralType::Binary:
    case QorLiteralType::Other:
        return written == stored.Text();
    default:
        // Only the part from the first quote on is compared, so a keyword in front of it, such as
        // DATE, plays no part. A written literal without a quote never matches a stored text or
        // date.
        const size_t quote = written.find(u'\'');
        return quote != CString::npos && written.substr(quote) == QorQuote(stored.DisplayText());
    }
}

// Reads a statement into Builder rows, of which the Quick and Range criteria are special cases.
class CriteriaReader : private CJexCriterionSink {
public:
    // The columns are held by reference and must outlive the reader. Rows, fields and the verdict
    // gather in members, so each statement needs a reader of its own.
    CriteriaReader(CStringView table, const CQorRow& columns) : m_table(table), m_columns(columns) {}

    std::optional<JexBuilderCriteria> Read(CStringView sql);

private:
    void AddCriterion(const CQorNode* pColumn, CStringView op, const CQorNode* pValue, JexCriterionKind kind) override;
    void OpenGroup() override { m_opening += kMatchedOpening; }
    void CloseGroup() override;
    void AddUnknown() override { m_showable = false; }

    bool IsPlainSelectOfTable(const CQorCursorSpec& query) const;
    void ReadShownFields(const CQorQuerySpec& select);
    void ReadSortFields(const CQorCursorSpec& query);
    CString FieldOf(const CQorNode& node, bool inCondition = false);
    CString TypedValue(const CString& field, const CQorNode& value, bool inList);
    CString TypedList(const CString& field, const CQorNode& list);

    CStringView m_table;
    const CQorRow& m_columns;
    JexBuilderCriteria m_criteria;
    CString m_opening; // waits for the next row
    bool m_showable = true;
};

std::optional<JexBuilderCriteria> CriteriaReader::Read(CStringView sql)
{
    const CJexProduction production(*this);
    CQorParser parser;
    parser.Init(sql);
    // Must come before CompileStatement, since only nodes that this production makes can report to
    // the reader.
    parser.SetProduction(&production);
    const std::unique_ptr<CQorNode> pTree = parser.CompileStatement();
    // The cast gives null both for a null tree and for a statement of another kind.
    const auto* pQuery = dynamic_cast<const CQorCursorSpec*>(pTree.get());
    if (!pQuery || !IsPlainSelectOfTable(*pQuery))
        return std::nullopt;
    // A statement without a condition is fine and leaves the rows empty.
    if (const CQorNode* pCondition = pQuery->QuerySpec()->WhereCondition())
        production.Report(*pCondition);
    ReadShownFields(*pQuery->QuerySpec());
    // Has to follow ReadShownFields: a sort item given as a number is looked up in the shown
    // fields.
    ReadSortFields(*pQuery);
    return m_showable ? std::optional(m_criteria) : std::nullopt;
}

bool CriteriaReader::IsPlainSelectOfTable(const CQorCursorSpec& query) const
{
    // The criteria have no place for a name of several parts, a row limit or a lock clause. A
    // statement with one of them is refused, because rebuilding it would lose that part.
    const CQorTableRef* pTable = query.UpdatableTable();
    return pTable && pTable->Names().size() == 1 && EqualsNoCase(pTable->Name().text, m_table) &&
           query.LimitText().empty() && !query.Child(QorNodeKind::LockClause);
}

void CriteriaReader::AddCriterion(const CQorNode* pColumn, CStringView op, const CQorNode* pValue,
                                  JexCriterionKind kind)
{
    // After a refusal rows may be missing. Without this return, a connector that follows an
    // unknown condition at the start would call back() on an empty list.
    if (!m_showable)
        return;
    if (kind == JexCriterionKind::And || kind == JexCriterionKind::Or) {
        // The connector is reported between its two sides, so the last row so far is the one that
        // it follows.
        m_criteria.rows.back().connector = kind == JexCriterionKind::And ? kConnectorAnd : kConnectorOr;
        return;
    }
    // The exchange hands all waiting parentheses to this row and empties m_opening, so the next
    // row does not get them again.
    JexBuilderRow row{std::exchange(m_opening, {}), FieldOf(*pColumn, true), FindOperatorText(op)};
    if (pValue)
        row.value =
            kind == JexCriterionKind::In ? TypedList(row.field, *pValue) : TypedValue(row.field, *pValue, false);
    m_criteria.rows.push_back(std::move(row));
}

void CriteriaReader::CloseGroup()
{
    // The group ends with the row added last. If its conditions were unknown there may be no row
    // at all, hence the test.
    if (m_showable)
        m_criteria.rows.back().closing += kMatchedClosing;
}

// Leaves the list empty for a lone "*".
void CriteriaReader::ReadShownFields(const CQorQuerySpec& select)
{
    if (select.SelectListText() == u"*")
        return;
    for (const CQorDerivedColumn* pColumn : select.Columns()) {
        m_criteria.shownFields.push_back(FieldOf(pColumn->Value()));
        // An alias would be lost in the list of fields, so it rules the statement out.
        m_showable = m_showable && !pColumn->Alias();
    }
}

void CriteriaReader::ReadSortFields(const CQorCursorSpec& query)
{
    const std::vector<CString>& shown = m_criteria.shownFields;
    const int resultColumns = shown.empty() ? m_columns.ColNum() : static_cast<int>(shown.size());
    for (const CQorSortItem* pItem : query.SortItems()) {
        // Column numbers in SQL start at 1: with a and b shown, ORDER BY 2 gives index 1 and so b.
        // A number beyond the result goes to FieldOf, which refuses it because it is not a column
        // reference.
        const int index = pItem->ColumnNumber() - 1;
        CString field;
        if (index < 0 || index >= resultColumns)
            field = FieldOf(pItem->Key());
        else
            field = shown.empty() ? m_columns[index].Name().Body() : shown[index];
        m_criteria.sortFields.push_back({field, pItem->IsDescending()});
        m_showable = m_showable && pItem->IsPlain();
    }
}

// The column's name as the table spells it.
CString CriteriaReader::FieldOf(const CQorNode& node, bool inCondition)
{
    // The kind is tested first because the static_cast relies on it. Expressions and unknown names
    // both end as a negative index.
    const int index = node.Kind() == QorNodeKind::ColumnRef
                          ? m_columns.findCol(CQorIdent(static_cast<const CQorNamedNode&>(node).Name().text))
                          : -1;
    // Columns that IsUsableColumn rules out are refused only in conditions; they may still be
    // shown or sorted by.
    if (index < 0 || (inCondition && !IsUsableColumn(m_columns, index))) {
        m_showable = false;
        return {};
    }
    return m_columns[index].Name().Body();
}

// The value as a person would type it; in quotes only where it would be misread without them.
CString CriteriaReader::TypedValue(const CString& field, const CQorNode& value, bool inList)
{
    if (const auto* pLiteral = dynamic_cast<const CQorLiteral*>(&value)) {
        CString shown;
        pLiteral->ToString(shown);
        // In a list a comma would split the item, an apostrophe could change where it ends, and an
        // empty item at the end would vanish. Such items start out quoted.
        const bool breaksList = inList && (shown.empty() || shown.find_first_of(u",'") != CString::npos);
        // Tries the plain form first and the quoted one second, and keeps the first that the tab's
        // own formatter turns back into the stored literal. So a,b stays plain as a single value
        // but is quoted in a list.
        for (const CString& typed : {breaksList ? QorQuote(shown) : AsTypedValue(shown), QorQuote(shown)}) {
            // A new formatter for each try, because a refusal of the plain form would otherwise
            // still count against the quoted one.
            CJexValueFormatter formatter(m_columns);
            if (MeansTheSame(formatter.FormatColumnValue(field, typed), *pLiteral) && formatter.AllAccepted())
                return typed;
        }
    }
    m_showable = false;
    return {};
}

CString CriteriaReader::TypedList(const CString& field, const CQorNode& list)
{
    // A subquery after In is not a value list and cannot be typed, so it is refused.
    m_showable = m_showable && list.Kind() == QorNodeKind::ValueList;
    std::vector<CString> items;
    for (const auto& pItem : list.Children())
        items.push_back(TypedValue(field, *pItem, true));
    return Join(items, u",");
}

// The conditions of a statement that selects whole rows in no order; none for any other.
std::vector<JexBuilderRow> ConditionsAlone(CStringView sql, CStringView table, const CQorRow& columns)
{
    const auto criteria = CriteriaReader(table, columns).Read(sql);
    // An empty result stands both for a refused statement and for one without conditions; the
    // Quick and Range callers answer nothing in either case.
    if (!criteria || !criteria->shownFields.empty() || !criteria->sortFields.empty())
        return {};
    return criteria->rows;
}

} // namespace

std::optional<JexQuickCriterion> ParseBackQuick(CStringView sql, CStringView table, const CQorRow& columns)
{
    const std::vector<JexBuilderRow> rows = ConditionsAlone(sql, table, columns);
    if (rows.size() != 1)
        return std::nullopt;
    return JexQuickCriterion{rows[0].field, rows[0].op, rows[0].value};
}

std::optional<JexRangeCriterion> ParseBackRange(CStringView sql, CStringView table, const CQorRow& columns)
{
    const std::vector<JexBuilderRow> rows = ConditionsAlone(sql, table, columns);
    if (rows.empty() || rows.size() > 2 || (rows.size() == 2 && rows.front().connector != kConnectorAnd))
        return std::nullopt;
    JexRangeCriterion range{rows.front().field};
    for (const JexBuilderRow& row : rows) {
        // Typed as nothing, an empty text would leave the range open at that end.
        const CString limit = IsOpenBound(row.value) ? QorQuote(row.value) : row.value;
        // The lower limit must be in the first row and the upper one in the last. A single row is
        // both first and last, so it may hold either and the other end stays open. Two rows that
        // start with "<=" are refused.
        if (&row == &rows.front() && OperatorWord(row.op) == u">=")
            range.from = limit;
        else if (&row == &rows.back() && OperatorWord(row.op) == u"<=")
            range.to = limit;
        else
            return std::nullopt;
        // Both limits have to be on one field; FieldOf has already given both names the table's
        // spelling, so a plain comparison will do.
        if (row.field != range.field)
            return std::nullopt;
    }
    return range;
}

std::optional<JexBuilderCriteria> ParseBackBuilder(CStringView sql, CStringView table, const CQorRow& columns)
{
    auto criteria = CriteriaReader(table, columns).Read(sql);
    if (!criteria)
        return std::nullopt;
    for (JexBuilderRow& row : criteria->rows) {
        const size_t fullest = std::max(row.opening.size(), row.closing.size());
        if (fullest > kMaxParenthesesPerCell)
            return std::nullopt;
        // The pair is added to both cells or to neither, which keeps the counts level: with 5
        // opening and 0 closing the row ends with 6 and 1, with 6 opening it stays as it is.
        if (fullest < kMaxParenthesesPerCell) {
            row.opening += kMatchedOpening;
            row.closing += kMatchedClosing;
        }
    }
    return criteria;
}

bool IsUsableColumn(const CQorRow& columns, int index)
{
    // The index must be a valid one; FieldOf tests for a negative index before it calls this.
    const EQorDataType type = columns[index].getData()->Type();
    return type != kQorNoType && type != kQorBit && type != kQorBitVarying && type != kQorBlob;
}
