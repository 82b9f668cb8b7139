#include "sqlsupport/filter_list.h"

bool QorFilterItem::Holds(const QorValue& columnValue) const
{
    if (!pValue)
        return false;
    if (QorIsNull(columnValue))
        return kind == kIsNull;

    // The column's value is read into the comparison's type where it fits, and compared as it is where not.
    std::unique_ptr<CQorData> pRead = pValue->duplicate();
    if (!pRead->storeValue(columnValue)) {
        pRead = std::make_unique<CQorVariant>();
        pRead->storeValue(columnValue);
    }
    const CQorData& read = *pRead;
    switch (kind) {
    case kGreater:
        return read.isGreaterThan(*pValue);
    case kGreaterOrEqual:
        return read.isGreaterThan(*pValue) || read.isEqualTo(*pValue);
    case kEqual:
        return read.isEqualTo(*pValue);
    case kLess:
        return pValue->isGreaterThan(read);
    case kLessOrEqual:
        return pValue->isGreaterThan(read) || pValue->isEqualTo(read);
    case kNotEqual:
        return !read.isEqualTo(*pValue);
    case kIsNull:
        break;
    }
    return false;
}
