/*
 * Turns one JSON record into a view whose attributes are fetched by number and checked for type
 * only when they are read. ReadRecord checks the outer shape and keeps a pointer into the caller's
 * JSON, so that document must outlive the view. The typed getters go through Find, where a missing
 * attribute is a normal result; a value of the wrong type is refused at the attribute's own place.
 */
#include "tools/pevo-catalog/authoring/RecordRef.h"

#include <algorithm>

#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/authoring/RecordFormat.h"

namespace pevo::catalog::authoring {

void Unfit(const std::string& place, const std::string& reason) {
  Refuse(place, "cannot be written in the authoring form: " + reason);
}

std::string RecordRef::AttrPlace(short attribute) const {
  return FieldPlace(FieldPlace(place, "attrs"), AttributeKey(attribute));
}

const nlohmann::json* RecordRef::Find(short attribute) const {
  const auto found = attrs->find(AttributeKey(attribute));
  return found == attrs->end() ? nullptr : &*found;
}

std::optional<std::string> RecordRef::Text(short attribute) const {
  const nlohmann::json* value = Find(attribute);
  if (value == nullptr) {
    return std::nullopt;
  }
  return ExpectString(*value, AttrPlace(attribute));
}

std::optional<std::int16_t> RecordRef::Short(short attribute) const {
  const nlohmann::json* value = Find(attribute);
  if (value == nullptr) {
    return std::nullopt;
  }
  return ExpectShort(*value, AttrPlace(attribute));
}

const nlohmann::json* RecordRef::EntryArray(short attribute) const {
  const nlohmann::json* value = Find(attribute);
  // Only the outer array is checked here; its entries are left to the caller.
  if (value != nullptr && !value->is_array()) {
    Unfit(AttrPlace(attribute), "byte array not made of whole entries");
  }
  return value;
}

// The getters look only at the attribute they are asked for, so an extra one goes unnoticed unless
// this runs.
void RecordRef::OnlyAttributes(std::initializer_list<short> allowed) const {
  for (const auto& member : attrs->items()) {
    const bool known = std::any_of(allowed.begin(), allowed.end(),
                                   [&](short attribute) { return member.key() == AttributeKey(attribute); });
    if (!known) {
      Unfit(place, "attribute " + member.key() + " is not one of class " + recordClass);
    }
  }
}

RecordRef ReadRecord(const nlohmann::json& value, const std::string& place) {
  ObjectFields fields(value, place);
  RecordRef record;
  record.recordClass = fields.RequiredString("class");
  record.id = fields.RequiredNonEmptyString("id");
  record.attrs = &fields.Require("attrs");
  // Find on a JSON array would report every attribute as missing instead of failing, so the type
  // is settled here.
  if (!record.attrs->is_object()) {
    Refuse(fields.PlaceOf("attrs"), "expected an object");
  }
  record.place = place;
  fields.RefuseUnknownFields();
  return record;
}

}  // namespace pevo::catalog::authoring
