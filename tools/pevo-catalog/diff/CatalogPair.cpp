#include "tools/pevo-catalog/diff/CatalogPair.h"

#include <future>

namespace pevo::catalog {

CatalogPair LoadCatalogPair(const std::string& old, const std::string& now, std::istream& in) {
  // The future waits for its thread when it is destroyed, also when the
  // old catalogue's error leaves this function first.
  std::future<LoadedCatalog> newer = std::async(std::launch::async, [&now, &in] { return LoadCatalogModel(now, in); });
  LoadedCatalog older = LoadCatalogModel(old, in);
  return CatalogPair{std::move(older), newer.get()};
}

}  // namespace pevo::catalog
