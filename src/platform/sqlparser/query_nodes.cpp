/*
 * Answers questions about a parsed query by finding clause nodes by kind and reading their text or
 * children. Apart from the values given to the constructors, answers are worked out anew on each
 * call. An absent clause is a null child, which the helpers turn into an empty text, an empty list
 * or false. The static casts rest on the parser pairing each node kind with its class, so a change
 * to that pairing must be made here too.
 */
#include "platform/sqlparser/query_nodes.h"

#include "platform/sqlparser/functions.h"

#include <algorithm>

namespace {

CStringView TextOf(const CQorNode* pClause)
{
    return pClause ? pClause->Text() : CStringView();
}

// Item must be the class of every child of the clause, as the cast does not check it. The pointers
// are borrowed from the tree.
template <class Item>
std::vector<const Item*> ItemsOf(const CQorNode* pClause)
{
    std::vector<const Item*> items;
    if (pClause) {
        for (const auto& child : pClause->Children())
            items.push_back(static_cast<const Item*>(child.get()));
    }
    return items;
}

// Subqueries are left out: what they hold works on their own rows.
bool Contains(const CQorNode* pNode, bool (*test)(const CQorNode&))
{
    // The walk stops at the Subquery node itself, so in "a, (select max(b) from u)" the max is not
    // found.
    if (!pNode || pNode->Kind() == QorNodeKind::Subquery)
        return false;
    return test(*pNode) || std::any_of(pNode->Children().begin(), pNode->Children().end(),
                                       [test](const auto& child) { return Contains(child.get(), test); });
}

bool IsAggregate(const CQorNode& node)
{
    return IsSetFunction(node.Kind()) || node.Kind() == QorNodeKind::OtherAggregate;
}

bool IsWindowFunction(const CQorNode& node)
{
    return node.Kind() == QorNodeKind::WindowFunction;
}

bool ReturnsSet(const CQorNode& node)
{
    // The kind is tested first because the cast is valid only for a named node. The name goes
    // without its qualifiers, so s.f is looked up as f.
    return node.Kind() == QorNodeKind::Function &&
           IsSetReturningFunction(static_cast<const CQorNamedNode&>(node).Name().text);
}

} // namespace

CQorTableRef::CQorTableRef(std::vector<SqlName> names, SqlRange nameRange, std::optional<SqlName> alias)
    : CQorNodeOf(QorNodeKind::TableRef, std::move(names)), m_nameRange(nameRange), m_alias(std::move(alias))
{
}

SqlName CQorTableRef::Qualifier(std::size_t levelsUp) const
{
    // Counts back from the last name. With the names s and t, level 1 gives s, and level 2 lies
    // past the front and gives an empty name. The test also keeps the unsigned subtraction from
    // wrapping.
    return levelsUp < Names().size() ? Names()[Names().size() - 1 - levelsUp] : SqlName();
}

CQorDerivedColumn::CQorDerivedColumn(std::optional<SqlName> alias)
    : CQorNodeOf(QorNodeKind::DerivedColumn), m_alias(std::move(alias))
{
}

CQorSortItem::CQorSortItem(bool descending, bool plain)
    : CQorNodeOf(QorNodeKind::SortItem), m_descending(descending), m_plain(plain)
{
}

int CQorSortItem::ColumnNumber() const
{
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. Longer keys give 0, as do keys with anything but digits, such as "(2)" or "2 + 1".
    constexpr std::size_t kMaxDigits = 9;
    const CStringView digits = Key().Text();
    if (digits.size() > kMaxDigits || digits.find_first_not_of(u"0123456789") != CStringView::npos)
        return 0;
    int number = 0;
    // "12" gives 1, then 1 * 10 + 2 = 12.
    for (const char16_t digit : digits)
        number = number * 10 + (digit - u'0');
    return number;
}

CQorQuerySpec::CQorQuerySpec(bool distinct, bool fromIsOneTable)
    : CQorNodeOf(QorNodeKind::QuerySpec), m_distinct(distinct), m_fromIsOneTable(fromIsOneTable)
{
}

CStringView CQorQuerySpec::SelectListText() const
{
    return TextOf(Child(QorNodeKind::SelectList));
}

CStringView CQorQuerySpec::FromText() const
{
    return TextOf(Child(QorNodeKind::FromClause));
}

CStringView CQorQuerySpec::WhereText() const
{
    return TextOf(Child(QorNodeKind::WhereClause));
}

CStringView CQorQuerySpec::GroupByText() const
{
    return TextOf(Child(QorNodeKind::GroupByClause));
}

CStringView CQorQuerySpec::HavingText() const
{
    return TextOf(Child(QorNodeKind::HavingClause));
}

std::vector<const CQorDerivedColumn*> CQorQuerySpec::Columns() const
{
    return ItemsOf<CQorDerivedColumn>(Child(QorNodeKind::SelectList));
}

const CQorNode* CQorQuerySpec::WhereCondition() const
{
    const CQorNode* pClause = Child(QorNodeKind::WhereClause);
    return pClause ? pClause->Children().front().get() : nullptr;
}

const CQorTableRef* CQorQuerySpec::SingleTable() const
{
    // The flag guards both the cast and front(): other FROM clauses need not consist of table
    // references, and without a FROM there is no first item.
    return m_fromIsOneTable ? ItemsOf<CQorTableRef>(Child(QorNodeKind::FromClause)).front() : nullptr;
}

bool CQorQuerySpec::IsGrouped() const
{
    return Child(QorNodeKind::GroupByClause) != nullptr || Child(QorNodeKind::HavingClause) != nullptr;
}

bool CQorQuerySpec::HasAggregate() const
{
    return Contains(Child(QorNodeKind::SelectList), IsAggregate);
}

bool CQorQuerySpec::HasWindowFunction() const
{
    return Contains(Child(QorNodeKind::SelectList), IsWindowFunction);
}

bool CQorQuerySpec::HasSetReturningFunction() const
{
    return Contains(Child(QorNodeKind::SelectList), ReturnsSet);
}

bool CQorQuerySpec::KeepsRows() const
{
    // Window functions are not tested, since they compute a value per row and neither merge nor
    // drop rows. A set-returning function can give several rows, or none, for one.
    return !IsDistinct() && !IsGrouped() && !HasAggregate() && !HasSetReturningFunction();
}

const CQorQuerySpec* CQorCursorSpec::QuerySpec() const
{
    // Child() looks just one level down, so a SELECT beneath a WITH, a set operation or
    // parentheses is not found.
    return static_cast<const CQorQuerySpec*>(Child(QorNodeKind::QuerySpec));
}

CStringView CQorCursorSpec::OrderByText() const
{
    return TextOf(Child(QorNodeKind::OrderByClause));
}

std::vector<const CQorSortItem*> CQorCursorSpec::SortItems() const
{
    return ItemsOf<CQorSortItem>(Child(QorNodeKind::OrderByClause));
}

CStringView CQorCursorSpec::LimitText() const
{
    return TextOf(Child(QorNodeKind::LimitClause));
}

const CQorTableRef* CQorCursorSpec::UpdatableTable() const
{
    const CQorQuerySpec* pSelect = QuerySpec();
    // An aggregate may stand in ORDER BY alone, as in "select 1 from t order by count(*)", and
    // still make one group of all rows. KeepsRows() cannot see that, because the clause belongs to
    // this node and not to the QuerySpec.
    if (!pSelect || !pSelect->KeepsRows() || pSelect->HasWindowFunction() ||
        Contains(Child(QorNodeKind::OrderByClause), IsAggregate))
        return nullptr;
    return pSelect->SingleTable();
}
