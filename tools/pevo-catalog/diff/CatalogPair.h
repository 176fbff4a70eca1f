#pragma once
// The two catalogues a comparison reads, read at the same time.

#include <istream>
#include <string>

#include "tools/pevo-catalog/model/CatalogInput.h"

namespace pevo::catalog {

struct CatalogPair {
  LoadedCatalog old;
  LoadedCatalog now;
};

// Reads the catalogues that `old` and `now` name (as LoadCatalogModel
// does; at most one of them "-", read from `in`), the new one on a thread
// of its own, since reading a large catalogue takes seconds. Throws the
// Failure of the old one when it cannot be read, else the new one's.
CatalogPair LoadCatalogPair(const std::string& old, const std::string& now, std::istream& in);

}  // namespace pevo::catalog
