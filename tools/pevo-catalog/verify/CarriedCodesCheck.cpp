#include "tools/pevo-catalog/verify/CarriedCodesCheck.h"

#include <string>

#include "platform/qbase/files/ReadStore.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/model/StoreReader.h"
#include "tools/pevo-catalog/recordsource/CarriedCodeDerivation.h"

namespace pevo::catalog {

std::vector<std::string> CarriedCodeProblems(const std::filesystem::path& directory) {
  qbase::ReadBack catalog;
  if (qbase::Status read = qbase::ReadStore(directory, schema::CatalogFiles(), catalog); !read.ok())
    throw StoreReadFailure(directory, read);
  std::vector<std::string> problems = CarriedCodeDisagreements(catalog.content);
  for (std::string& problem : problems) problem = std::string(schema::kPropertyFile) + ": " + problem;
  return problems;
}

}  // namespace pevo::catalog
