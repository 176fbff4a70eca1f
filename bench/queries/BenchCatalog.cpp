/*
 * Prepares a generated catalogue for the query benchmark, as a published store and as an SQLite
 * file made from the same in-memory model. PrepareCatalog builds the model on every run but writes
 * the files only when Reusable rejects those on disk. A stamp file beside them records what they
 * were generated from; it is removed before writing and put back last, so it vouches only for a
 * run that finished.
 */
#include "bench/queries/BenchCatalog.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "bench/queries/CatalogGenerator.h"
#include "bench/queries/SqliteCatalog.h"
#include "bench/queries/StoreContent.h"
#include "interface/PevoCategoryInfoFilePath.h"
#include "platform/qbase/files/PublishStore.h"
#include "platform/qbase/files/VerifyStore.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/recordsource/CarriedCodeDerivation.h"

namespace pevo::bench {

namespace {

// Raise whenever the generator or the writers change what they write, so
// that files of an older generator are not reused.
constexpr int kGeneratorVersion = 3;

// Everything that determines the files' content belongs in this text, since a stamp that matches
// exactly is what allows old files to be kept.
std::string StampText(std::size_t categories, std::uint64_t seed, CodesWritten codes) {
  return "pevo query bench catalogue v" + std::to_string(kGeneratorVersion) +
         " categories=" + std::to_string(categories) + " seed=" + std::to_string(seed) +
         (codes == CodesWritten::Carried ? " codes carried" : " codes not carried") + "\n";
}

std::string ReadWhole(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string, so a missing stamp simply fails the
  // comparison with the expected text.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Reusable(const BenchCatalog& catalog, const std::filesystem::path& stamp, const std::string& expected) {
  // The cheap checks come first, and the store is verified only if they pass. The SQLite file is
  // checked for existence alone; its content is vouched for by the stamp.
  if (ReadWhole(stamp) != expected || !std::filesystem::exists(catalog.sqlitePath)) return false;
  const auto problems = qbase::VerifyStore(catalog.directory, pevo::schema::CatalogFiles());
  for (const auto& problem : problems) std::fprintf(stderr, "regenerating: %s\n", problem.message().c_str());
  return problems.empty();
}

void Write(const BenchCatalog& catalog, const std::filesystem::path& stamp, const std::string& text,
           CodesWritten codes) {
  const auto start = std::chrono::steady_clock::now();
  // Removed before anything is overwritten: if the run stops or throws part way, the next one
  // finds no stamp and writes everything again.
  std::filesystem::remove(stamp);
  qbase::StoreContent content = ToStoreContent(catalog.model);
  // Codes are carried into the store's content only, and before it is published; the SQLite file
  // is written from the model either way.
  if (codes == CodesWritten::Carried) catalog::CarryCodes(content);
  if (const qbase::Status published = qbase::PublishStore(catalog.directory, pevo::schema::CatalogLayout(), content);
      !published.ok())
    throw qbase::StatusError(published);
  WriteSqliteCatalog(catalog.sqlitePath.string(), catalog.model);
  std::ofstream(stamp, std::ios::binary) << text;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::fprintf(stderr, "wrote catalogue %s (%zu categories) in %.1f s\n", catalog.label.c_str(),
               catalog.model.categories.size(), took.count());
}

}  // namespace

std::filesystem::path BenchCatalog::PathOf(DataFile file) const {
  const auto paths = PevoCategoryInfoFilePath::InDirectory(directory.wstring());
  switch (file) {
    case DataFile::Category: return paths.categoryQpd;
    case DataFile::Property: return paths.propertyQpd;
    case DataFile::Mapping: return paths.productDbToPevoQpd;
  }
  // Reached only by a value outside the three enumerators, which gets an empty path.
  return {};
}

std::filesystem::path BenchCatalog::DictionaryPath() const {
  return PevoCategoryInfoFilePath::InDirectory(directory.wstring()).categoryDdq;
}

std::unique_ptr<BenchCatalog> PrepareCatalog(const std::filesystem::path& base, std::string label,
                                             std::size_t categories, CodesWritten codes) {
  // The two variants of one label live under different roots, so preparing one does not overwrite
  // the other.
  const std::filesystem::path root = codes == CodesWritten::Carried ? base : base / "codes-not-carried";
  // The seed depends only on the size, so a given size asks for the same catalogue each run: 1000
  // categories give 0x5EED03E8.
  const std::uint64_t seed = 0x5EED0000ull + categories;
  auto catalog = std::make_unique<BenchCatalog>();
  catalog->directory = root / label;
  catalog->sqlitePath = root / (label + ".sqlite");
  // The label is moved only after both paths have used it; from here on it is read from the
  // catalogue.
  catalog->label = std::move(label);
  catalog->model = GenerateCatalog(categories, seed);
  const auto stamp = root / (catalog->label + ".stamp");
  const auto expected = StampText(categories, seed, codes);
  // The root must exist before Write puts the stamp and the SQLite file directly into it.
  std::filesystem::create_directories(root);
  if (!Reusable(*catalog, stamp, expected)) Write(*catalog, stamp, expected, codes);
  return catalog;
}

}  // namespace pevo::bench
