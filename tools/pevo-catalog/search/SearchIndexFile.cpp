/*
 * Writes a search index as one flat image and answers searches from such an image in place.
 * Encoding fills three tables of fixed-size records while their strings go into one shared text
 * block, then joins magic, key, counts, tables and text and computes the checksum last. The
 * writer, the reader and the file name all take their key from KeyBytes, so they agree on which
 * catalogue a file serves. Open checks the image up front, because the accessors after it read
 * records by position with no checks of their own.
 */
#include "tools/pevo-catalog/search/SearchIndexFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "tools/pevo-catalog/WellFormedUtf8.h"

namespace pevo::catalog::search {
namespace {

using qbase::Bytes;
using qbase::LoadU16;
using qbase::LoadU32;

constexpr std::array<std::uint8_t, 8> kMagic = {0x89, 'P', 'S', 'I', 'D', 'X', '\r', '\n'};
// The record sizes must equal what EncodeSearchIndexFile writes, since the reader steps by them:
// an item is 1 + 1 + 2 + 8 + 8 = 20 bytes, an entry 4 + 1 + 3 + 8 + 8 = 24, a word 3 * 4 = 12.
constexpr std::size_t kItemSize = 20;
constexpr std::size_t kEntrySize = 24;
constexpr std::size_t kWordSize = 12;
constexpr std::size_t kCountsSize = 16;
// Another seed would give every catalogue another file name, and the files already cached would no
// longer be found.
constexpr std::uint64_t kNameSeed = 0x5345415243484958;  // "SEARCHIX"

// The part that names what the file serves: version, identity, folding.
// It is the file's bytes 8 to the counts, with the checksum as zero.
std::vector<std::uint8_t> KeyBytes(const CatalogIdentity& identity) {
  qbase::ByteWriter key;
  key.U16(kSearchIndexFileVersion);
  key.U16(0);
  key.U32(0);  // the checksum's place
  // Each file takes 3 * 8 + 2 * 4 = 32 bytes, so four take 128 and, after 8 bytes of magic and 8
  // of version and checksum, end at kSearchIndexIdentityEnd.
  for (const StoreFileIdentity& file : identity.files) {
    key.U64(file.fingerprint);
    key.U64(file.generation);
    key.U64(file.size);
    key.U32(file.contentCrc);
    key.U32(0);
  }
  const std::string folding = NormalizationVersion();
  // The length is stored in one byte, hence the cut at 255.
  key.ShortText(std::string_view(folding).substr(0, 255));
  return key.bytes();
}

// Lays the texts out one after another and hands out their places.
class TextWriter {
public:
  std::uint32_t Place(std::string_view text) {
    const std::size_t at = m_text.size();
    // The first test keeps the subtraction in the second from wrapping. Together they hold the end
    // of every text within 32 bits, which also makes the casts here and in Reference lossless.
    if (text.size() > kMax || at > kMax - text.size())
      throw std::length_error("the search index's texts pass 2^32 - 1 bytes");
    m_text += text;
    return static_cast<std::uint32_t>(at);
  }
  void Reference(qbase::ByteWriter& out, std::string_view text) {
    out.U32(Place(text));
    out.U32(static_cast<std::uint32_t>(text.size()));
  }
  const std::string& text() const { return m_text; }

private:
  static constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
  std::string m_text;
};

// Feeds four zero bytes in place of the stored checksum, so the result is the same before and
// after sealing. The file must reach past the checksum's place; both callers test that first.
std::uint32_t FileCrc(Bytes file) {
  const std::array<std::uint8_t, 4> zero{};
  std::uint32_t crc = qbase::Crc32c(file.first(kSearchIndexChecksumAt));
  crc = qbase::Crc32c(zero, crc);
  return qbase::Crc32c(file.subspan(kSearchIndexChecksumAt + 4), crc);
}

// True when `text` is UTF-8 as JSON output takes it.
bool IsUtf8(Bytes text) {
  return IsWellFormedUtf8(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

// True when the text a reference (offset u32, length u32) places lies
// inside `text`.
bool TextInside(const std::uint8_t* reference, Bytes text) {
  const std::uint64_t offset = LoadU32(reference);
  const std::uint64_t length = LoadU32(reference + 4);
  // Subtracting only after the offset is known to fit avoids a wrap. In a text of 10 bytes, offset
  // 8 with length 3 fails because only 2 bytes are left; offset 10 with length 0 passes.
  return offset <= text.size() && length <= text.size() - offset;
}

// The same, and, `text` being UTF-8, the text begins and ends between
// characters, so that it is UTF-8 too: for the texts that are printed.
// (Words are only compared: their places are checked for range alone,
// which also spares reading the text at a million random places.)
bool WholeTextInside(const std::uint8_t* reference, Bytes text) {
  // UTF-8 continuation bytes have the top bits 10. In "é" (C3 A9) a text may begin at C3 but not
  // at A9, as A9 & C0 is 80. TextInside has to come first below, since it keeps `at` within the
  // text.
  const auto between = [text](std::uint64_t at) { return at == text.size() || (text[at] & 0xC0) != 0x80; };
  return TextInside(reference, text) && between(LoadU32(reference)) &&
         between(std::uint64_t{LoadU32(reference)} + LoadU32(reference + 4));
}

}  // namespace

std::vector<std::uint8_t> EncodeSearchIndexFile(const SearchIndex& index, const CatalogIdentity& identity) {
  qbase::ByteWriter items;
  qbase::ByteWriter entries;
  qbase::ByteWriter words;
  TextWriter text;
  for (const SearchItem& item : index.items()) {
    items.U8(static_cast<std::uint8_t>(item.kind));
    items.U8(0);
    items.I16(item.valueNumber);
    text.Reference(items, item.id);
    text.Reference(items, item.codePath);
  }
  // Where each entry's normalized text was placed: word offsets count from there and must be
  // turned into offsets in the whole text.
  std::vector<std::uint32_t> normalizedAt;
  normalizedAt.reserve(index.entries().size());
  for (const SearchEntry& entry : index.entries()) {
    entries.U32(entry.item);
    entries.U8(static_cast<std::uint8_t>(entry.field));
    for (int i = 0; i < 3; ++i) entries.U8(0);
    normalizedAt.push_back(text.Place(entry.normalized));
    entries.U32(normalizedAt.back());
    entries.U32(static_cast<std::uint32_t>(entry.normalized.size()));
    text.Reference(entries, entry.display);
  }
  // The empty prefix yields the whole table in sorted order, which must be kept because FindWords
  // searches it by halving.
  for (const SearchIndex::WordRef& word : index.WordsBeginningWith("")) {
    // Words share the bytes of their entry's normalized text: a word at offset 5 of a text placed
    // at 100 is stored as 105.
    words.U32(normalizedAt[word.entry] + word.offset);
    words.U32(word.length);
    words.U32(word.entry);
  }

  qbase::ByteWriter file;
  file.Append(kMagic);
  file.Append(KeyBytes(identity));
  file.U32(static_cast<std::uint32_t>(index.items().size()));
  file.U32(static_cast<std::uint32_t>(index.entries().size()));
  file.U32(static_cast<std::uint32_t>(index.WordsBeginningWith("").size()));
  file.U32(static_cast<std::uint32_t>(text.text().size()));
  file.Append(items.bytes());
  file.Append(entries.bytes());
  file.Append(words.bytes());
  file.Append(Bytes(reinterpret_cast<const std::uint8_t*>(text.text().data()), text.text().size()));
  // Has to come last, as the checksum covers all the bytes appended above.
  SealSearchIndexFile(file.bytes());
  return std::move(file.bytes());
}

void SealSearchIndexFile(std::span<std::uint8_t> file) {
  if (file.size() < kSearchIndexChecksumAt + 4) return;
  qbase::StoreU32(file.data() + kSearchIndexChecksumAt, FileCrc(file));
}

std::string SearchIndexFileName(const CatalogIdentity& identity) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::uint64_t hash = qbase::Hash64(KeyBytes(identity), kNameSeed);
  std::string name(16, '0');
  // Fills the digits from the right, lowest four bits first, and keeps leading zeros: a hash of
  // 0x1f would give "000000000000001f".
  for (std::size_t i = 16; i-- > 0; hash >>= 4) name[i] = kDigits[hash & 0xF];
  return name + kIndexFileSuffix;
}

FileImage FileImage::Of(Bytes bytes) {
  FileImage image;
  image.m_copy = std::make_unique_for_overwrite<std::uint8_t[]>(bytes.size());
  // An empty span may hold a null pointer, which memcpy must not be given.
  if (!bytes.empty()) std::memcpy(image.m_copy.get(), bytes.data(), bytes.size());
  image.m_view = Bytes(image.m_copy.get(), bytes.size());
  return image;
}

std::optional<StoredSearchIndex> StoredSearchIndex::Open(FileImage image, const CatalogIdentity& identity) {
  const Bytes file = image.view();
  const std::vector<std::uint8_t> key = KeyBytes(identity);
  const std::size_t countsAt = kMagic.size() + key.size();
  // Makes the reads of magic, checksum, key and counts below stay inside the file.
  if (file.size() < countsAt + kCountsSize) return std::nullopt;
  if (!std::equal(kMagic.begin(), kMagic.end(), file.begin())) return std::nullopt;
  if (LoadU32(file.data() + kSearchIndexChecksumAt) != FileCrc(file)) return std::nullopt;
  // The key must be the file's, but for the checksum's place.
  const std::size_t checksumInKey = kSearchIndexChecksumAt - kMagic.size();
  const Bytes stored = file.subspan(kMagic.size(), key.size());
  // The checksum sits at 12 - 8 = 4 in the key, so bytes 0 to 3 and those from 8 on are compared.
  // The folding's length byte is among them, so a folding of another length fails too.
  if (!std::equal(key.begin(), key.begin() + checksumInKey, stored.begin()) ||
      !std::equal(key.begin() + checksumInKey + 4, key.end(), stored.begin() + checksumInKey + 4))
    return std::nullopt;

  StoredSearchIndex index;
  const std::uint8_t* counts = file.data() + countsAt;
  index.m_itemCount = LoadU32(counts);
  index.m_entryCount = LoadU32(counts + 4);
  index.m_wordCount = LoadU32(counts + 8);
  const std::uint64_t textSize = LoadU32(counts + 12);
  const std::uint64_t tablesAt = countsAt + kCountsSize;
  // Summed in 64 bits so that large counts cannot wrap. With 2 items, 3 entries, 5 words and 40
  // text bytes, 40 + 72 + 60 + 40 = 212 bytes must follow the counts.
  const std::uint64_t wholeSize = tablesAt + std::uint64_t{kItemSize} * index.m_itemCount +
                                  std::uint64_t{kEntrySize} * index.m_entryCount +
                                  std::uint64_t{kWordSize} * index.m_wordCount + textSize;
  if (wholeSize != file.size()) return std::nullopt;
  index.m_items = file.data() + tablesAt;
  index.m_entries = index.m_items + kItemSize * index.m_itemCount;
  index.m_words = index.m_entries + kEntrySize * index.m_entryCount;
  index.m_text = reinterpret_cast<const char*>(index.m_words + kWordSize * index.m_wordCount);

  const Bytes text(reinterpret_cast<const std::uint8_t*>(index.m_text), static_cast<std::size_t>(textSize));
  // Checking the whole text once lets WholeTextInside look only at the two ends of each reference.
  if (!IsUtf8(text)) return std::nullopt;
  for (std::size_t i = 0; i < index.m_itemCount; ++i) {
    const std::uint8_t* item = index.m_items + i * kItemSize;
    if (item[0] > static_cast<std::uint8_t>(SearchKind::kValue) || !WholeTextInside(item + 4, text) ||
        !WholeTextInside(item + 12, text))
      return std::nullopt;
  }
  std::uint32_t previousItem = 0;
  for (std::size_t i = 0; i < index.m_entryCount; ++i) {
    const std::uint8_t* entry = index.m_entries + i * kEntrySize;
    const std::uint32_t item = LoadU32(entry);
    // Item numbers may not fall, which keeps each item's entries together: 0, 0, 1, 0 is refused
    // at the last. The length at 12 is that of the normalized text, which is never empty.
    if (item >= index.m_itemCount || item < previousItem ||
        entry[4] > static_cast<std::uint8_t>(SearchField::kDescription) || LoadU32(entry + 12) == 0 ||
        !WholeTextInside(entry + 8, text) || !WholeTextInside(entry + 16, text))
      return std::nullopt;
    previousItem = item;
  }
  for (std::size_t i = 0; i < index.m_wordCount; ++i) {
    const std::uint8_t* word = index.m_words + i * kWordSize;
    if (!TextInside(word, text) || LoadU32(word + 8) >= index.m_entryCount) return std::nullopt;
  }
  // Moving the image hands over the owning pointer and leaves the bytes where they are, so the
  // table pointers set above stay valid.
  index.m_image = std::move(image);
  return index;
}

// Does no range check: it relies on Open having checked the reference. The view is valid while the
// image lives and does not end in a zero byte.
std::string_view StoredSearchIndex::TextAt(const std::uint8_t* reference) const {
  return {m_text + LoadU32(reference), LoadU32(reference + 4)};
}

ItemView StoredSearchIndex::Item(std::uint32_t item) const {
  // Widened before multiplying, so that the product is not cut to 32 bits where size_t is wider.
  const std::uint8_t* record = m_items + std::size_t{item} * kItemSize;
  return {static_cast<SearchKind>(record[0]), TextAt(record + 4), TextAt(record + 12),
          static_cast<std::int16_t>(LoadU16(record + 2))};
}

EntryView StoredSearchIndex::Entry(std::uint32_t entry) const {
  const std::uint8_t* record = m_entries + std::size_t{entry} * kEntrySize;
  return {LoadU32(record), static_cast<SearchField>(record[4]), TextAt(record + 8), TextAt(record + 16)};
}

std::string_view StoredSearchIndex::WordText(std::size_t position) const {
  return TextAt(m_words + position * kWordSize);
}

std::uint32_t StoredSearchIndex::EntryOfWord(std::size_t position) const {
  return LoadU32(m_words + position * kWordSize + 8);
}

// Two binary searches over words sorted by their bytes. For "air", "duct", "ducts", "fan" and the
// prefix "duct" the first gives 1 and the second 3, so the result is [1, 3). An empty prefix gives
// the whole table, and a prefix that no word begins with gives an empty range.
WordPositions StoredSearchIndex::FindWords(std::string_view prefix) const {
  // The first position in [low, m_wordCount) whose word does not satisfy `before`.
  const auto partition = [this](std::size_t low, auto before) {
    std::size_t high = m_wordCount;
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      if (before(WordText(middle))) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low;
  };
  const std::size_t first = partition(0, [prefix](std::string_view word) { return word < prefix; });
  // Must start at `first`: from there on the words beginning with the prefix come before all
  // others, whereas smaller words ahead of them would mislead the halving.
  const std::size_t last = partition(first, [prefix](std::string_view word) { return word.starts_with(prefix); });
  return {first, last};
}

}  // namespace pevo::catalog::search
