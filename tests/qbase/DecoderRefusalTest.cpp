// The refusals of the format decoders, one rule at a time: each case breaks
// one rule in a sound dictionary or data file, reseals every checksum and
// the dictionary binding, so that only the rule stands in the way, and
// checks that the decoder refuses the image with the message that names the
// rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/qbase/format/ByteSource.h"
#include "platform/qbase/format/FileHeads.h"
#include "platform/qbase/format/RecordCodec.h"
#include "tests/qbase/StoreFixture.h"
#include "tests/support/StoreReseal.h"

namespace qbase::test {
namespace {

using format::LoadU16;
using format::LoadU32;
using format::LoadU64;
using format::SectionId;
using format::StoreU32;
using format::StoreU64;
using Image = std::vector<std::uint8_t>;

// Writes v low byte first, the order the cases rely on when they patch counts, attribute numbers
// and text units: 1099 (0x044B) becomes 4B 04. The two bytes at p must lie inside the image, since
// nothing here checks the range.
void StoreU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

// A dictionary of two classes and a data file with one record of each; the
// first record, M1, holds a short and three texts (attributes 1100, 1507,
// 1508, 1509 in that order), and PMD indexes its texts.
Dictionary TwoClasses() {
  using enum ValueType;
  // The order of the attributes matters: FirstClassAttribute(k) finds them in the dictionary image
  // as listed here, so k = 0 is 1507 and k = 1 is 1508, although the record holds 1100 first.
  // Attribute 1111 belongs to PUM alone, which lets a case name it as one that PMD lacks.
  return Dictionary{
      {{"PMD", {{1507, Wsz}, {1508, Wsz}, {1509, Wsz}, {1100, Short}}}, {"PUM", {{1509, Wsz}, {1111, Short}}}}};
}

StoreContent TwoRecords() {
  StoreContent content = EmptyCatalogContent();
  // The attributes are given out of order on purpose; the record stores them by ascending number,
  // so Attribute(0) is the short 1100 and Attribute(3) the text 1509. "X" is one UTF-16 unit, so
  // its two payload bytes also have the size of a short, and a case can change the type of 1509
  // without touching the length.
  content[kMappingRecords] = {Record("PMD", L"M1", {{1508, L"C1"}, {1507, L"Duct"}, {1100, short{1}}, {1509, L"X"}}),
                              Record("PUM", L"U1", {{1509, L"mm"}, {1111, short{1}}})};
  return content;
}

// The dictionary and the data file, with the places in them that the cases
// break, found from the layout of docs/store-format.md.
struct Images {
  Image ddq;
  Image qpd;

  // The section table entry of a section: id, checksum, offset, length.
  static std::uint8_t* Entry(Image& image, SectionId id) {
    // Walks the table entry by entry and compares the u32 id at the start of each. A case that
    // overwrites an id therefore has to look up what it needs before the write, since the old id
    // is no longer found afterwards.
    for (std::size_t at = format::kHeaderSize; at < HeadSize(image); at += format::kSectionEntrySize)
      if (LoadU32(image.data() + at) == static_cast<std::uint32_t>(id)) return image.data() + at;
    ADD_FAILURE() << "no section " << static_cast<std::uint32_t>(id);
    // Still a pointer into the image, so that the caller's arithmetic has something to work on;
    // the failure recorded above already marks the test as failed.
    return image.data();
  }
  static std::size_t Offset(Image& image, SectionId id) {
    // The offset follows the u32 id and the u32 checksum, so it is at byte 8 of the entry, and the
    // u64 length is at byte 16, where the cases write it.
    return static_cast<std::size_t>(LoadU64(Entry(image, id) + 8));
  }

  // The role: the data file's name, as bytes.
  static std::uint8_t* Role(Image& image) { return image.data() + Offset(image, SectionId::Role); }

