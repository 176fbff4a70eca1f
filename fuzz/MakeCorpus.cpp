// Writes the seed corpora of the targets that read store files, from
// catalogues that the store's own writer publishes:
//   store/   each data file paired with its dictionary (store fuzzer);
//   addin/   whole catalogue directories built from the record-level seeds
//            in recordsource/ (add-in fuzzer).
//   qbase_fuzz_corpus CORPUS_DIRECTORY      (normally fuzz/corpus)

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/qbase/files/PublishStore.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

namespace {

namespace fs = std::filesystem;
using qbase::StoreContent;
using qbase::StoreRecord;
using Texts = std::vector<std::wstring>;

// Takes the bytes as they stand, without newline translation; a file that cannot be opened gives
// an empty vector.
std::vector<std::uint8_t> Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces an existing file of that name, so a second run refreshes its seeds in place.
void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every class, every type, the filtered attributes, texts beyond the BMP.
StoreContent Mixed() {
  qbase::StoreContent c = pevo::schema::EmptyCatalogContent();
  // D1 and D2 share the same 1600 text, so a lookup by it meets duplicates; C2 holds the empty
  // text and the empty list.
  c[pevo::schema::kCategoryRecords] = {
      {"DIS", L"D1", {{1600, L"HVAC"}, {1503, L"Heating"}, {1114, short{1}}, {1603, Texts{L"C1", L"C2"}}}},
      {"CAT",
       L"C1",
       {{1503, L"Duct"}, {1108, short{1}}, {1603, Texts{L"C2"}}, {1605, std::vector<std::uint8_t>(248, 0x41)}}},
      {"CAT", L"C2", {{1600, L"\U0001F600"}, {1500, L""}, {1603, Texts{}}}},
      {"DIS", L"D2", {{1600, L"HVAC"}}},
  };
  c[pevo::schema::kPropertyRecords] = {
      {"PRT",
       L"P1",
       {{1503, L"Width"}, {1518, L"Length"}, {1101, short{3}}, {1604, std::vector<std::uint8_t>(258, 1)}}}};
  // M1 and M2 share their 1508 value and differ in 1509 and 1110. Both have 1100 set to 1, which
  // the store fuzzer's second filter asks for; U1 lacks that attribute.
  c[pevo::schema::kMappingRecords] = {
      {"PMD", L"M1", {{1508, L"C1"}, {1509, L"30-12"}, {1507, L"Duct"}, {1100, short{1}}, {1110, short{0}}}},
      {"PUM", L"U1", {{1509, L"mm"}, {1111, short{1}}}},
      {"PMD", L"M2", {{1508, L"C1"}, {1509, L"30-13"}, {1100, short{1}}, {1110, short{1}}, {1111, short{2}}}},
  };
  return c;
}

// Enough records for indexes of two levels.
StoreContent Many() {
  qbase::StoreContent c = pevo::schema::EmptyCatalogContent();
  // Object ids are unique while the 1508 values repeat: M0, M7 and M14 all hold G0, so each of the
  // seven values has 42 or 43 records.
  for (int i = 0; i < 300; ++i)
    c[pevo::schema::kMappingRecords].push_back(
        {"PMD", L"M" + std::to_wstring(i), {{1508, L"G" + std::to_wstring(i % 7)}, {1100, short{1}}}});
  return c;
}

// Writes one seed for each pair of catalogue and data file. JoinInput puts a length before the
// dictionary only: one of 300 bytes starts with 2C 01 00 00, and the data file runs to the end of
// the input.
void WriteStoreSeeds(const fs::path& scratch, const fs::path& out) {
  fs::create_directories(out);
  const std::pair<const char*, StoreContent> catalogues[] = {
      {"mixed", Mixed()}, {"many", Many()}, {"empty", pevo::schema::EmptyCatalogContent()}};
  for (const auto& [name, content] : catalogues) {
    // Clears the previous catalogue, so that no file of it can end up in this one's seeds.
    fs::remove_all(scratch);
    // These contents are built in, so a failure to publish ends the run instead of skipping the
    // seed.
    if (const qbase::Status published = qbase::PublishStore(scratch, pevo::schema::CatalogLayout(), content);
        !published.ok())
      throw qbase::StatusError(published);
    const std::vector<std::uint8_t> ddq = Read(scratch / pevo::schema::kDictionaryFile);
    for (const std::string_view file : pevo::schema::kDataFiles)
      Write(out / (std::string(name) + "-" + std::string(file)), qbase::fuzz::JoinInput({ddq, Read(scratch / file)}));
  }
}

void WriteAddinSeeds(const fs::path& scratch, const fs::path& sources, const fs::path& out) {
  fs::create_directories(out);
  // The order of the directory does not matter, but two sources must not share a stem, or the
  // later seed replaces the earlier.
  for (const auto& entry : fs::directory_iterator(sources)) {
    fs::remove_all(scratch);
    // The record-level seeds include regression inputs that the builder
    // refuses; they make no catalogue.
    try {
      pevo::catalog::BuildCatalog(pevo::catalog::ReadSourceDocument(entry.path()), scratch);
    } catch (const std::exception& refusal) {
      std::fprintf(stderr, "%s: no catalogue (%s)\n", entry.path().filename().string().c_str(), refusal.what());
      continue;
    }
    std::vector<std::vector<std::uint8_t>> files;
    // The order of kCatalogFiles becomes the order of the parts, and the add-in fuzzer takes them
    // by position: dictionary, category, property, mapping.
    for (const std::string_view file : pevo::schema::kCatalogFiles) files.push_back(Read(scratch / file));
    Write(out / entry.path().stem(), qbase::fuzz::JoinInput(files));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIRECTORY\n", argv[0]);
    return 2;
  }
  const fs::path corpus = argv[1];
  // Both steps empty and refill this one fixed directory, so two runs must not overlap.
  const fs::path scratch = fs::temp_directory_path() / "qbase-fuzz-corpus";
  WriteStoreSeeds(scratch, corpus / "store");
  WriteAddinSeeds(scratch, corpus / "recordsource", corpus / "addin");
  fs::remove_all(scratch);
  return 0;
}
