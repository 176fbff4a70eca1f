#pragma once
// The search index as a file, so that later searches of a catalogue read it
// instead of the catalogue. Little-endian throughout:
//
//   offset  size  field
//   0       8     magic 89 50 53 49 44 58 0D 0A ("\x89PSIDX\r\n")
//   8       2     format version (kSearchIndexFileVersion)
//   10      2     zero
//   12      4     CRC-32C of the whole file, these four bytes read as zero
//   16      128   the catalogue's identity (CatalogIdentity.h): for each of
//                 its four files, fingerprint u64, generation u64, size
//                 u64, content CRC u32, zero u32
//   144     1+n   the folding of texts (NormalizationVersion): length u8,
//                 then its bytes
//   then    16    counts: items, entries, words, text bytes (u32 each)
//   then          items, 20 bytes each: kind u8, zero u8, value number i16,
//                 id (text u32 offset, u32 length), code path (the same)
//                 entries, 24 bytes each: item u32, field u8, three zero
//                 bytes, normalized text, display text (offset, length)
//                 words in the index's order, 12 bytes each: text offset
//                 u32, length u32, entry u32
//                 the text: every text above, placed by offset
//   the file ends there.
//
// Reading checks the whole before any of it is used: the magic, version,
// checksum, identity and folding, that the counts give the file's size,
// and that every kind and field is known, every item and entry number in
// range, the text UTF-8 and every text inside it, beginning and ending
// between characters, and each item's entries together.
// Anything else (a truncated, damaged or foreign file) is refused, never
// trusted. A hostile file that passes these checks (its words out of
// order) can only give wrong hits: every read stays inside the file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qbase/files/FileCodec.h"
#include "platform/qbase/files/MappedFile.h"
#include "tools/pevo-catalog/search/CatalogIdentity.h"
#include "tools/pevo-catalog/search/SearchIndex.h"

namespace pevo::catalog::search {

// Raised whenever the index's content changes (what BuildSearchIndex takes
// from a catalogue, how NormalizeForSearch folds it), not only the file's
// layout: a cache file of another version is rebuilt, never read.
// 2: categories outside every discipline, each category once; 3: a
// property without a key is found under its name, not its id.
inline constexpr std::uint16_t kSearchIndexFileVersion = 4;
// Where the checksum lies, and the size of the part before the folding.
inline constexpr std::size_t kSearchIndexChecksumAt = 12;
inline constexpr std::size_t kSearchIndexIdentityEnd = 144;

// The file of `index` for the catalogue of `identity`, folded as this build
// folds. Throws std::length_error when its texts pass 2^32 - 1 bytes.
std::vector<std::uint8_t> EncodeSearchIndexFile(const SearchIndex& index, const CatalogIdentity& identity);

// Computes the checksum of a file image and writes it into the image (an
// image shorter than the checksum's place is left as it is).
void SealSearchIndexFile(std::span<std::uint8_t> file);

// The name of the file that holds the index of the catalogue of
// `identity` in a cache directory: 16 hexadecimal digits of a hash of the
// identity, the folding and the format version, then ".index".
std::string SearchIndexFileName(const CatalogIdentity& identity);
inline constexpr const char* kIndexFileSuffix = ".index";

// The bytes of a whole file: mapped from the file, or a copy in memory.
class FileImage {
public:
  FileImage() = default;
  // The file's mapping.
  explicit FileImage(std::unique_ptr<qbase::FileMapping> mapping) : m_mapping(std::move(mapping)), m_view(m_mapping->bytes()) {}
  // A copy of `bytes`.
  static FileImage Of(qbase::Bytes bytes);

  qbase::Bytes view() const { return m_view; }

private:
  std::unique_ptr<qbase::FileMapping> m_mapping;
  std::unique_ptr<std::uint8_t[]> m_copy;
  qbase::Bytes m_view;  // into the mapping or the copy, which moves leave in place
};

// An index read back from its file, answering from the file's bytes.
class StoredSearchIndex final : public SearchIndexView {
public:
  // The index in `image`, or nothing when the image is not a whole,
  // undamaged index file of the catalogue of `identity` folded as this
  // build folds (see the checks at the top of this file).
  static std::optional<StoredSearchIndex> Open(FileImage image, const CatalogIdentity& identity);

  std::size_t ItemCount() const override { return m_itemCount; }
  std::size_t EntryCount() const override { return m_entryCount; }
  ItemView Item(std::uint32_t item) const override;
  EntryView Entry(std::uint32_t entry) const override;
  WordPositions FindWords(std::string_view prefix) const override;
  std::uint32_t EntryOfWord(std::size_t position) const override;

private:
  StoredSearchIndex() = default;
  std::string_view WordText(std::size_t position) const;
  std::string_view TextAt(const std::uint8_t* reference) const;

  FileImage m_image;  // the pointers below point into it
  std::size_t m_itemCount = 0;
  std::size_t m_entryCount = 0;
  std::size_t m_wordCount = 0;
  const std::uint8_t* m_items = nullptr;
  const std::uint8_t* m_entries = nullptr;
  const std::uint8_t* m_words = nullptr;
  const char* m_text = nullptr;
};

}  // namespace pevo::catalog::search
