#pragma once
// A generated catalogue as store records, ready for qbase::PublishCatalog.

#include "bench/queries/CatalogModel.h"
#include "platform/qbase/writer/CatalogWriter.h"

namespace pevo::bench {

qbase::CatalogContent ToStoreContent(const CatalogModel& model);

}  // namespace pevo::bench
