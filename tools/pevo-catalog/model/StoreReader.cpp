/*
 * Reads a store directory whole and turns its records into the authoring model, throwing the
 * failure that StoreReadFailure builds when the read does not succeed. The overload for a path
 * only opens the directory for the other.
 */
#include "tools/pevo-catalog/model/StoreReader.h"

#include <utility>

#include "platform/qbase/files/ReadStore.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/authoring/RecordParser.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog {

authoring::CatalogDef ReadCatalogDirectory(const std::filesystem::path& directory) {
  return ReadCatalogDirectory(qbase::StoreDirectory(directory));
}

authoring::CatalogDef ReadCatalogDirectory(const qbase::StoreDirectory& directory) {
  qbase::ReadBack store;
  if (const qbase::Status read = qbase::ReadStore(directory, schema::CatalogFiles(), store); !read.ok())
    throw StoreReadFailure(directory.path(), read);
  return authoring::ReadCatalogRecords(store.content, nullptr, authoring::EntryPlaces::kLeftOut);
}

Failure StoreReadFailure(const std::filesystem::path& directory, const qbase::Status& status, std::string advice) {
  // Each kind but Busy becomes Damaged, so a missing directory has to be told apart before the
  // read, as LoadCatalogDirectory does.
  return Failure(status.kind() == qbase::StatusKind::Busy ? FailureKind::Busy : FailureKind::Damaged,
                 "cannot read " + PathText(directory) + ": " + status.message(), std::move(advice));
}

}  // namespace pevo::catalog
