// Makes the parser build conditions from nodes that report what they are when ToString walks them.
#pragma once

#include "platform/sqlparser/parser.h"

enum class JexCriterionKind { Comparison = 0, IsNotNull = 1, And = 2, Or = 3, In = 4 };

// Hears of a condition piece by piece, in reading order.
class CJexCriterionSink {
public:
    virtual ~CJexCriterionSink() = default;

    // op is an operator word. pValue is null for the two null tests; connectors have only their kind.
    virtual void AddCriterion(const CQorNode* pColumn, CStringView op, const CQorNode* pValue,
                              JexCriterionKind kind) = 0;
    // Parentheses around several conditions.
    virtual void OpenGroup() = 0;
    virtual void CloseGroup() = 0;
    // A condition of a kind that no tab has.
    virtual void AddUnknown() = 0;
};

// The sink must outlive the trees that are made with the production.
class CJexProduction : public CQorProduction {
public:
    explicit CJexProduction(CJexCriterionSink& sink) : m_sink(sink) {}

    std::unique_ptr<CQorAnd> MakeAnd() const override;
    std::unique_ptr<CQorOr> MakeOr() const override;
    std::unique_ptr<CQorNot> MakeNot() const override;
    std::unique_ptr<CQorGtr> MakeGtr() const override;
    std::unique_ptr<CQorGeq> MakeGeq() const override;
    std::unique_ptr<CQorEq> MakeEq() const override;
    std::unique_ptr<CQorLeq> MakeLeq() const override;
    std::unique_ptr<CQorLss> MakeLss() const override;
    std::unique_ptr<CQorNeq> MakeNeq() const override;
    std::unique_ptr<CQorLike> MakeLike() const override;
    std::unique_ptr<CQorIn> MakeIn() const override;
    std::unique_ptr<CQorIsNull> MakeIsNull() const override;
    std::unique_ptr<CQorLiteral> MakeLiteral() const override;

    // Walks a condition of a tree that was made with this production.
    void Report(const CQorNode& condition) const;

private:
    CJexCriterionSink& m_sink;
};