  // The dictionary section: u16 class count, then the first class (u8 name
  // length, name, u16 attribute count, attributes of 3 bytes).
  std::uint8_t* Dictionary() { return ddq.data() + Offset(ddq, SectionId::Dictionary); }
  std::uint8_t* FirstClassName() { return Dictionary() + 2; }
  std::uint8_t* FirstClassAttributeCount() { return FirstClassName() + 1 + FirstClassName()[0]; }
  std::uint8_t* FirstClassAttribute(std::size_t k) { return FirstClassAttributeCount() + 2 + 3 * k; }
  // The position depends on the attribute count stored in the image, so it has to be asked for
  // before a case damages that count. For PMD the class takes 1 + 3 + 2 + 4 * 3 = 18 bytes, which
  // puts PUM at byte 20 of the section.
  std::uint8_t* SecondClassName() { return FirstClassAttribute(LoadU16(FirstClassAttributeCount())); }

  // The class table's first class: u8 name length, name, u32 record count,
  // u64 member array offset, the object-id index (u64 entry count, u8
  // level count, u64 per level), u8 value index count, then per value index
  // an i16 attribute and its index descriptor.
  std::uint8_t* ClassTable() { return qpd.data() + Offset(qpd, SectionId::Classes); }
  std::uint8_t* TableClassName() { return ClassTable() + 2; }
  // Skips the length byte, the name and the u32 record count. For PMD that is 1 + 3 + 4 = 8 bytes
  // past the name's length byte, or byte 10 of the class table.
  std::uint8_t* MembersOffset() { return TableClassName() + 1 + TableClassName()[0] + 4; }
  std::uint8_t* IdIndex() { return MembersOffset() + 8; }
  // An index descriptor has no stored size; it follows from the level count at byte 8. The fixed
  // part is 8 + 1 = 9 bytes and each level adds 8, so a descriptor of one level takes 17 bytes and
  // one of two levels 25.
  static std::uint8_t* AfterIndex(std::uint8_t* index) { return index + 9 + 8 * index[8]; }
  std::uint8_t* ValueIndexCount() { return AfterIndex(IdIndex()); }
  std::uint8_t* FirstValueIndex() { return ValueIndexCount() + 1; }
  std::uint8_t* SecondTableClassName() {
    std::uint8_t* at = ValueIndexCount() + 1;
    // Each value index is a 2-byte attribute number and then a descriptor, hence the + 2 before
    // AfterIndex. The first class has no recorded total length, so the second is reached only by
    // stepping over all its value indexes, three for PMD in the sound image.
    for (std::uint8_t k = 0; k < *ValueIndexCount(); ++k) at = AfterIndex(at + 2);
    return at;
  }

