/*
 * Supplies condition nodes whose ToString tells a sink what they are, and the factory functions
 * through which the parser gets them. ReportCondition handles one level: it strips parentheses,
 * frames groups and calls the node's ToString. Connectors call ReportCondition again for each
 * side, so the whole condition is walked from left to right. Comparisons and null tests end the
 * walk, and literals still write text, which the receiver of a value can ask for.
 */
#include "query/criteria/production.h"

#include "query/criteria/operators.h"

namespace {

// The second base of every node that reports.
class Reporter {
public:
    explicit Reporter(CJexCriterionSink& sink) : m_sink(sink) {}
    virtual ~Reporter() = default;

protected:
    CJexCriterionSink& m_sink;
};

// The report that every node shares. pLeft is the column, pRight the value; a connector has neither.
void RecordParsedCriterion(const CQorNode* pLeft, const CQorNode* pRight, CJexCriterionSink& sink, CStringView op,
                           JexCriterionKind kind)
{
    sink.AddCriterion(pLeft, op, pRight, kind);
}

void ReportCondition(const CQorNode& condition, CJexCriterionSink& sink)
{
    const CQorNode& inner = condition.WithoutParentheses();
    // Looks across from the parser's class to the second base. A node of a kind that the
    // production does not replace has no such base and is reported as unknown.
    if (!dynamic_cast<const Reporter*>(&inner)) {
        sink.AddUnknown();
        return;
    }
    // Parentheses count only around a connector: (a = 1 Or b = 2) is a group, while ((a = 1)) is
    // reported as the bare comparison.
    const bool isGroup = &inner != &condition && (inner.Kind() == QorNodeKind::And || inner.Kind() == QorNodeKind::Or);
    if (isGroup)
        sink.OpenGroup();
    // ToString is called for its reports; the reporting nodes leave this text untouched.
    CString unused;
    inner.ToString(unused);
    if (isGroup)
        sink.CloseGroup();
}

// And and Or differ only in base and kind. Left and Right need this-> because the base depends on
// a template parameter.
template <class Base, JexCriterionKind kKind>
class CQBConnector : public CQorNodeOf<CQBConnector<Base, kKind>, Base>, public Reporter {
public:
    using Reporter::Reporter;

    void ToString(CString& /*out*/) const override
    {
        ReportCondition(this->Left(), m_sink);
        // The connector has to be reported between the sides, since the receiver attaches it to
        // the row that came last.
        RecordParsedCriterion(nullptr, nullptr, m_sink, {}, kKind);
        ReportCondition(this->Right(), m_sink);
    }
};

template <class Base, JexCriterionKind kKind = JexCriterionKind::Comparison>
class CQBComparison : public CQorNodeOf<CQBComparison<Base, kKind>, Base>, public Reporter {
public:
    CQBComparison(CJexCriterionSink& sink, CStringView op) : Reporter(sink), m_op(op) {}

    void ToString(CString& /*out*/) const override
    {
        RecordParsedCriterion(&this->Left(), &this->Right(), m_sink, m_op, kKind);
    }

private:
    // A view, so the word must outlive the node; the Make functions pass string literals and
    // constants.
    CStringView m_op;
};

using CQBAnd = CQBConnector<CQorAnd, JexCriterionKind::And>;
using CQBOr = CQBConnector<CQorOr, JexCriterionKind::Or>;
using CQBGtr = CQBComparison<CQorGtr>;
using CQBGeq = CQBComparison<CQorGeq>;
using CQBEq = CQBComparison<CQorEq>;
using CQBLeq = CQBComparison<CQorLeq>;
using CQBLss = CQBComparison<CQorLss>;
using CQBNeq = CQBComparison<CQorNeq>;
using CQBLike = CQBComparison<CQorLike>;
using CQBIn = CQBComparison<CQorIn, JexCriterionKind::In>;

class CQBIsNull : public CQorNodeOf<CQBIsNull, CQorIsNull>, public Reporter {
public:
    using Reporter::Reporter;

    void ToString(CString& /*out*/) const override
    {
        RecordParsedCriterion(&Operand(), nullptr, m_sink, kOperatorIsNull, JexCriterionKind::Comparison);
    }
};

// The only negation that the tabs have is that of the null test.
class CQBNot : public CQorNodeOf<CQBNot, CQorNot>, public Reporter {
public:
    using Reporter::Reporter;

    void ToString(CString& /*out*/) const override
    {
        // Looks through parentheses, so Not (qty Is Null) becomes qty Is Not Null. The null test's
        // own ToString is not called, as it would report Is Null as well.
        if (const auto* pNullTest = dynamic_cast<const CQorIsNull*>(&Operand().WithoutParentheses()))
            RecordParsedCriterion(&pNullTest->Operand(), nullptr, m_sink, kOperatorIsNotNull,
                                  JexCriterionKind::IsNotNull);
        else
            m_sink.AddUnknown();
    }
};

// Has no Reporter base, so a literal that stands alone as a condition is reported as unknown.
class CQBLiteral : public CQorNodeOf<CQBLiteral, CQorLiteral> {
public:
    // Appends the plain value instead of its SQL form, which lets a value be shown as typed text.
    void ToString(CString& out) const override { out += DisplayText(); }
};

} // namespace

// The parser sees only its own base type; the node made here carries a reference to the sink along
// with it.
std::unique_ptr<CQorAnd> CJexProduction::MakeAnd() const
{
    return std::make_unique<CQBAnd>(m_sink);
}

std::unique_ptr<CQorOr> CJexProduction::MakeOr() const
{
    return std::make_unique<CQBOr>(m_sink);
}

std::unique_ptr<CQorNot> CJexProduction::MakeNot() const
{
    return std::make_unique<CQBNot>(m_sink);
}

// The word passed by this and the other comparisons must be one from OperatorList, because
// FindOperatorText turns an unknown word into "=".
std::unique_ptr<CQorGtr> CJexProduction::MakeGtr() const
{
    return std::make_unique<CQBGtr>(m_sink, u">");
}

std::unique_ptr<CQorGeq> CJexProduction::MakeGeq() const
{
    return std::make_unique<CQBGeq>(m_sink, u">=");
}

std::unique_ptr<CQorEq> CJexProduction::MakeEq() const
{
    return std::make_unique<CQBEq>(m_sink, u"=");
}

std::unique_ptr<CQorLeq> CJexProduction::MakeLeq() const
{
    return std::make_unique<CQBLeq>(m_sink, u"<=");
}

std::unique_ptr<CQorLss> CJexProduction::MakeLss() const
{
    return std::make_unique<CQBLss>(m_sink, u"<");
}

std::unique_ptr<CQorNeq> CJexProduction::MakeNeq() const
{
    return std::make_unique<CQBNeq>(m_sink, u"<>");
}

std::unique_ptr<CQorLike> CJexProduction::MakeLike() const
{
    return std::make_unique<CQBLike>(m_sink, kOperatorLike);
}

std::unique_ptr<CQorIn> CJexProduction::MakeIn() const
{
    return std::make_unique<CQBIn>(m_sink, kOperatorIn);
}

std::unique_ptr<CQorIsNull> CJexProduction::MakeIsNull() const
{
    return std::make_unique<CQBIsNull>(m_sink);
}

std::unique_ptr<CQorLiteral> CJexProduction::MakeLiteral() const
{
    return std::make_unique<CQBLiteral>();
}

// Starts the walk at the topmost condition. Parentheses around the whole condition are treated
// like those further in, so they too open a group if a connector is inside.
void CJexProduction::Report(const CQorNode& condition) const
{
    ReportCondition(condition, m_sink);
}
