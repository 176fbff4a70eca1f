#pragma once
// Generated catalogues for the store benchmark: a mapping file of n "PMD"
// records (object ids, standard codes, mapped names, flags), published once
// per size into a scratch directory that is removed at exit.

#include <cstddef>
#include <filesystem>
#include <string>

namespace qbase::bench {

struct MappingCatalog {
  std::filesystem::path directory;
  std::wstring ddq;
  std::wstring qpd;  // the mapping file
  std::size_t records = 0;
};

// The catalogue of that many records, generated at the first call.
const MappingCatalog& MappingCatalogOf(std::size_t records);

// The object id and the standard code of record i.
std::wstring ObjectIdOf(std::size_t i);
std::wstring StandardCodeOf(std::size_t i);

}  // namespace qbase::bench
