#pragma once

#include "platform/provider/rows/keyset.h"

// A rowset that can only be read.
std::shared_ptr<IRowset> MakeRowset(std::vector<DBCOLUMNINFO> columns, std::unique_ptr<RowSource> source);

// One that answers IRowsetChange as well.
std::shared_ptr<IRowset> MakeChangeableRowset(std::unique_ptr<Keyset> keyset);
