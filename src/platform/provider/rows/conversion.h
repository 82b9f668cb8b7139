// Between the values that drivers give and take, and the types that columns declare.
#pragma once

#include "platform/provider/provider.h"

// Sets `value` to the stored value in the column's type; where it does not fit that, to the stored value itself. An
// approximate number that the driver gave as a text shows as that text, which is how the database prints it.
void ConvertForReading(const QorValue& stored, const DBCOLUMNINFO& column, QorValue& value);

// Turns `value` into the column's type, or says why it cannot go there whole.
DBSTATUS ConvertForWriting(const DBCOLUMNINFO& column, QorValue& value);
