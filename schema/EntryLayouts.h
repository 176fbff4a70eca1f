#pragma once
// The two byte-array attributes made of fixed-size entries packed without a
// header: the property entries of a category (248 bytes each) and the value
// entries of a property (258 bytes each). Each field has a fixed offset and
// width inside its entry; texts are 8-bit (UTF-8), padded with NULs, and end
// at their first NUL or at the field's end; numbers are 16-bit words, low
// byte first.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "schema/CatalogSchema.h"

namespace pevo::schema {

enum class FieldKind {
  Text,        // 8-bit text, NUL-padded to the field's width
  Unsigned16,  // a word
  Signed16,    // a word read as two's complement
};

// One field of an entry. `name` names it in the record-level source, which
// may leave out a field that is not `required`: an omitted number is
// `defaultValue`, an omitted text is empty.
struct EntryField {
  std::string_view name;
  FieldKind kind;
  std::size_t offset;
  std::size_t width;
  bool required;
  std::int64_t defaultValue;
};

// The entries of one attribute of one record class; `fields` tile the
// entry's `size` bytes in offset order.
struct EntryLayout {
  std::string_view recordClass;
  short attribute;
  std::size_t size;
  std::span<const EntryField> fields;
};

namespace detail {
// The field that follows `previous` in its entry.
constexpr EntryField After(const EntryField& previous, std::string_view name, FieldKind kind, std::size_t width,
                           bool required, std::int64_t defaultValue) {
  return {name, kind, previous.offset + previous.width, width, required, defaultValue};
}
}  // namespace detail

// The fields of a category's property entry: the property's object id, the
// allowed values of a value list (see AllowedValues.h), and four flags. The
// last flag is stored inverted: 0 marks a basic property.
namespace categoryentry {
inline constexpr EntryField kPropertyId{"property", FieldKind::Text, 0, 40, true, 0};
inline constexpr EntryField kAllowedValues = detail::After(kPropertyId, "allowed", FieldKind::Text, 200, false, 0);
inline constexpr EntryField kInstance = detail::After(kAllowedValues, "instance", FieldKind::Unsigned16, 2, false, 0);
inline constexpr EntryField kVisible = detail::After(kInstance, "visible", FieldKind::Unsigned16, 2, false, 1);
inline constexpr EntryField kEditable = detail::After(kVisible, "editable", FieldKind::Unsigned16, 2, false, 0);
inline constexpr EntryField kNonBasic = detail::After(kEditable, "nonBasic", FieldKind::Unsigned16, 2, false, 0);
inline constexpr std::array<EntryField, 6> kFields = {kPropertyId, kAllowedValues, kInstance,
                                                      kVisible,    kEditable,      kNonBasic};
}  // namespace categoryentry

// The fields of a property's value entry: the value's number and its text.
namespace valueentry {
inline constexpr EntryField kNumber{"number", FieldKind::Signed16, 0, 2, true, 0};
inline constexpr EntryField kText = detail::After(kNumber, "text", FieldKind::Text, 256, true, 0);
inline constexpr std::array<EntryField, 2> kFields = {kNumber, kText};
}  // namespace valueentry

inline constexpr EntryLayout kCategoryPropertyEntry{kCategoryClass, kAttrPropertyEntries, 248, categoryentry::kFields};
inline constexpr EntryLayout kPropertyValueEntry{kPropertyClass, kAttrValueEntries, 258, valueentry::kFields};

// Every attribute whose bytes are entries.
inline constexpr std::array<const EntryLayout*, 2> kEntryLayouts = {&kCategoryPropertyEntry, &kPropertyValueEntry};

// The layout of the entries of `attribute` in records of `recordClass`, or
// null when its bytes have none.
constexpr const EntryLayout* FindEntryLayout(std::string_view recordClass, short attribute) {
  for (const EntryLayout* layout : kEntryLayouts) {
    if (layout->recordClass == recordClass && layout->attribute == attribute) return layout;
  }
  return nullptr;
}

namespace detail {
constexpr bool FieldsTileEntry(const EntryLayout& layout) {
  std::size_t offset = 0;
  for (const EntryField& field : layout.fields) {
    if (field.offset != offset) return false;
    offset += field.width;
  }
  return offset == layout.size;
}
static_assert(FieldsTileEntry(kCategoryPropertyEntry));
static_assert(FieldsTileEntry(kPropertyValueEntry));
}  // namespace detail

// The bytes of `field` inside `entry`, whose size is at least the field's
// offset plus width (an entry of its layout's size).
std::span<const std::uint8_t> FieldBytes(std::span<const std::uint8_t> entry, const EntryField& field);
std::span<std::uint8_t> FieldBytes(std::span<std::uint8_t> entry, const EntryField& field);

// The number in a number field: 0 to 65535 for an unsigned field, -32768
// to 32767 for a signed one.
std::int32_t ReadNumber(std::span<const std::uint8_t> entry, const EntryField& field);

// The text of a text field: its bytes up to the first NUL, or all of them.
std::string_view ReadText(std::span<const std::uint8_t> entry, const EntryField& field);

// Stores the low 16 bits of `number` in a number field.
void WriteNumber(std::span<std::uint8_t> entry, const EntryField& field, std::int32_t number);

// Stores `text` in a text field, NUL-padded; a text longer than the field
// keeps only the bytes that fit.
void WriteText(std::span<std::uint8_t> entry, const EntryField& field, std::string_view text);

}  // namespace pevo::schema
