#pragma once
// The search index of the catalogue a search names: built from a source
// each time, and for a catalogue directory read from the cache when the
// cache holds one for the catalogue as it is now.

#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "tools/pevo-catalog/CatalogLocation.h"
#include "tools/pevo-catalog/search/SearchIndex.h"

namespace pevo::catalog::search {

// The index of the catalogue directory at `location`. With a cache
// directory, the catalogue's identity is read from its files' heads; a
// cached index of that identity answers, else the catalogue is read whole,
// its index built and, when the identity read again afterwards is
// unchanged (no publish replaced the catalogue meanwhile), written to the
// cache. A cache that cannot be read or written is passed over. Throws
// Failure as LoadCatalogDirectory (model/CatalogInput.h) does.
std::unique_ptr<const SearchIndexView> IndexOfCatalogDirectory(
    const CatalogLocation& location, const std::optional<std::filesystem::path>& cacheDirectory);

// The index of what `input` names, as LoadCatalogModel reads it: a
// catalogue directory (through IndexOfCatalogDirectory), a source
// document, or "-" for a source on `in` (never cached: a source is read
// whole anyway). Throws Failure as LoadCatalogModel does.
std::unique_ptr<const SearchIndexView> IndexOfCatalogInput(const std::string& input, std::istream& in,
                                                           const std::optional<std::filesystem::path>& cacheDirectory);

}  // namespace pevo::catalog::search
