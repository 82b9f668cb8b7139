// Reads what a CREATE TABLE statement says about a column.
#pragma once

#include "platform/provider/drivers/driver.h"

// Sets type, size, precision and scale from a declaration such as VARCHAR(20). False for a type it does not know.
bool ApplyDeclaredType(CStringView declaration, DBCOLUMNINFO& column);

// Sets a type of no declared size.
void ApplyType(DBTYPE type, DBCOLUMNINFO& column);

// A constant becomes the column's default value; any other expression makes the column automatic.
void ApplyDefault(CStringView expression, TableColumn& column);