  // The first record and its k-th attribute: i16 number, u8 type, u8
  // reserved, u32 payload length, payload.
  std::uint8_t* FirstRecord() { return qpd.data() + Offset(qpd, SectionId::Records); }
  std::uint8_t* Attribute(std::size_t k) {
    // The object id stands between the record header and the attributes. Its length, the u32 at
    // byte 12, counts UTF-16 units, hence the factor 2: "M1" has 2 units and takes 4 bytes.
    std::uint8_t* at = FirstRecord() + format::kRecordHeaderSize + 2 * LoadU32(FirstRecord() + 12);
    // Attributes vary in size, so each step reads the payload length at byte 4 of the one before.
    // The short 1100 has 2 payload bytes, which puts Attribute(1) 8 + 2 = 10 bytes after
    // Attribute(0). A damaged length shifts every later position, so the cases work out their
    // pointers before they write.
    for (std::size_t i = 0; i < k; ++i) at += format::kAttributeHeaderSize + LoadU32(at + 4);
    return at;
  }
};

// The values are stages of one sequence: Refusal runs the decoders in this order and stops after
// the one asked for, so a later stage also needs the earlier ones to accept the images.
enum class Decoder { DictionaryFile, DataFile, Record };

const char* NameOf(Decoder decoder) {
  switch (decoder) {
    case Decoder::DictionaryFile: return "dictionary file";
    case Decoder::DataFile: return "data file";
    // Leaves the switch for the return at the end, so that every path through the function returns
    // a name.
    case Decoder::Record: break;
  }
  return "record";
}

// What the decoder says of the images: "" when it accepts them, else its
// refusal. The data file is opened with the dictionary, and the record
// decoder reads the first record once both files have opened.
std::string Refusal(Decoder decoder, const Images& images) {
  format::MemorySource ddq(images.ddq);
  format::DictionaryFile dictionary;
  // Returns at this stage for two reasons: the dictionary was refused, or nothing beyond it was
  // asked for. In the second case the message of a good status is the empty string that stands for
  // acceptance.
  if (const Status opened = format::OpenDictionaryFile(ddq, dictionary);
      !opened.ok() || decoder == Decoder::DictionaryFile)
    return opened.message();
  format::MemorySource qpd(images.qpd);
  format::DataFile data;
  // The name passed here is the one the role section is compared with. The case that changes the
  // first letter of the role to Q is refused because of this argument.
  if (const Status opened = format::OpenDataFile(qpd, dictionary, "ProductDbToPEVO.qpd", data);
      !opened.ok() || decoder == Decoder::DataFile)
    return opened.message();
  const format::Section& records = data.head.section(SectionId::Records);
  // The header has to lie inside the section before RecordLength may read from it, and the length
  // it yields is checked in turn before the subspan is taken. Damaged images reach this point, so
  // without the two checks the test itself could read outside the vector.
  if (!records.contains(records.offset, format::kRecordHeaderSize)) return "no first record";
  const std::uint32_t length = format::RecordLength(images.qpd.data() + records.offset);
  if (!records.contains(records.offset, length)) return "the first record runs outside its section";
  const format::Bytes record = format::Bytes(images.qpd).subspan(records.offset, length);
  format::RecordView view;
  // Two layers of rules follow each other. DecodeRecord judges the record by itself, such as its
  // order, lengths and texts; RecordFitsClass then compares the decoded view with the class
  // definition, which is where attribute 1099 and the wrong type of 1509 are refused.
  if (const Status decoded = format::DecodeRecord(record, view); !decoded.ok()) return decoded.message();
  // The class number comes from the record and indexes the class table of this data file, so it is
  // checked before it is used as a subscript.
  if (view.classNumber >= data.classes.classes.size()) return "class number out of range";
  return format::RecordFitsClass(view, *data.classes.classes[view.classNumber].definition).message();
}

void Reseal(Images& images) {
  // The span has a fixed length, so resealing rewrites the bytes of the data file in place and
  // cannot change its size. A case that needs another size resizes the vector before the reseal.
  const std::span<std::uint8_t> qpds[] = {images.qpd};
  ResealCatalog(images.ddq, qpds);
}

class DecoderRefusalTest : public ::testing::Test {
protected:
  // Keeps the catalogue's layout but puts in the small dictionary and three value indexes, all on
  // PMD. The check is an EXPECT because the ASSERT macros return from the enclosing function with
  // a value, which a constructor does not allow.
  DecoderRefusalTest() {
    StoreLayout layout = pevo::schema::CatalogLayout();
    layout.dictionary = TwoClasses();
    layout.indexed = {{"PMD", 1507}, {"PMD", 1508}, {"PMD", 1509}};
    EXPECT_TRUE(PublishStore(m_dir.path(), layout, TwoRecords()).ok());
    // Both files are read into memory once, and the tests work on copies of these images, so
    // damage never reaches the published files or the next case.
    m_sound = {ReadBytes(m_dir / "Category.ddq"), ReadBytes(m_dir / "ProductDbToPEVO.qpd")};
  }
  ScratchDirectory m_dir;
  Images m_sound;
};

TEST_F(DecoderRefusalTest, SoundImagesPassEveryDecoderBeforeAndAfterResealing) {
  Images resealed = m_sound;
  Reseal(resealed);
  // Resealing undamaged images must give back the published bytes exactly. This shows that the
  // reseal computes the same seals as the publisher, so that a refusal in the other tests comes
  // from the damage and not from the reseal.
  EXPECT_EQ(resealed.ddq, m_sound.ddq);
  EXPECT_EQ(resealed.qpd, m_sound.qpd);
  for (Decoder decoder : {Decoder::DictionaryFile, Decoder::DataFile, Decoder::Record})
    EXPECT_EQ(Refusal(decoder, resealed), "") << NameOf(decoder);
}

TEST_F(DecoderRefusalTest, EachBrokenRuleIsRefusedByName) {
  struct Case {
    const char* rule;
    Decoder decoder;
    // A plain function pointer is enough because the lambdas capture nothing; all they need comes
    // through the Images argument.
    void (*damage)(Images&);
    const char* refusal;
  };
  using enum Decoder;
  // Follows the order in which the decoders run: frame, dictionary section, class table, record.
  // The refusals are compared as whole strings, so a change in the wording of a decoder message
  // has to be made here too.
  const Case cases[] = {
      // The frame, in either kind of file.
      {"no store magic", DictionaryFile, [](Images& i) { i.ddq[1] = 'X'; }, "not a store file (no store magic)"},
      {"a file shorter than its section table", DataFile,
       [](Images& i) {
         i.qpd.resize(format::kHeaderSize + format::kSectionEntrySize);  // too short to reseal
         // Since the reseal does not handle this image, the recorded size is corrected by hand.
         // Otherwise the size check could refuse the file before the section table is looked at.
         StoreU64(i.qpd.data() + kFileSizeAt, i.qpd.size());
       },
       "section table runs past the end of the file"},
      {"reserved header bytes of a dictionary file", DictionaryFile, [](Images& i) { i.ddq[63] = 1; },
       "reserved header bytes are not zero"},
      {"reserved header bytes of a data file", DataFile, [](Images& i) { i.qpd[48] = 0x80; },
       "reserved header bytes are not zero"},
      {"overlapping sections", DataFile,
       [](Images& i) {
         // Only the offset changes, so Members now starts on the same byte as Records and keeps
         // its own length.
         StoreU64(Images::Entry(i.qpd, SectionId::Members) + 8, Images::Offset(i.qpd, SectionId::Records));
       },
       "sections 3 and 4 overlap"},
      {"a section that ends past the file", DictionaryFile,
       [](Images& i) { StoreU64(Images::Entry(i.ddq, SectionId::Dictionary) + 16, i.ddq.size()); },
       "section 1 lies outside the file"},
      {"a repeated section", DataFile,
       [](Images& i) {
         // The number of entries stays as it was, so the count rule still holds and only the
         // second appearance of id 3 is left to refuse.
         StoreU32(Images::Entry(i.qpd, SectionId::Index), static_cast<std::uint32_t>(SectionId::Records));
       },
       "section table holds an unexpected or repeated section 3"},
      {"a section of the other kind", DictionaryFile,
       [](Images& i) {
         // Id 5 is a section of data files, so here it is unexpected rather than repeated; one
         // message covers both.
         StoreU32(Images::Entry(i.ddq, SectionId::Dictionary), static_cast<std::uint32_t>(SectionId::Index));
       },
       "section table holds an unexpected or repeated section 5"},
      {"a section count not that of the kind", DictionaryFile, [](Images& i) { StoreU32(i.ddq.data() + 12, 2); },
       "section table lists 2 sections, expected 1"},
      {"an older format version", DataFile, [](Images& i) { StoreU16(i.qpd.data() + 8, 1); },
       "the file was written by an older version of the store (format version 1); rebuild the catalogue with this "
       "version"},
      {"a newer format version", DictionaryFile, [](Images& i) { StoreU16(i.ddq.data() + 8, 3); },
       "the file was written by a newer version of the store (format version 3, this version reads 2)"},
      {"a data file in the dictionary's place", DictionaryFile, [](Images& i) { i.ddq = i.qpd; },
       "not a dictionary (DDQ) file (kind 2)"},
      {"a dictionary in the data file's place", DataFile, [](Images& i) { i.qpd = i.ddq; },
       "not a data (QPD) file (kind 1)"},
      {"page checksums that do not fit the pages", DataFile,
       [](Images& i) { StoreU64(Images::Entry(i.qpd, SectionId::PageChecksums) + 16, 0); },
       "page checksums section does not fit the 1 pages it covers"},
      {"an empty role", DataFile, [](Images& i) { StoreU64(Images::Entry(i.qpd, SectionId::Role) + 16, 0); },
       "role section is empty"},
      {"the role of another data file", DataFile, [](Images& i) { Images::Role(i.qpd)[0] = 'Q'; },
       "is the data file QroductDbToPEVO.qpd of its catalogue, not ProductDbToPEVO.qpd"},
      // The dictionary section.
      {"a dictionary with bytes after its last class", DictionaryFile,
       [](Images& i) {
         // The byte is appended before the entry is looked up, because push_back may move the
         // vector's storage and leave an earlier pointer dangling.
         i.ddq.push_back(0);
         std::uint8_t* entry = Images::Entry(i.ddq, SectionId::Dictionary);
         // Stretches the section to the new end of the file, its size less the section's offset.
         // The two classes take 2 + 18 + 12 = 32 bytes, so the added byte is left over after the
         // last one.
         StoreU64(entry + 16, i.ddq.size() - LoadU64(entry + 8));
       },
       "dictionary section has trailing or missing bytes"},
      {"a dictionary too short for its class count", DictionaryFile,
       [](Images& i) { StoreU64(Images::Entry(i.ddq, SectionId::Dictionary) + 16, 1); },
       "dictionary section is truncated"},
      {"more classes than the dictionary holds", DictionaryFile, [](Images& i) { StoreU16(i.Dictionary(), 0xFFFF); },
       "dictionary class count exceeds its section"},
      {"more attributes than the dictionary holds", DictionaryFile,
       [](Images& i) { StoreU16(i.FirstClassAttributeCount(), 0xFFFF); },
       "dictionary attribute count exceeds its section"},
      {"a class name longer than the dictionary", DictionaryFile, [](Images& i) { i.FirstClassName()[0] = 0xFF; },
       "dictionary section is truncated"},
      {"a class name with a space", DictionaryFile, [](Images& i) { i.FirstClassName()[2] = ' '; },
       "dictionary: class name \"P D\" is not 1 to 255 visible ASCII characters"},
      {"a class defined twice", DictionaryFile,
       [](Images& i) { std::copy_n(i.FirstClassName(), 4, i.SecondClassName()); },
       "dictionary: class PMD is defined twice"},
      {"an attribute defined twice", DictionaryFile,
       [](Images& i) { std::copy_n(i.FirstClassAttribute(0), 2, i.FirstClassAttribute(1)); },
       "dictionary: class PMD defines attribute 1507 twice"},
      {"an attribute of an unknown type", DictionaryFile, [](Images& i) { i.FirstClassAttribute(1)[2] = 9; },
       "dictionary: class PMD attribute 1508 has an unknown type"},
      // The class table.
      {"more classes than the dictionary's", DataFile, [](Images& i) { StoreU16(i.ClassTable(), 3); },
       "class table: class count exceeds the dictionary's"},
      {"a class table with bytes after its last class", DataFile, [](Images& i) { StoreU16(i.ClassTable(), 1); },
       "class table has trailing bytes"},
      {"a class name longer than the class table", DataFile, [](Images& i) { i.TableClassName()[0] = 0xFF; },
       "class table is truncated"},
      {"a class table that ends inside its value indexes", DataFile,
       [](Images& i) {
         // With one class claimed, the section is cut right after that class's value index count.
         // The count still promises three indexes and none follows, so the decoder runs out of
         // bytes inside the class.
         StoreU16(i.ClassTable(), 1);
         StoreU64(Images::Entry(i.qpd, SectionId::Classes) + 16,
                  static_cast<std::uint64_t>(i.ValueIndexCount() + 1 - i.ClassTable()));
       },
       "class table is truncated"},
      {"a class the dictionary does not define", DataFile, [](Images& i) { i.TableClassName()[3] = 'X'; },
       "class table: class PMX is not in the dictionary"},
      {"a class listed twice", DataFile,
       [](Images& i) { std::copy_n(i.TableClassName(), 4, i.SecondTableClassName()); },
       "class table: class PMD is listed twice"},
      {"a member array outside its section", DataFile, [](Images& i) { StoreU64(i.MembersOffset(), 0); },
       "class table: member array of PMD lies outside its section"},
      {"an object-id index of another entry count", DataFile, [](Images& i) { StoreU64(i.IdIndex(), 2); },
       "class table: object-id index of PMD is damaged"},
      {"more value indexes than attributes", DataFile, [](Images& i) { *i.ValueIndexCount() = 5; },
       "class table: value index count of PMD is damaged"},
      {"an index of an attribute the class lacks", DataFile, [](Images& i) { StoreU16(i.FirstValueIndex(), 1111); },
       "class table: index of PMD attribute 1111 is not allowed"},
      {"an index of more entries than records", DataFile, [](Images& i) { StoreU64(i.FirstValueIndex() + 2, 2); },
       "class table: index of PMD attribute 1507 is damaged"},
      // The record.
      {"a record length shorter than its header", Record, [](Images& i) { StoreU32(i.FirstRecord(), 8); },
       "record length is damaged"},
      {"attributes out of order", Record,
       [](Images& i) {
         // Swaps just the two-byte numbers; types, lengths and payloads stay in place. Both
         // attributes are texts, so each number still has the right type and only the order is
         // wrong.
         std::swap_ranges(i.Attribute(1), i.Attribute(1) + 2, i.Attribute(2));  // 1508 before 1507
       },
       "record attributes are out of order or repeated"},
      {"an attribute repeated", Record, [](Images& i) { std::copy_n(i.Attribute(1), 2, i.Attribute(2)); },
       "record attributes are out of order or repeated"},
      {"bytes after the last attribute", Record, [](Images& i) { StoreU32(i.Attribute(3) + 4, 0); },
       "record has trailing bytes"},
      {"a non-zero reserved attribute byte", Record, [](Images& i) { i.Attribute(0)[3] = 1; },
       "record attribute 1100 is damaged"},
      {"an attribute of an unknown type", Record, [](Images& i) { i.Attribute(0)[2] = 5; },
       "record attribute 1100 is damaged"},
      {"more attributes than the record holds", Record, [](Images& i) { StoreU16(i.FirstRecord() + 6, 0xFFFF); },
       "record attribute count is damaged"},
      {"an empty object id", Record, [](Images& i) { StoreU32(i.FirstRecord() + 12, 0); },
       "record object id is damaged"},
      {"an object id holding U+0000", Record, [](Images& i) { StoreU16(i.FirstRecord() + 16, 0); },
       "record object id is damaged"},
      {"a text of an odd byte count", Record, [](Images& i) { StoreU32(i.Attribute(3) + 4, 1); },
       "record attribute 1509 holds a damaged value"},
      {"a text holding U+0000", Record, [](Images& i) { StoreU16(i.Attribute(1) + 8, 0); },
       "record attribute 1507 holds a damaged value"},
      {"an attribute the class does not define", Record, [](Images& i) { StoreU16(i.Attribute(0), 1099); },
       "attribute 1099 is not in class PMD"},
      {"an attribute of another type than the dictionary's", Record, [](Images& i) { i.Attribute(3)[2] = 2; },
       "attribute 1509 holds short, the dictionary says wsz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Images damaged = m_sound;
    c.damage(damaged);
    // Has to come after the damage: the checksums must cover the changed bytes, or a mismatch
    // would be reported in place of the rule under test.
    Reseal(damaged);
    EXPECT_EQ(Refusal(c.decoder, damaged), c.refusal) << NameOf(c.decoder) << " decoder";
  }
}

// The recorded size is part of the head that its checksum covers: a head
// sealed for a longer file refuses the file without the extra bytes.
TEST_F(DecoderRefusalTest, RecordedSizeMustBeTheFileSize) {
  for (Decoder decoder : {Decoder::DictionaryFile, Decoder::DataFile}) {
    Images damaged = m_sound;
    // A reference into damaged, not a copy, so that the reseal below sees the resized image.
    Image& image = decoder == Decoder::DictionaryFile ? damaged.ddq : damaged.qpd;
    const std::size_t size = image.size();
    // The order of the next steps is the point of the test: grow, seal, shrink. The seal records
    // size + 8, and cutting the eight bytes off again leaves a head that is intact but wrong about
    // the file. A file of 1000 bytes would be refused as 1000 bytes long with 1008 recorded.
    image.resize(size + 8);
    Reseal(damaged);
    image.resize(size);
    EXPECT_EQ(Refusal(decoder, damaged), "file is " + std::to_string(size) + " bytes, its header records " +
                                             std::to_string(size + 8) + " (truncated or extended)")
        << NameOf(decoder);
  }
}

}  // namespace
}  // namespace qbase::test
