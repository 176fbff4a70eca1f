/*
 * Gives typed access to the attributes of one store record. The typed getters go through Get,
 * which finds the attribute by number and then checks the type it holds, so an absent attribute
 * and one of another type look the same to callers; Has alone tells them apart. Texts and the
 * record id are converted to UTF-8 here.
 */
#include "tools/pevo-catalog/authoring/RecordFields.h"

#include <algorithm>

#include "platform/dral/StringUtil.h"

namespace pevo::catalog::authoring {
namespace {

template <class Char>
bool IsAscii(std::basic_string_view<Char> text) {
  // The cast matters where char is signed: byte 0xC3 is then -61, which a plain comparison would
  // count as below 0x80, while the cast makes it 0xFFFFFFC3.
  return std::all_of(text.begin(), text.end(), [](Char c) { return static_cast<std::uint32_t>(c) < 0x80; });
}

}  // namespace

std::string Utf8OfWide(std::wstring_view text) {
  if (IsAscii(text)) return std::string(text.begin(), text.end());  // most texts: no decoding needed
  return dral::StringUtil::ToUtf8(text);
}

std::string Utf8OfEntryText(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  return dral::StringUtil::ToUtf8(dral::StringUtil::ToWString(bytes));
}

RecordFields::RecordFields(const qbase::StoreRecord& record, std::string place)
    : record_(&record), id_(Utf8OfWide(record.objectId)), place_(std::move(place)) {}

std::string RecordFields::AttrPlace(short attribute) const { return place_ + ".attrs." + AttributeNumber(attribute); }

const qbase::AttributeValue* RecordFields::Find(short attribute) const {
  // A linear search; if a number occurred twice, the first would win.
  for (const auto& [number, value] : record_->attributes) {
    if (number == attribute) return &value;
  }
  return nullptr;
}

template <class Value>
const Value* RecordFields::Get(short attribute) const {
  const qbase::AttributeValue* value = Find(attribute);
  return value == nullptr ? nullptr : std::get_if<Value>(value);
}

std::optional<std::string> RecordFields::Text(short attribute) const {
  const auto* text = Get<std::wstring>(attribute);
  if (text == nullptr) return std::nullopt;
  return Utf8OfWide(*text);
}

std::optional<std::int16_t> RecordFields::Short(short attribute) const {
  const auto* number = Get<short>(attribute);
  if (number == nullptr) return std::nullopt;
  return *number;
}

std::vector<std::string> RecordFields::Texts(short attribute) const {
  std::vector<std::string> texts;
  const auto* list = Get<std::vector<std::wstring>>(attribute);
  if (list == nullptr) return texts;
  texts.reserve(list->size());
  for (const std::wstring& text : *list) texts.push_back(Utf8OfWide(text));
  return texts;
}

std::span<const std::uint8_t> RecordFields::Bytes(short attribute) const {
  const auto* bytes = Get<std::vector<std::uint8_t>>(attribute);
  if (bytes == nullptr) return {};
  // The span points into the record's own vector, so it must not be used after the record is
  // changed or destroyed.
  return *bytes;
}

std::string StoreRecordPlace(std::string_view store, std::size_t index) {
  std::string place = "stores.";
  place.append(store).append("[").append(std::to_string(index)).append("]");
  return place;
}

}  // namespace pevo::catalog::authoring
