// Qel, the engine: everything that a module calls. User-interface thread only.
//
//     records/  values that describe things: paths, templates, queries
//     sources/  data sources, their sessions and their lists of tables
//     links/    keys, links and selections of them
//     tables/   work on a table's rows: conditions, checks, export
//     system.h  the system object; upi.h  the operations on a drawing's templates, links and labels
//
// store/ and labels/ are the engine's own business.
#pragma once

#include "engine/links/link_selection.h"
#include "engine/links/link_system.h"
#include "engine/records/record_lists.h"
#include "engine/sources/database_system.h"
#include "engine/system.h"
#include "engine/tables/synch.h"
#include "engine/tables/table.h"
#include "engine/upi.h"
