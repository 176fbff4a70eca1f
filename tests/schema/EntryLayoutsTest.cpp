// The entry layouts of the catalogue's byte arrays and the field access
// that readers and writers share.

#include "schema/EntryLayouts.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pevo::schema {
namespace {

// The expected place of one field, in bytes from the start of its entry.
struct FieldPlace {
  std::string_view name;
  std::size_t offset;
  std::size_t width;
};

// An independent copy of the two layouts, as the store's files hold them.
TEST(EntryLayouts, FieldsSitWhereTheFilesHoldThem) {
  // The fields follow one another without gaps, and the last one ends at the entry's size: 246 + 2
  // = 248 here, 2 + 256 = 258 for the value entry.
  const std::vector<FieldPlace> category = {{"property", 0, 40}, {"allowed", 40, 200}, {"instance", 240, 2},
                                            {"visible", 242, 2}, {"editable", 244, 2}, {"nonBasic", 246, 2}};
  const std::vector<FieldPlace> value = {{"number", 0, 2}, {"text", 2, 256}};
  const auto check = [](const EntryLayout& layout, std::size_t size, const std::vector<FieldPlace>& places) {
    EXPECT_EQ(layout.size, size);
    // Stops before the loop could index past the shorter list. It leaves only the lambda, so a
    // mismatch in one layout does not keep the other from being checked.
    ASSERT_EQ(layout.fields.size(), places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
      EXPECT_EQ(layout.fields[i].name, places[i].name);
      EXPECT_EQ(layout.fields[i].offset, places[i].offset) << places[i].name;
      EXPECT_EQ(layout.fields[i].width, places[i].width) << places[i].name;
    }
  };
  check(kCategoryPropertyEntry, 248, category);
  check(kPropertyValueEntry, 258, value);
}

TEST(EntryLayouts, FoundByRecordClassAndAttribute) {
  // Addresses are compared: the lookup hands out the shared layout object itself. The crossed
  // pairs below show that class and attribute must both match.
  EXPECT_EQ(FindEntryLayout("CAT", 1605), &kCategoryPropertyEntry);
  EXPECT_EQ(FindEntryLayout("PRT", 1604), &kPropertyValueEntry);
  EXPECT_EQ(FindEntryLayout("CAT", 1604), nullptr);
  EXPECT_EQ(FindEntryLayout("PRT", 1605), nullptr);
  EXPECT_EQ(FindEntryLayout("DIS", 1603), nullptr);
}

// Holds what is written, the two bytes expected in the entry and the number read back, which
// differs from the written one where 16 bits or the field's sign change it.
struct NumberCase {
  const EntryField& field;
  std::int32_t written;
  std::uint8_t low;
  std::uint8_t high;
  std::int32_t read;
};

TEST(EntryLayouts, NumbersAreWordsLowByteFirstReadByTheFieldsSign) {
  // The same bytes read differently by field: FE FF is -2 in the signed kNumber and 65534 in the
  // unsigned kVisible. 0x8001 is 32769 and comes back as 32769 - 65536 = -32767. Of 0x10203 only
  // the low word 0x0203 is kept.
  const NumberCase cases[] = {
      {valueentry::kNumber, -2, 0xFE, 0xFF, -2},         {valueentry::kNumber, 32767, 0xFF, 0x7F, 32767},
      {valueentry::kNumber, 0x8001, 0x01, 0x80, -32767}, {categoryentry::kVisible, 0xFFFE, 0xFE, 0xFF, 0xFFFE},
      {categoryentry::kVisible, -1, 0xFF, 0xFF, 65535},  {categoryentry::kNonBasic, 0x10203, 0x03, 0x02, 0x0203},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string(c.field.name) + " " + std::to_string(c.written));
    // Sized for the larger of the two layouts, so fields of both fit.
    std::array<std::uint8_t, 258> entry{};
    WriteNumber(entry, c.field, c.written);
    EXPECT_EQ(entry[c.field.offset], c.low);
    EXPECT_EQ(entry[c.field.offset + 1], c.high);
    EXPECT_EQ(ReadNumber(entry, c.field), c.read);
  }
}

struct TextCase {
  std::string written;
  std::string read;
};

TEST(EntryLayouts, TextsArePaddedAndEndAtTheirFirstNulOrTheFieldsEnd) {
  const std::string full(40, 'x');
  // The explicit length 5 keeps the NUL inside the last text; without it the string would end at
  // "ab" and the case would test nothing new.
  const TextCase cases[] = {
      {"", ""}, {"abc", "abc"}, {full, full}, {full + "yz", full}, {std::string("ab\0cd", 5), "ab"}};
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.written);
    std::array<std::uint8_t, 248> entry;
    // A filler that is neither zero nor a letter of the texts, so that missing padding and a write
    // beyond the field both show.
    entry.fill(0xAA);
    WriteText(entry, categoryentry::kPropertyId, c.written);
    EXPECT_EQ(ReadText(entry, categoryentry::kPropertyId), c.read);
    EXPECT_EQ(entry[39], c.written.size() >= 40 ? 'x' : 0);  // padded to the field's end
    EXPECT_EQ(entry[40], 0xAA);                              // and no further
  }
}

}  // namespace
}  // namespace pevo::schema
