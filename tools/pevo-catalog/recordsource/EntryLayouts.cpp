/*
 * Turns JSON arrays of entry objects into packed byte arrays and back, driven by a table that
 * lists each entry's fields in byte order. A caller first looks up the layout for a record class
 * and attribute, then passes it to the encoder or the decoder. Encoding checks an entry's members,
 * then appends its fields one after another at fixed sizes. Decoding cuts the bytes by the same
 * sizes, then encodes its own result again and gives it up unless the bytes match.
 */
#include "tools/pevo-catalog/recordsource/EntryLayouts.h"

#include <algorithm>
#include <string>

#include "platform/dral/StringUtil.h"
#include "tools/pevo-catalog/recordsource/SourceValues.h"

namespace pevo::catalog {

namespace {

enum class FieldKind {
  Text,        // UTF-8, NUL-padded to the field's size (a full field has no NUL)
  Unsigned16,  // little-endian word
  Signed16,    // little-endian two's complement
};

struct EntryField {
  std::string_view name;
  bool required;
  FieldKind kind;
  std::size_t size;           // bytes in the entry
  std::int64_t defaultValue;  // of an optional number; an optional text defaults to ""
};

}  // namespace

// Stands outside the unnamed namespaces because the header declares this type and callers hold
// pointers to it. The order of `fields` is the byte order within an entry, so reordering or
// resizing them changes the encoded form.
struct EntryLayout {
  std::string_view recordClass;
  short attribute;
  std::vector<EntryField> fields;

  // Sums the field sizes: 40 + 200 + 4 * 2 = 248 for CAT 1605 and 2 + 256 = 258 for PRT 1604.
  // DecodeEntries divides by this and steps by it, so a layout needs at least one field of
  // non-zero size.
  std::size_t EntrySize() const {
    std::size_t size = 0;
    for (const EntryField& field : fields) size += field.size;
    return size;
  }
};

namespace {

const std::vector<EntryLayout>& Layouts() {
  // Built once and never changed, so the pointers FindEntryLayout hands out stay valid while the
  // program runs.
  static const std::vector<EntryLayout> layouts = {
      {"CAT", 1605,
       {{"property", true, FieldKind::Text, 40, 0},
        {"allowed", false, FieldKind::Text, 200, 0},
        {"instance", false, FieldKind::Unsigned16, 2, 0},
        {"visible", false, FieldKind::Unsigned16, 2, 1},
        {"editable", false, FieldKind::Unsigned16, 2, 0},
        {"nonBasic", false, FieldKind::Unsigned16, 2, 0}}},
      {"PRT", 1604,
       {{"number", true, FieldKind::Signed16, 2, 0},
        {"text", true, FieldKind::Text, 256, 0}}},
  };
  return layouts;
}

// Low byte first whatever the host's byte order: 258 (0x0102) becomes 02 01.
void AppendWord(std::vector<std::uint8_t>& bytes, std::uint16_t word) {
  bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}

// Appends exactly `field.size` bytes, on which the offsets of all later fields depend. A null
// `value` means the member is absent and gives the default; `required` is not looked at here,
// since EncodeEntries has checked the members before.
void AppendField(std::vector<std::uint8_t>& bytes, const EntryField& field,
                 const nlohmann::json* value, const SourcePlace& place) {
  switch (field.kind) {
    case FieldKind::Text: {
      const std::string empty;
      const std::string& text = value ? ExpectText(*value, place) : empty;
      // Counts bytes, not characters: 20 two-byte letters fill the 40 bytes of "property". The
      // limit also keeps the padding length below from wrapping around.
      if (text.size() > field.size)
        place.Fail("expected at most " + std::to_string(field.size) + " bytes of UTF-8, got " +
                   std::to_string(text.size()));
      bytes.insert(bytes.end(), text.begin(), text.end());
      bytes.insert(bytes.end(), field.size - text.size(), 0);
      return;
    }
    case FieldKind::Unsigned16: {
      const std::int64_t word = value ? ExpectInteger(*value, place, 0, 65535) : field.defaultValue;
      AppendWord(bytes, static_cast<std::uint16_t>(word));
      return;
    }
    case FieldKind::Signed16: {
      const std::int64_t number =
          value ? ExpectInteger(*value, place, -32768, 32767) : field.defaultValue;
      // Through int16_t to the same bit pattern: -1 becomes 0xFFFF, stored as FF FF.
      AppendWord(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(number)));
      return;
    }
  }
}

// A text field: the bytes before the first NUL (all of them when it has
// none), or nothing when they are not well-formed UTF-8.
std::optional<std::string> DecodeText(std::span<const std::uint8_t> field) {
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  std::string text(field.begin(), end);
  // The round trip through wide text is the UTF-8 check: a text that does not come back byte for
  // byte is refused.
  if (dral::StringUtil::ToUtf8(dral::StringUtil::ToWString(std::string_view(text))) != text)
    return std::nullopt;
  return text;
}

// Needs two bytes, which the field sizes of both number kinds provide; 02 01 gives 2 | 256 = 258.
std::uint16_t DecodeWord(std::span<const std::uint8_t> field) {
  return static_cast<std::uint16_t>(field[0] | (field[1] << 8));
}

}  // namespace

