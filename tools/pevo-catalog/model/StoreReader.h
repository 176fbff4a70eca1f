#pragma once
// A built catalogue directory read straight into the model: the store's
// records, read whole through platform/qbase/files, go to the model as the
// queries read them, with no document in between.

#include <filesystem>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog {

// The catalogue in `directory` (authoring::ReadCatalogRecords: every item
// the queries show, places naming records as a dump of the directory would,
// "stores.category[3]"; property uses and values, which no command that
// reads a directory whole names by place, have none). Throws Failure (common/Failure.h) of kind Damaged,
// naming the directory and the store's reason, when a file is unreadable or
// damaged.
authoring::CatalogDef ReadCatalogDirectory(const std::filesystem::path& directory);

}  // namespace pevo::catalog
