// The cached search index: read back, it answers as the built index does;
// it serves only the catalogue whose identity it holds; a damaged, truncated
// or hostile file is refused and rebuilt; a cache that cannot be written
// leaves the search answering.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/qbase/format/Bytes.h"
#include "tests/support/ScratchDirectory.h"
#include "tools/pevo-catalog/CatalogLocation.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/search/CatalogIdentity.h"
#include "tools/pevo-catalog/search/CatalogSearchIndex.h"
#include "tools/pevo-catalog/search/SearchCache.h"
#include "tools/pevo-catalog/search/SearchIndexFile.h"
#include "tools/pevo-catalog/search/SearchOutput.h"

namespace pevo::catalog::search {
namespace {

using pevo::test::ScratchDirectory;

// The tests below share this one catalogue. Its directory must stay unchanged while they run,
// because its identity and its index are each computed once and then reused.
const CatalogLocation kSample = NamedCatalog(PEVO_SAMPLE_CATALOG);

// The identity is read on the first call and kept for the whole run. The sample catalogue must
// yield one, since the result is dereferenced at once.
const CatalogIdentity& SampleIdentity() {
  static const CatalogIdentity identity = *ReadCatalogIdentity(kSample.directory);
  return identity;
}

// Built straight from the loaded catalogue without touching a cache directory, so it can serve as
// the yardstick for answers that went through one.
const SearchIndex& SampleIndex() {
  static const SearchIndex index = BuildSearchIndex(LoadCatalogDirectory(kSample).catalog);
  return index;
}

// Everything a search prints of `query`, in both forms, with all hits.
std::string Answer(const SearchIndexView& index, const std::string& query, std::optional<SearchKind> kind = {}) {
  // A limit of 0 keeps all hits, so a difference far down the ranking shows up too.
  const SearchResult result = Search(index, query, {kind, 0});
  std::ostringstream shown;
  PrintSearchResult(shown, index, result, query);
  return shown.str() + SearchResultJson(index, result, query).dump();
}

// The queries mix letter case, a code of several numbers, word beginnings, folded and Chinese
// text, a single letter that can match widely, and a word that finds nothing.
const std::vector<std::string> kQueries = {"duct",     "DuCt",      "rect",  "23-30 10 11 11", "hvac.air.duct.rect",
                                           "tee duct", "filter cl", "epm10", "luftkanale",     "管件",
                                           "a",        "xyzzy"};

TEST(SearchCache, ReadBackAnswersEveryQueryAsTheBuiltIndex) {
  const ScratchDirectory cache;
  // Without a cache directory the index is built afresh, which gives the answers to compare with.
  const auto uncached = IndexOfCatalogDirectory(kSample, std::nullopt);
  // The order of these two calls matters: the first finds the directory empty and fills it, and
  // the second finds the file the first one wrote.
  const auto first = IndexOfCatalogDirectory(kSample, cache.path());
  const auto second = IndexOfCatalogDirectory(kSample, cache.path());
  EXPECT_EQ(dynamic_cast<const StoredSearchIndex*>(first.get()), nullptr) << "an empty cache builds the index";
  // This has to stop the test: if the second index had also been built in memory, the comparisons
  // below would say nothing about the file format.
  ASSERT_NE(dynamic_cast<const StoredSearchIndex*>(second.get()), nullptr) << "the second search reads the cache";
  EXPECT_EQ(second->ItemCount(), uncached->ItemCount());
  EXPECT_EQ(second->EntryCount(), uncached->EntryCount());
  EXPECT_EQ(second->FindWords("").size(), uncached->FindWords("").size());
  for (const std::string& query : kQueries) {
    EXPECT_EQ(Answer(*second, query), Answer(*uncached, query)) << query;
    EXPECT_EQ(Answer(*second, query, SearchKind::kValue), Answer(*uncached, query, SearchKind::kValue)) << query;
  }
}

TEST(SearchCache, OneFilePerCatalogueServingOnlyThatCatalogue) {
  const ScratchDirectory cache;
  // Called only for the file it leaves behind; the returned index is dropped at once.
  IndexOfCatalogDirectory(kSample, cache.path());
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(cache.path()))
    names.push_back(file.path().filename().string());
  // Comparing the whole listing also shows that no temporary file remains beside the index.
  EXPECT_EQ(names, std::vector<std::string>{SearchIndexFileName(SampleIdentity())});
  // The unchanged identity must open the file first, so that the refusals below can be put down to
  // the one changed field.
  ASSERT_TRUE(ReadCachedIndex(cache.path(), SampleIdentity()));

