#pragma once
// One catalogue of the benchmark: generated in memory, and written once as
// store files and as an SQLite database into a directory under the build
// directory, where later runs find and reuse them.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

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

// The catalogue of about `categories` categories, in root/label. Files that
// an earlier run wrote with the same generator are reused.
std::unique_ptr<BenchCatalog> PrepareCatalog(const std::filesystem::path& root, std::string label,
                                             std::size_t categories, CodesWritten codes = CodesWritten::Carried);

}  // namespace pevo::bench
