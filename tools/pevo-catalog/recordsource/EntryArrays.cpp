#include "tools/pevo-catalog/recordsource/EntryArrays.h"

#include <algorithm>
#include <string>

#include "platform/dral/StringUtil.h"
#include "tools/pevo-catalog/recordsource/SourceValues.h"

namespace pevo::catalog {

namespace {

using schema::EntryField;
using schema::FieldKind;

// Stores the member `value` of an entry object, or the field's default when
// the object lacks it, in the field of `entry`.
void PutField(std::span<std::uint8_t> entry, const EntryField& field, const nlohmann::json* value,
              const SourcePlace& place) {
  switch (field.kind) {
    case FieldKind::Text: {
      const std::string empty;
      const std::string& text = value ? ExpectText(*value, place) : empty;
      if (text.size() > field.width)
        place.Fail("expected at most " + std::to_string(field.width) + " bytes of UTF-8, got " +
                   std::to_string(text.size()));
      schema::WriteText(entry, field, text);
      return;
    }
    case FieldKind::Unsigned16:
    case FieldKind::Signed16: {
      const bool isSigned = field.kind == FieldKind::Signed16;
      const std::int64_t number =
          value ? ExpectInteger(*value, place, isSigned ? -32768 : 0, isSigned ? 32767 : 65535) : field.defaultValue;
      schema::WriteNumber(entry, field, static_cast<std::int32_t>(number));
      return;
    }
  }
}

// A text field: the bytes before the first NUL (all of them when it has
// none), or nothing when they are not well-formed UTF-8.
std::optional<std::string> DecodeText(std::span<const std::uint8_t> entry, const EntryField& field) {
  std::string text(schema::ReadText(entry, field));
  if (dral::StringUtil::ToUtf8(dral::StringUtil::ToWString(std::string_view(text))) != text) return std::nullopt;
  return text;
}

}  // namespace

std::vector<std::uint8_t> EncodeEntries(const schema::EntryLayout& layout, const nlohmann::json& entries,
                                        const SourcePlace& place) {
  ExpectArray(entries, place);
  std::vector<std::uint8_t> bytes(entries.size() * layout.size);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const nlohmann::json& entry = entries[i];
    const SourcePlace entryPlace = place.Index(i);
    ExpectFields(entry, entryPlace, layout.fields);
    const auto entryBytes = std::span(bytes).subspan(i * layout.size, layout.size);
    for (const EntryField& field : layout.fields) {
      const auto member = entry.find(field.name);
      PutField(entryBytes, field, member == entry.end() ? nullptr : &*member, entryPlace.Field(field.name));
    }
  }
  return bytes;
}

std::optional<nlohmann::json> DecodeEntries(const schema::EntryLayout& layout, std::span<const std::uint8_t> bytes) {
  if (bytes.size() % layout.size != 0) return std::nullopt;
  nlohmann::json entries = nlohmann::json::array();
  for (std::size_t offset = 0; offset < bytes.size(); offset += layout.size) {
    const auto entryBytes = bytes.subspan(offset, layout.size);
    nlohmann::json entry = nlohmann::json::object();
    for (const EntryField& field : layout.fields) {
      if (field.kind == FieldKind::Text) {
        auto text = DecodeText(entryBytes, field);
        if (!text) return std::nullopt;
        entry[std::string(field.name)] = std::move(*text);
      } else {
        entry[std::string(field.name)] = schema::ReadNumber(entryBytes, field);
      }
    }
    entries.push_back(std::move(entry));
  }
  // Bytes after a text's NUL, say, are lost in the array form: it must give
  // back exactly the bytes it stands for.
  const auto rebuilt = EncodeEntries(layout, entries, SourcePlace());
  if (!std::ranges::equal(rebuilt, bytes)) return std::nullopt;
  return entries;
}

}  // namespace pevo::catalog
