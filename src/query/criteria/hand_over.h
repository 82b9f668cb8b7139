// What the Quick and Range tabs take of the criteria that another tab hands them, as rows of the Query Builder. A tab
// takes a condition only where it states one that selects the same rows; for any other it takes nothing.
#pragma once

#include "query/criteria/criteria.h"

#include <optional>
#include <span>

// The rows that go into a statement: those with a field and an operator.
std::vector<JexBuilderRow> CountingRows(std::span<const JexBuilderRow> rows);

// One row as it is, or a range from a value up to the same value as "=".
std::optional<JexQuickCriterion> QuickCriterionOf(std::span<const JexBuilderRow> rows);
// A row ">=", "<=" or "=" with a value, or a ">=" and a "<=" on one field joined by And.
std::optional<JexRangeCriterion> RangeCriterionOf(std::span<const JexBuilderRow> rows);

// The condition in one line, for the user:  qty >= 10 And qty <= 30
CString ConditionText(std::span<const JexBuilderRow> rows);
