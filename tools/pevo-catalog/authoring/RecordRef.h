#pragma once
// One record of a record-level document, read for writing it back as an
// authoring document: its class, id and place, its attributes read by type.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace pevo::catalog::authoring {

// Throws SourceError at `place`: the record cannot be written in the
// authoring form, for `reason`.
[[noreturn]] void Unfit(const std::string& place, const std::string& reason);

// A record of a store; its attributes stay in the document.
struct RecordRef {
  std::string recordClass;
  std::string id;
  const nlohmann::json* attrs = nullptr;
  std::string place;

  // The place of attribute `attribute` ("stores.category[3].attrs.1108").
  std::string AttrPlace(short attribute) const;

  // The attribute as it stands, or null when the record lacks it.
  const nlohmann::json* Find(short attribute) const;

  // A wide-text attribute, if present; refused when of another type.
  std::optional<std::string> Text(short attribute) const;

  // A short attribute, if present; refused when of another type.
  std::optional<std::int16_t> Short(short attribute) const;

  // A byte-array attribute in the array form, if present; refused in the
  // hex form.
  const nlohmann::json* EntryArray(short attribute) const;

  // Refuses the record when it has an attribute not among `allowed`.
  void OnlyAttributes(std::initializer_list<short> allowed) const;
};

// Reads record `value` at `place` ({"class", "id", "attrs"}).
RecordRef ReadRecord(const nlohmann::json& value, const std::string& place);

}  // namespace pevo::catalog::authoring
