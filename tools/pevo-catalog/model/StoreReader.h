#pragma once
// A built catalogue directory read straight into the model: the store's
// records, read whole through platform/qbase/files, go to the model as the
// queries read them, with no document in between.

#include <filesystem>
#include <string>

#include "platform/qbase/Status.h"
#include "platform/qbase/files/StoreDirectory.h"
#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/common/Failure.h"

namespace pevo::catalog {

// The catalogue in `directory` (authoring::ReadCatalogRecords: every item
// the queries show, places naming records as a dump of the directory would,
// "stores.category[3]"; property uses and values, which no command that
// reads a directory whole names by place, have none). Throws
// StoreReadFailure's failure when the store cannot be read.
authoring::CatalogDef ReadCatalogDirectory(const std::filesystem::path& directory);
// The same from a directory opened once, which a command that reads the
// store again (its heads, for one) reads through too.
authoring::CatalogDef ReadCatalogDirectory(const qbase::StoreDirectory& directory);

// The failure of reading the store in `directory` whole, from the store's
// `status`: Busy when publishes kept replacing it, else Damaged (a file
// unreadable or damaged); "cannot read DIR: REASON", with `advice`.
Failure StoreReadFailure(const std::filesystem::path& directory, const qbase::Status& status,
                         std::string advice = {});

}  // namespace pevo::catalog