const EntryLayout* FindEntryLayout(std::string_view recordClass, short attribute) {
  for (const EntryLayout& layout : Layouts()) {
    if (layout.recordClass == recordClass && layout.attribute == attribute) return &layout;
  }
  return nullptr;
}

std::vector<std::uint8_t> EncodeEntries(const EntryLayout& layout, const nlohmann::json& entries,
                                        const SourcePlace& place) {
  ExpectArray(entries, place);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(entries.size() * layout.EntrySize());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const nlohmann::json& entry = entries[i];
    const SourcePlace entryPlace = place.Index(i);
    // Must come before the fields are encoded, as AppendField would quietly write a default for a
    // missing required member.
    ExpectFields(entry, entryPlace, layout.fields);
    // Walks the layout, not the object, so the order of members in the source has no effect on the
    // bytes.
    for (const EntryField& field : layout.fields) {
      const auto member = entry.find(field.name);
      AppendField(bytes, field, member == entry.end() ? nullptr : &*member,
                  entryPlace.Field(field.name));
    }
  }
  return bytes;
}

std::optional<nlohmann::json> DecodeEntries(const EntryLayout& layout,
                                            std::span<const std::uint8_t> bytes) {
  const std::size_t entrySize = layout.EntrySize();
  // 496 bytes are two CAT entries, while 500 are refused. It also keeps each subspan below within
  // bounds. Empty input passes and gives an empty array.
  if (bytes.size() % entrySize != 0) return std::nullopt;
  nlohmann::json entries = nlohmann::json::array();
  for (std::size_t offset = 0; offset < bytes.size(); offset += entrySize) {
    nlohmann::json entry = nlohmann::json::object();
    std::size_t at = offset;
    for (const EntryField& field : layout.fields) {
      const auto fieldBytes = bytes.subspan(at, field.size);
      at += field.size;
      switch (field.kind) {
        case FieldKind::Text: {
          auto text = DecodeText(fieldBytes);
          if (!text) return std::nullopt;
          entry[std::string(field.name)] = std::move(*text);
          break;
        }
        case FieldKind::Unsigned16:
          entry[std::string(field.name)] = DecodeWord(fieldBytes);
          break;
        case FieldKind::Signed16:
          // Without the cast FF FF would read as 65535 instead of -1, and the encoding below would
          // refuse it as above 32767.
          entry[std::string(field.name)] = static_cast<std::int16_t>(DecodeWord(fieldBytes));
          break;
      }
    }
    entries.push_back(std::move(entry));
  }
  // Bytes after a text's NUL, say, are lost in the array form: it must give
  // back exactly the bytes it stands for.
  const auto rebuilt = EncodeEntries(layout, entries, SourcePlace());
  // For example, a text field holding 41 00 42 decodes to "A" and is rebuilt as 41 00 00, so the
  // whole array is given up.
  if (!std::ranges::equal(rebuilt, bytes)) return std::nullopt;
  return entries;
}

}  // namespace pevo::catalog
