/*
 * Reads and writes single fields of a packed entry. The number and text functions reach their
 * bytes through FieldBytes, which returns a view into the caller's entry, so writes change that
 * entry in place.
 */
#include "schema/EntryLayouts.h"

#include <algorithm>

namespace pevo::schema {

std::span<const std::uint8_t> FieldBytes(std::span<const std::uint8_t> entry, const EntryField& field) {
  return entry.subspan(field.offset, field.width);
}

std::span<std::uint8_t> FieldBytes(std::span<std::uint8_t> entry, const EntryField& field) {
  return entry.subspan(field.offset, field.width);
}

std::int32_t ReadNumber(std::span<const std::uint8_t> entry, const EntryField& field) {
  const auto bytes = FieldBytes(entry, field);
  // Assembled byte by byte, so neither the machine's byte order nor the entry's alignment matters:
  // bytes 34 12 (hex) give 0x1234.
  const auto word = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
  if (field.kind == FieldKind::Signed16) return static_cast<std::int16_t>(word);
  return word;
}

std::string_view ReadText(std::span<const std::uint8_t> entry, const EntryField& field) {
  const auto bytes = FieldBytes(entry, field);
  const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  // The view points into the entry and is valid only as long as those bytes are.
  return {reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(end - bytes.begin())};
}

void WriteNumber(std::span<std::uint8_t> entry, const EntryField& field, std::int32_t number) {
  const auto bytes = FieldBytes(entry, field);
  const auto word = static_cast<std::uint16_t>(static_cast<std::uint32_t>(number) & 0xFFFFu);
  bytes[0] = static_cast<std::uint8_t>(word & 0xFFu);
  bytes[1] = static_cast<std::uint8_t>(word >> 8);
}

void WriteText(std::span<std::uint8_t> entry, const EntryField& field, std::string_view text) {
  const auto bytes = FieldBytes(entry, field);
  const std::size_t used = std::min(text.size(), bytes.size());
  const auto end = std::copy_n(text.begin(), used, bytes.begin());
  // Clears what a longer earlier text left behind; a text that fills the field gets no NUL, which
  // ReadText allows for.
  std::fill(end, bytes.end(), std::uint8_t{0});
}

}  // namespace pevo::schema
