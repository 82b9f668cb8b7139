#include "sqlsupport/filter_list.h"

bool QorFilterItem::Holds(const QorValue& columnValue) const
{
    if (!pValue)
        return false;
    if (QorIsNull(columnValue))
        return kind == kIsNull;

    const auto converted = QorConvert(columnValue, pValue->MapQorToColumnInfo().wType);
    const auto order = QorCompare(converted ? *converted : columnValue, pValue->Value());
    switch (kind) {
    case kGreater:
        return std::is_gt(order);
    case kGreaterOrEqual:
        return std::is_gteq(order);
    case kEqual:
        return std::is_eq(order);
    case kLess:
        return std::is_lt(order);
    case kLessOrEqual:
        return std::is_lteq(order);
    case kNotEqual:
        return std::is_neq(order);
    case kIsNull:
        break;
    }
    return false;
}
