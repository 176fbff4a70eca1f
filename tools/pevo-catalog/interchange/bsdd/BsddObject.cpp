/*
 * Typed reading of one JSON object, with errors that name the place of the fault. The readers go
 * through Member, which notes each name asked for in m_read; a missing or null member reads as
 * nothing, and one of the wrong type throws SourceError. ReportUnread then lists the members
 * nobody asked for, so it belongs after the last read.
 */
#include "tools/pevo-catalog/interchange/bsdd/BsddObject.h"

#include <limits>
#include <utility>

#include "tools/pevo-catalog/authoring/SourceError.h"

namespace pevo::catalog::interchange {

// Places grow from the root, whose place is empty: "Classes", then "Classes[2]" from ItemPlace for
// the third item, then "Classes[2].Code".
std::string MemberPlace(const std::string& place, const std::string& name) {
  return place.empty() ? name : place + "." + name;
}

std::string ItemPlace(const std::string& place, std::size_t index) { return place + "[" + std::to_string(index) + "]"; }

// Does not return, so callers go on to use the value they have just checked.
void Refuse(const std::string& place, const std::string& problem) { throw SourceError(place + ": " + problem); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

BsddObject::BsddObject(const nlohmann::json& value, std::string place) : m_value(value), m_place(std::move(place)) {
  if (!value.is_object()) Refuse(m_place.empty() ? "the document" : m_place, "expected an object");
}

// The name is marked even when the member is missing or null. Callers can't tell those two apart;
// IsNull can.
const nlohmann::json* BsddObject::Member(const std::string& name) {
  m_read.insert(name);
  const auto found = m_value.find(name);
  return found == m_value.end() || found->is_null() ? nullptr : &*found;
}

// An empty text counts as absent, which is why RequiredText refuses one.
std::optional<std::string> BsddObject::Text(const std::string& name) {
  const nlohmann::json* value = Member(name);
  if (!value) return std::nullopt;
  if (!value->is_string()) Refuse(PlaceOf(name), "expected a text");
  std::string text = value->get<std::string>();
  if (text.empty()) return std::nullopt;
  return text;
}

std::string BsddObject::RequiredText(const std::string& name) {
  std::optional<std::string> text = Text(name);
  if (!text) Refuse(PlaceOf(name), "required, a text that is not empty");
  return *text;
}

std::optional<bool> BsddObject::Flag(const std::string& name) {
  const nlohmann::json* value = Member(name);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) Refuse(PlaceOf(name), "expected true or false");
  return value->get<bool>();
}

std::optional<std::int16_t> BsddObject::Short(const std::string& name) {
  const nlohmann::json* value = Member(name);
  if (!value) return std::nullopt;
  // The type is checked before the range, so 3.0 is refused as a floating-point number and 40000
  // as too large, rather than being cut to 16 bits.
  if (!value->is_number_integer() || *value < std::numeric_limits<std::int16_t>::min() ||
      *value > std::numeric_limits<std::int16_t>::max()) {
    Refuse(PlaceOf(name), "expected an integer from -32768 to 32767");
  }
  return value->get<std::int16_t>();
}

// An empty array gives a pointer, not null, so callers can tell it from a missing one.
const nlohmann::json* BsddObject::Array(const std::string& name) {
  const nlohmann::json* value = Member(name);
  if (value && !value->is_array()) Refuse(PlaceOf(name), "expected an array");
  return value;
}

const nlohmann::json* BsddObject::Object(const std::string& name) {
  const nlohmann::json* value = Member(name);
  if (value && !value->is_object()) Refuse(PlaceOf(name), "expected an object");
  return value;
}

// True only for a member written as null, and it counts as a read.
bool BsddObject::IsNull(const std::string& name) {
  m_read.insert(name);
  const auto found = m_value.find(name);
  return found != m_value.end() && found->is_null();
}

std::vector<std::string> BsddObject::Texts(const std::string& name) {
  std::vector<std::string> texts;
  const nlohmann::json* items = Array(name);
  if (!items) return texts;
  for (std::size_t i = 0; i < items->size(); ++i) {
    const nlohmann::json& item = (*items)[i];
    if (!item.is_string()) Refuse(ItemPlace(PlaceOf(name), i), "expected a text");
    // Unlike Text, this keeps empty strings; a null item is refused.
    texts.push_back(item.get<std::string>());
  }
  return texts;
}

std::vector<std::string> BsddObject::UnreadPlaces() const {
  std::vector<std::string> places;
  for (const auto& [name, value] : m_value.items()) {
    // Null members are left out, as they hold nothing that could be lost.
    if (!m_read.contains(name) && !value.is_null()) places.push_back(PlaceOf(name));
  }
  return places;
}

void BsddObject::ReportUnread(NotKeptList& report) const {
  for (const std::string& place : UnreadPlaces()) report.push_back(place + ": not kept");
}

}  // namespace pevo::catalog::interchange
