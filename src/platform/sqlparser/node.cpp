/*
 * Copies parse trees, writes them back as text, and works out the type and shown value of
 * literals. Nodes hold offsets into one shared statement instead of text of their own, so a copy
 * shares the statement and duplicates just the nodes. Attach() must run before a node's text is
 * read, since until then there is no statement to cut it from.
 */
#include "platform/sqlparser/node.h"

#include <algorithm>

CQorNode::CQorNode(const CQorNode& other)
    : m_kind(other.m_kind), m_height(other.m_height), m_pSource(other.m_pSource), m_range(other.m_range)
{
    m_children.reserve(other.m_children.size());
    // The virtual call keeps the class of each child; copying it as a plain CQorNode would cut off
    // what subclasses add.
    for (const auto& child : other.m_children)
        m_children.push_back(child->Duplicate());
}

std::unique_ptr<CQorNode> CQorNode::Duplicate() const
{
    return std::make_unique<CQorNode>(*this);
}

void CQorNode::ToString(CString& out) const
{
    // Text between children, such as operators, comes from the statement. In "a > 1" the children
    // write "a" and "1", and the gap between them gives " > ".
    std::size_t written = m_range.begin;
    for (const auto& child : m_children) {
        out += SqlRange{written, child->m_range.begin}.In(*m_pSource);
        child->ToString(out);
        written = child->m_range.end;
    }
    out += SqlRange{written, m_range.end}.In(*m_pSource);
}

const CQorNode* CQorNode::Child(QorNodeKind kind) const
{
    const auto found =
        std::find_if(m_children.begin(), m_children.end(), [kind](const auto& child) { return child->Kind() == kind; });
    return found == m_children.end() ? nullptr : found->get();
}

const CQorNode& CQorNode::WithoutParentheses() const
{
    return m_kind == QorNodeKind::Parenthesized ? m_children.front()->WithoutParentheses() : *this;
}

void CQorNode::Attach(std::shared_ptr<const CString> pSource, SqlRange range, List children)
{
    m_pSource = std::move(pSource);
    m_range = range;
    m_children = std::move(children);
    // Children must be attached before their parent, as their heights are read here. A leaf stays
    // at 1; a node over children of heights 1 and 3 gets 4.
    for (const auto& child : m_children)
        m_height = std::max(m_height, child->m_height + 1);
}

QorLiteralType CQorLiteral::Type() const
{
    const SqlToken first = SqlTokenizer(Text()).Next();
    if (first.kind == SqlTokenKind::String)
        return QorLiteralType::String;
    if (first.kind == SqlTokenKind::Binary)
        return QorLiteralType::Binary;
    // Whatever opens with neither a string, a binary nor a word counts as a number, so a leading
    // sign needs no case of its own.
    if (first.kind != SqlTokenKind::Word)
        return QorLiteralType::Number;

    static constexpr std::pair<CStringView, QorLiteralType> kKeywords[] = {
        {u"NULL", QorLiteralType::Null}, {u"TRUE", QorLiteralType::Boolean}, {u"FALSE", QorLiteralType::Boolean},
        {u"DATE", QorLiteralType::Date}, {u"TIME", QorLiteralType::Time},    {u"TIMESTAMP", QorLiteralType::Timestamp}};
    for (const auto& [keyword, type] : kKeywords) {
        if (first.Is(keyword))
            return type;
    }
    return QorLiteralType::Other;
}

CString CQorLiteral::DisplayText() const
{
    CString text;
    for (const SqlToken& token : TokenizeSql(Text())) {
        // A string replaces what was gathered before it, so TIME '10:30' shows as 10:30. Without
        // one the tokens are joined with no space: "- 5" becomes "-5".
        if (token.kind == SqlTokenKind::String)
            return token.Value();
        text += token.text;
    }
    return text;
}
