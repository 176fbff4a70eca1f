#pragma once
// One catalogue of the benchmark: generated in memory, and written once as
// store files and as an SQLite database into a directory under the build
// directory, where later runs find and reuse them.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "bench/queries/CatalogModel.h"
#include "bench/queries/Operation.h"

namespace pevo::bench {

struct BenchCatalog {
  std::string label;                 // "1k", "10k", "50k"
  std::filesystem::path directory;   // the four store files
  std::filesystem::path sqlitePath;  // the same catalogue in SQLite
  CatalogModel model;

  std::filesystem::path PathOf(DataFile file) const;
  std::filesystem::path DictionaryPath() const;
};

// How the store files are written: as the builder writes them, each
// property record carrying its codes, or as a writer that carries none
// does (the readers then walk the mapping records).
enum class CodesWritten { Carried, NotCarried };

// The catalogues the benchmarks measure: a label and about how many
// categories.
struct CatalogSize {
  std::string_view label;
  std::size_t categories;
};
inline constexpr CatalogSize kCatalogSizes[] = {{"1k", 1000}, {"10k", 10000}, {"50k", 50000}};

// The catalogue of about `categories` categories, in root/label, or in
// root/codes-not-carried/label for CodesWritten::NotCarried. Files that an
// earlier run wrote with the same generator are reused.
std::unique_ptr<BenchCatalog> PrepareCatalog(const std::filesystem::path& root, std::string label,
                                             std::size_t categories, CodesWritten codes = CodesWritten::Carried);

}  // namespace pevo::bench