  // The same file read for a catalogue that differs in any part of its
  // identity is refused, and such a catalogue's file has a name of its own.
  const std::vector<std::function<void(StoreFileIdentity&)>> changes = {
      [](StoreFileIdentity& file) { ++file.fingerprint; }, [](StoreFileIdentity& file) { ++file.generation; },
      [](StoreFileIdentity& file) { ++file.size; }, [](StoreFileIdentity& file) { ++file.contentCrc; }};
  // Each round alters a single field of a single store file, so every part of the identity has to
  // be checked on its own.
  for (std::size_t change = 0; change < changes.size(); ++change) {
    for (std::size_t file = 0; file < SampleIdentity().files.size(); ++file) {
      CatalogIdentity other = SampleIdentity();
      changes[change](other.files[file]);
      // The copy stands under the name the altered identity looks for. Without it the read would
      // fail merely for want of a file, and the identity held inside would never be compared.
      const std::filesystem::path renamed = cache / SearchIndexFileName(other);
      EXPECT_NE(renamed.filename(), names.front());
      std::filesystem::copy_file(cache / names.front(), renamed);
      EXPECT_FALSE(ReadCachedIndex(cache.path(), other)) << "change " << change << " of file " << file;
      std::filesystem::remove(renamed);
    }
  }
}

// Where the parts of an encoded file lie (SearchIndexFile.h).
struct Layout {
  // Offsets in bytes from the start of the file, in the order in which the parts follow each
  // other.
  std::size_t counts, items, entries, words, text;
};

// Works only on a well-formed file, since the counts are read without a bounds check. Four 32-bit
// counts take 16 bytes, then come items of 20 bytes, entries of 24 and words of 12. With 2 items,
// 3 entries and 4 words, the entries begin 40 bytes after the items, the words 72 bytes after
// that, and the text another 48 bytes on.
Layout LayoutOf(const std::vector<std::uint8_t>& file) {
  Layout at{};
  at.counts = kSearchIndexIdentityEnd + 1 + NormalizationVersion().size();
  const std::uint8_t* counts = file.data() + at.counts;
  at.items = at.counts + 16;
  at.entries = at.items + 20 * std::size_t{qbase::format::LoadU32(counts)};
  at.words = at.entries + 24 * std::size_t{qbase::format::LoadU32(counts + 4)};
  at.text = at.words + 12 * std::size_t{qbase::format::LoadU32(counts + 8)};
  return at;
}

TEST(SearchIndexFile, DamagedTruncatedAndHostileFilesAreRefused) {
  const std::vector<std::uint8_t> good = EncodeSearchIndexFile(SampleIndex(), SampleIdentity());
  const Layout at = LayoutOf(good);
  // Checks the offsets against the encoder's real output before any are used; if the record sizes
  // drifted apart, the cases below would damage other bytes than their names say.
  ASSERT_EQ(at.text + qbase::format::LoadU32(good.data() + at.counts + 12), good.size());
  const auto setU32 = [](std::size_t offset, std::uint32_t value) {
    return [offset, value](std::vector<std::uint8_t>& file) { qbase::format::StoreU32(file.data() + offset, value); };
  };
  // Exclusive-or with a nonzero mask changes the byte whatever it held, which writing a fixed
  // value would not ensure.
  const auto flip = [](std::size_t offset) {
    return [offset](std::vector<std::uint8_t>& file) { file[offset] ^= 0x40; };
  };
  const auto cut = [](std::size_t size) { return [size](std::vector<std::uint8_t>& file) { file.resize(size); }; };
  // Each count is also the first index out of range: with 5 items the valid ones are 0 to 4, so an
  // entry that names item 5 belongs to none.
  const std::uint32_t items = qbase::format::LoadU32(good.data() + at.counts);
  const std::uint32_t entries = qbase::format::LoadU32(good.data() + at.counts + 4);
  const std::uint32_t textSize = qbase::format::LoadU32(good.data() + at.counts + 12);
  // The place, in the text, of the second byte of the sample's "ä".
  const std::uint8_t umlaut[] = {0xC3, 0xA4};
  // The search starts at the text, so that the same two bytes occurring by chance in the records
  // before it are not taken for the letter.
  const auto umlautAt = std::search(good.begin() + static_cast<std::ptrdiff_t>(at.text), good.end(), std::begin(umlaut),
                                    std::end(umlaut));
  ASSERT_NE(umlautAt, good.end());
  // Offsets in the records count from the start of the text, not of the file. A letter found 10
  // bytes into the text gives 11, which is its continuation byte.
  const auto insideCharacter =
      static_cast<std::uint32_t>(umlautAt - good.begin() - static_cast<std::ptrdiff_t>(at.text) + 1);
  // Resealed cases carry a matching checksum, so the check of the damaged part itself must refuse
  // them. The counts probe the size arithmetic: 0xFFFFFFFF entries of 24 bytes need 103079215080
  // bytes, which overflows 32 bits, while 0x10000000 words of 12 bytes need 3221225472, which fits
  // 32 bits but not the file.
  const struct {
    std::string damage;
    std::function<void(std::vector<std::uint8_t>&)> apply;
    bool reseal;  // the checksum made right again: what a hostile file does
  } cases[] = {
      {"empty", cut(0), false},
      {"cut inside the magic", cut(5), false},
      {"cut inside the identity", cut(100), false},
      {"cut before the counts", cut(at.counts + 3), true},
      {"cut inside the words", cut(at.words + 6), true},
      {"last byte missing", cut(good.size() - 1), true},
      {"a byte appended", [](std::vector<std::uint8_t>& file) { file.push_back(0); }, true},
      {"checksum changed", flip(13), false},
      {"a byte of the entries changed", flip(at.entries + 30), false},
      {"last byte changed", flip(good.size() - 1), false},
      {"other magic", flip(1), true},
      {"other version", setU32(8, kSearchIndexFileVersion + 1), true},
      {"other generation", flip(16 + 8), true},
      {"other folding", flip(kSearchIndexIdentityEnd + 1), true},
      {"one item more than the file holds", setU32(at.counts, items + 1), true},
      {"entries counted past 2^32 bytes", setU32(at.counts + 4, 0xFFFFFFFFu), true},
      {"words counted past the file", setU32(at.counts + 8, 0x10000000u), true},
      {"text one byte longer", setU32(at.counts + 12, textSize + 1), true},
      {"unknown kind", flip(at.items), true},
      {"item's id past the text", setU32(at.items + 4, textSize), true},
      {"item's path longer than the text", setU32(at.items + 16, 0xFFFFFFF0u), true},
      {"entry of no item", setU32(at.entries, items), true},
      {"entries of an item apart", setU32(at.entries + 24 * (entries - 1), 0), true},
      {"unknown field", setU32(at.entries + 4, 6), true},
      {"empty normalized text", setU32(at.entries + 12, 0), true},
      {"display text past the text", setU32(at.entries + 16, textSize + 1), true},
      {"display text beginning inside a character", setU32(at.entries + 16, insideCharacter), true},
      {"text not UTF-8", setU32(at.text, 0xFFFFFFFFu), true},
      {"word of no entry", setU32(at.words + 8, entries), true},
      {"word longer than the text", setU32(at.words + 4, textSize), true},
  };
  // The undamaged file must open, or every refusal below would pass for the wrong reason.
  ASSERT_TRUE(StoredSearchIndex::Open(FileImage::Of(good), SampleIdentity()));
  for (const auto& c : cases) {
    std::vector<std::uint8_t> file = good;
    c.apply(file);
    // Sealing comes after the damage, because the checksum has to match the bytes as they now
    // stand.
    if (c.reseal) SealSearchIndexFile(file);
    EXPECT_FALSE(StoredSearchIndex::Open(FileImage::Of(file), SampleIdentity())) << c.damage;
  }
}

// Binary mode keeps line-end bytes as given on Windows. The stream is a temporary, so the file is
// closed before the function returns.
void Overwrite(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(SearchCache, DamagedCacheFileIsRebuiltAndUnwritableCachePassedOver) {
  const ScratchDirectory cache;
  const std::string expected = Answer(SampleIndex(), "duct");
  const std::filesystem::path file = cache / SearchIndexFileName(SampleIdentity());
  // An empty file, eight bytes that stop where the version field would begin, and a longer run of
  // bytes with no valid header. Each round overwrites the file that the round before it rebuilt.
  for (const std::string& damage : {std::string(), std::string("\x89PSIDX\r\n"), std::string(5000, '\xff')}) {
    Overwrite(file, damage);
    const auto index = IndexOfCatalogDirectory(kSample, cache.path());
    EXPECT_EQ(Answer(*index, "duct"), expected);
    // The right answer alone could come from an index held in memory, so the file is read again
    // directly to show that it was replaced.
    EXPECT_TRUE(ReadCachedIndex(cache.path(), SampleIdentity())) << "rebuilt after " << damage.size() << " bytes";
  }
  // A cache directory that cannot be made (a file stands in its way).
  Overwrite(cache / "file", "x");
  const auto index = IndexOfCatalogDirectory(kSample, cache / "file" / "cache");
  EXPECT_EQ(Answer(*index, "duct"), expected);
  EXPECT_FALSE(std::filesystem::exists(cache / "file" / "cache"));
}

TEST(SearchCache, WritingKeepsTheFilesWrittenLastAndRemovesDeadTemporaries) {
  const ScratchDirectory cache;
  // The clock is read once, so that the ages differ by whole hours exactly.
  const auto now = std::filesystem::file_time_type::clock::now();
  const auto writeAged = [&cache, now](const std::string& name, int hours) {
    Overwrite(cache / name, "x");
    std::filesystem::last_write_time(cache / name, now - std::chrono::hours(hours));
  };
  // Index files of catalogues searched one, two, ... ten hours ago.
  std::vector<std::string> older;
  // Goes from newest to oldest, so the front of the list holds the files that should survive.
  for (int age = 1; age <= 10; ++age) {
    older.push_back("old-" + std::to_string(age) + ".index");
    writeAged(older.back(), age);
  }
  writeAged("dead.index.tmp-1", 2);
  // A fresh temporary may belong to a search that is still writing, so it must stay, unlike the
  // one two hours old.
  writeAged("live.index.tmp-2", 0);
  // Older than everything else here, yet kept, because the cleanup must go by name as well as age.
  writeAged("notes.txt", 48);
  IndexOfCatalogDirectory(kSample, cache.path());

  std::vector<std::string> expected = {SearchIndexFileName(SampleIdentity()), "live.index.tmp-2", "notes.txt"};
  // The file just written takes one of the kept places. Were the limit 4, old-1 to old-3 would
  // remain beside it. The limit may be at most 11 here, as there are only ten older files to take
  // from.
  expected.insert(expected.end(), older.begin(), older.begin() + (kKeptIndexFiles - 1));
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(cache.path()))
    names.push_back(file.path().filename().string());
  // Directory listings come in no set order, and by name old-10 sorts before old-2, so both lists
  // are sorted.
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

TEST(SearchCache, SearchesAtOnceNeverReadAHalfWrittenFile) {
  const ScratchDirectory cache;
  const std::string expected = Answer(SampleIndex(), "duct");
  // Sized before the threads start: each thread writes to its own element by reference, so no lock
  // is needed, but the vector must not grow meanwhile.
  std::vector<std::string> answers(6);
  std::vector<std::thread> searches;
  for (std::string& answer : answers)
    searches.emplace_back(
        [&answer, &cache] { answer = Answer(*IndexOfCatalogDirectory(kSample, cache.path()), "duct"); });
  // The answers and the directory may be looked at only once all threads have finished.
  for (std::thread& search : searches) search.join();
  for (const std::string& answer : answers) EXPECT_EQ(answer, expected);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(cache.path())) ++files;
#if defined(_WIN32)
  // Windows may leave a temporary behind when the file it would replace is
  // held mapped by another search (seen under Wine); the cleanup of old
  // temporaries removes it later.
  EXPECT_GE(files, 1u);
#else
  EXPECT_EQ(files, 1u) << "no temporary is left behind";
#endif
  // Whichever search put its file in place last, the one left must be whole and readable.
  EXPECT_TRUE(ReadCachedIndex(cache.path(), SampleIdentity()));
}

}  // namespace
}  // namespace pevo::catalog::search
