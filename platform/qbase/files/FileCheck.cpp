/*
 * Checks a whole file image by working out again what its records imply and comparing that with
 * the stored tables. CheckFrame comes first, since a head that does not decode leaves no section
 * offsets to follow; then the file's tables are opened, DecodeRecords walks the records, and
 * CheckClass holds member array, ids and indexes against them. Findings are appended to one
 * problems list, and checking goes on where the damage allows it. The dictionary image has to be
 * checked before the data images, which need its decoded result.
 */
#include "platform/qbase/files/FileCheck.h"

#include <algorithm>

#include "platform/dral/StringUtil.h"
#include "platform/qbase/format/Checksum.h"
#include "platform/qbase/format/DictionaryCodec.h"
#include "platform/qbase/format/PageChecks.h"
#include "platform/qbase/format/RecordCodec.h"
#include "platform/qbase/format/TextCodec.h"

namespace qbase::files {
namespace {

using format::Bytes;
using format::ClassEntry;
using format::IndexDesc;
using format::IndexKey;
using format::SectionId;

// Every page checksum of a data file whose head has decoded.
void CheckPages(Bytes image, const format::FileHead& head, std::vector<Status>& problems) {
  const format::PageRegion region = format::PageRegionOf(head.sections);
  // A mismatch does not end the loop, so every damaged page is reported by itself.
  for (std::uint64_t page = region.firstPage; region.HoldsPage(page); ++page) {
    const std::uint32_t expected = format::LoadU32(image.data() + region.ChecksumOffsetOf(page));
    if (format::PageChecksum(region, page, image.subspan(static_cast<std::size_t>(page * format::kPageSize))) !=
        expected)
      problems.push_back(Status::Damaged(region.DescribePage(page) + ": checksum mismatch"));
  }
}

// The head of an image and the checksums of its content and sections.
bool CheckFrame(Bytes image, format::FileKind kind, format::FileHead& head, std::vector<Status>& problems) {
  // False means that the head is unusable. Checksum mismatches still return true, so a caller that
  // needs a sound file must also look at whether problems has grown.
  if (Status decoded = format::DecodeHead(image, image.size(), kind, head); !decoded.ok()) {
    problems.push_back(std::move(decoded));
    return false;
  }
  if (format::ContentCrc(image) != head.contentCrc) problems.push_back(Status::Damaged("content checksum mismatch"));
  for (const format::Section& s : head.sections)
    if (format::Crc32c(image.subspan(s.offset, s.length)) != s.crc)
      problems.push_back(
          Status::Damaged("section " + std::to_string(static_cast<std::uint32_t>(s.id)) + " checksum mismatch"));
  if (kind == format::FileKind::Data) CheckPages(image, head, problems);
  return true;
}

// One decoded record of the Records section.
struct Decoded {
  // Counted from the start of the image, not of the section, because member arrays and index
  // entries name records that way.
  std::uint64_t offset = 0;
  format::RecordView view;
};

// Decodes the Records section record by record; stops at the first record
// whose framing is damaged, since the next one cannot be found.
std::vector<Decoded> DecodeRecords(Bytes image, const format::DataFile& file, std::vector<Status>& problems) {
  const format::Section& section = file.head.section(SectionId::Records);
  std::vector<Decoded> records;
  std::uint64_t offset = section.offset;
  while (offset < section.end()) {
    const std::string where = "record at offset " + std::to_string(offset);
    // The header must lie inside the section before RecordLength reads from it.
    if (!section.contains(offset, format::kRecordHeaderSize)) {
      problems.push_back(Status::Damaged(where + ": truncated header"));
      break;
    }
    const std::uint32_t length = format::RecordLength(image.data() + offset);
    // A length below the header size is refused because 0, for one, would leave offset where it is
    // and the loop would not end.
    if (length < format::kRecordHeaderSize || !section.contains(offset, length)) {
      problems.push_back(Status::Damaged(where + ": length runs outside the records section"));
      break;
    }
    Decoded r;
    r.offset = offset;
    // Moves on before decoding, so that a record with a sound length but damaged content is
    // reported and skipped, and the walk goes on with the next one.
    offset += length;
    // The class number is tested before it indexes the class table. Only records that pass all
    // three tests are kept, so later code may use classNumber as an index without testing it
    // again.
    if (Status decoded = format::DecodeRecord(image.subspan(r.offset, length), r.view); !decoded.ok()) {
      problems.push_back(decoded.Prefixed(where + ": "));
    } else if (r.view.classNumber >= file.classes.classes.size()) {
      problems.push_back(Status::Damaged(where + ": class number " + std::to_string(r.view.classNumber) +
                                         " is not in the class table"));
    } else if (Status fits = format::RecordFitsClass(r.view, *file.classes.classes[r.view.classNumber].definition);
               !fits.ok()) {
      problems.push_back(fits.Prefixed(where + ": "));
    } else {
      records.push_back(std::move(r));
    }
  }
  return records;
}

// The records of one class, in record order.
std::vector<const Decoded*> RecordsOf(const std::vector<Decoded>& records, std::size_t classNumber) {
  // The pointers refer into records, which must not grow or move while they are in use.
  std::vector<const Decoded*> mine;
  for (const Decoded& r : records)
    if (r.view.classNumber == classNumber) mine.push_back(&r);
  return mine;
}

// The class's member array lists exactly its records, in record order, at
// the positions they name.
void CheckMembers(Bytes image, const ClassEntry& cls, const std::vector<const Decoded*>& mine,
                  std::vector<Status>& problems) {
  // With equal counts the loop below reads no more than recordCount entries. A record that
  // DecodeRecords dropped is missing here too and shows up as a difference in count.
  if (mine.size() != cls.recordCount) {
    problems.push_back(Status::Damaged("class " + cls.name + " lists " + std::to_string(cls.recordCount) +
                                       " records, the file holds " + std::to_string(mine.size())));
    return;
  }
  for (std::size_t k = 0; k < mine.size(); ++k) {
    const std::uint64_t listed = format::LoadU64(image.data() + cls.membersOffset + k * format::kMemberEntrySize);
    // Tests both directions: entry k names the record's offset, and the record names position k.
    // The first disagreement ends the check, since one shifted entry would repeat it for all that
    // follow.
    if (listed != mine[k]->offset || mine[k]->view.memberIndex != k) {
      problems.push_back(
          Status::Damaged("class " + cls.name + " member " + std::to_string(k) + " does not agree with the records"));
      return;
    }
  }
}

// Object ids unique within the class.
void CheckUniqueIds(const ClassEntry& cls, const std::vector<const Decoded*>& mine, std::vector<Status>& problems) {
  // Sorting puts equal ids side by side, and in sorted order "not less than the next" means equal.
  // An id held three times is reported twice.
  std::vector<Bytes> ids;
  for (const Decoded* r : mine) ids.push_back(r->view.objectId);
  const auto less = [](Bytes a, Bytes b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
  };
  std::sort(ids.begin(), ids.end(), less);
  for (std::size_t i = 1; i < ids.size(); ++i)
    if (!less(ids[i - 1], ids[i]))
      problems.push_back(Status::Damaged("class " + cls.name + " holds object id \"" +
                                         dral::StringUtil::ToUtf8(format::TextOfUtf16(ids[i])) + "\" twice"));
}

// The index agrees with the records: its entries are exactly the keys the
// records give (keyOf: a record's key bytes, or nothing when the index does
// not list it), sorted; every fence level repeats every kIndexFanout-th
// entry of the level below.
template <typename KeyOf>
void CheckIndex(Bytes image, const std::string& name, const IndexDesc& index, const std::vector<const Decoded*>& mine,
                KeyOf keyOf, std::vector<Status>& problems) {
  // Built from the records alone, and sorted as the encoder sorts its keys, so that position i can
  // be compared directly with entry i of the lowest level.
  std::vector<IndexKey> expected;
  for (const Decoded* r : mine)
    if (const std::optional<Bytes> key = keyOf(r->view)) expected.push_back({format::KeyHash(*key), r->offset});
  std::sort(expected.begin(), expected.end());
  if (expected.size() != index.entryCount) {
    problems.push_back(Status::Damaged(name + " lists " + std::to_string(index.entryCount) +
                                       " entries, the records give " + std::to_string(expected.size())));
    return;
  }
  // stride is the distance in expected between neighbouring entries of a level: 1 at level 0, then
  // kIndexFanout times more per level. Were the fanout 4, entry 3 of level 2 would be compared
  // with expected[48].
  std::uint64_t stride = 1;
  for (std::size_t k = 0; k < index.levelCount; ++k, stride *= format::kIndexFanout) {
    const format::IndexLevel& level = index.levels[k];
    for (std::uint64_t i = 0; i < level.count; ++i) {
      // An entry is two 64-bit numbers: the key's hash, then the record's offset.
      const std::uint8_t* p = image.data() + level.offset + i * format::kIndexEntrySize;
      if (IndexKey{format::LoadU64(p), format::LoadU64(p + 8)} != expected[static_cast<std::size_t>(i * stride)]) {
        problems.push_back(Status::Damaged(name + " level " + std::to_string(k) + " entry " + std::to_string(i) +
                                           " does not agree with the records"));
        return;
      }
    }
  }
}

void CheckClass(Bytes image, const ClassEntry& cls, const std::vector<const Decoded*>& mine,
                std::vector<Status>& problems) {
  // The checks do not depend on one another's outcome; a wrong member array does not keep the
  // indexes from being checked.
  CheckMembers(image, cls, mine, problems);
  CheckUniqueIds(cls, mine, problems);
  CheckIndex(
      image, "object-id index of " + cls.name, cls.idIndex, mine,
      [](const format::RecordView& r) { return std::optional<Bytes>(r.objectId); }, problems);
  for (const format::ValueIndex& v : cls.valueIndexes)
    CheckIndex(
        image, "index of " + cls.name + " attribute " + std::to_string(v.attribute), v.index, mine,
        [&](const format::RecordView& r) {
          // A record without the attribute, or with another type in it, gives no key and must not
          // be counted in the index. The payload has to be the bytes that the encoder hashes: for
          // the short 258, 0x02 then 0x01.
          const format::AttributeView* a = r.Find(v.attribute);
          return a != nullptr && a->type == v.type ? std::optional<Bytes>(a->payload) : std::nullopt;
        },
        problems);
}

// Needs a record that DecodeRecords kept, since the class number is used unchecked. Attributes
// keep their stored order.
StoreRecord ToStoreRecord(const format::DataFile& file, const Decoded& r) {
  StoreRecord record;
  record.recordClass = file.classes.classes[r.view.classNumber].name;
  record.objectId = format::TextOfUtf16(r.view.objectId);
  for (const format::AttributeView& a : r.view.attributes) record.attributes.emplace_back(a.number, format::Value(a));
  return record;
}

}  // namespace

std::optional<format::DictionaryFile> CheckDictionaryImage(Bytes image, std::vector<Status>& problems) {
  format::DictionaryFile file;
  // The list may already hold findings from earlier checks; comparing sizes tells whether this
  // image added any.
  const std::size_t before = problems.size();
  if (!CheckFrame(image, format::FileKind::Dictionary, file.head, problems)) return std::nullopt;
  format::MemorySource source(image);
  // Runs even after a checksum mismatch, so that faults in the dictionary itself are reported too.
  if (Status opened = format::OpenDictionaryFile(source, file); !opened.ok()) problems.push_back(std::move(opened));
  // A checksum mismatch alone is enough to withhold the dictionary, even if it decoded.
  if (problems.size() != before) return std::nullopt;
  return file;
}

void CheckDataImage(Bytes image, const format::DictionaryFile* dictionary, const std::string& role,
                    std::vector<Status>& problems, std::vector<StoreRecord>* records) {
  format::DataFile file;
  // Done before the dictionary is asked for, so that checksum damage is reported even when the
  // records cannot be checked.
  if (!CheckFrame(image, format::FileKind::Data, file.head, problems)) return;
  if (dictionary == nullptr) {
    problems.push_back(Status::Damaged("records not checked: there is no sound dictionary"));
    return;
  }
  format::MemorySource source(image);
  if (Status opened = format::OpenDataFile(source, *dictionary, role, file); !opened.ok()) {
    problems.push_back(std::move(opened));
    return;
  }
  const std::vector<Decoded> decoded = DecodeRecords(image, file, problems);
  // Goes by the class table, so a class whose records were all dropped is still checked.
  for (std::size_t c = 0; c < file.classes.classes.size(); ++c)
    CheckClass(image, file.classes.classes[c], RecordsOf(decoded, c), problems);
  // Records are handed over even when problems were found, without those that did not decode; a
  // caller that needs the complete content must look at problems first.
  if (records != nullptr)
    for (const Decoded& r : decoded) records->push_back(ToStoreRecord(file, r));
}

}  // namespace qbase::files
