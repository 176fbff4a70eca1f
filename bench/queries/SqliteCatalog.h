#pragma once
// The same catalogue as an SQLite database, with the indexes that a careful
// user would create for these questions: every id a primary key, the mapping
// records indexed by object, mapped name and standard code, disciplines by
// code. `seq` columns keep the store's record order.

#include <string>

#include "bench/queries/CatalogModel.h"

namespace pevo::bench {

// Writes the database at path, replacing any file there.
void WriteSqliteCatalog(const std::string& path, const CatalogModel& model);

}  // namespace pevo::bench
