#include "tools/pevo-catalog/model/StoreReader.h"

#include "platform/qbase/files/ReadStore.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/authoring/RecordParser.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog {

authoring::CatalogDef ReadCatalogDirectory(const std::filesystem::path& directory) {
  qbase::ReadBack store;
  if (const qbase::Status read = qbase::ReadStore(directory, schema::CatalogFiles(), store); !read.ok())
    throw Failure(read.kind() == qbase::StatusKind::Busy ? FailureKind::Busy : FailureKind::Damaged,
                  "cannot read " + PathText(directory) + ": " + read.message());
  return authoring::ReadCatalogRecords(store.content, nullptr, authoring::EntryPlaces::kLeftOut);
}

}  // namespace pevo::catalog
