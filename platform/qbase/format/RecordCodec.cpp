/*
 * Turns records into bytes and back. AppendRecord writes the header, the object id and the sorted
 * attributes, filling in each length once the bytes it counts are written. Reading takes two
 * steps: DecodeRecord checks the structure and fills a view that points into the caller's bytes,
 * which must outlive it, and RecordFitsClass compares that view with the dictionary. The value
 * functions at the end report no damage themselves; they rely on DecodeRecord having accepted the
 * payload.
 */
#include "platform/qbase/format/RecordCodec.h"

#include <algorithm>

#include "platform/qbase/format/DictionaryCodec.h"
#include "platform/qbase/format/TextCodec.h"

namespace qbase::format {
namespace {

// Walks the elements of a text list payload; visit gets each element's
// UTF-16LE bytes. False when the framing is damaged.
template <typename Visit>
bool ForEachListText(Bytes payload, Visit visit) {
  SpanReader in(payload);
  std::uint32_t count = 0;
  // Each element needs at least its 4-byte length, so a larger count cannot be true: with 8 bytes
  // left, a count of 3 is refused before the loop.
  if (!in.U32(count) || count > in.remaining() / 4) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t units = 0;
    Bytes text;
    // units is compared with half of the remaining bytes before it is doubled, so the product
    // cannot overflow even where size_t is 32 bits wide.
    if (!in.U32(units) || units > in.remaining() / 2 || !in.Take(std::size_t{units} * 2, text)) return false;
    if (!visit(text)) return false;
  }
  return in.atEnd();
}

// The value functions read payloads without checks of their own; ShortValue, for one, loads two
// bytes whatever the size, so a rule dropped here must be added there.
bool PayloadIsSound(ValueType type, Bytes payload) {
  switch (type) {
    case ValueType::Wsz: return payload.size() % 2 == 0 && !HoldsNul(payload);
    case ValueType::Short: return payload.size() == 2;
    case ValueType::WszArray: return ForEachListText(payload, [](Bytes text) { return !HoldsNul(text); });
    case ValueType::Bytes: return true;
  }
  return false;
}

void AppendPayload(ByteWriter& out, const AttributeValue& value) {
  if (const auto* text = std::get_if<std::wstring>(&value)) {
    AppendUtf16(out, *text);
  } else if (const auto* number = std::get_if<short>(&value)) {
    out.I16(*number);
  } else if (const auto* list = std::get_if<std::vector<std::wstring>>(&value)) {
    out.U32(static_cast<std::uint32_t>(list->size()));
    for (const std::wstring& item : *list) {
      const std::size_t lengthAt = out.size();
      out.U32(0);
      AppendUtf16(out, item);
      // The length counts UTF-16 units, which item.size() does not where wchar_t is 32 bits wide
      // and a character needs a surrogate pair. For "ab", 8 bytes follow lengthAt, so (8 - 4) / 2
      // = 2 is stored.
      out.PatchU32(lengthAt, static_cast<std::uint32_t>((out.size() - lengthAt - 4) / 2));
    }
  } else {
    out.Append(std::get<std::vector<std::uint8_t>>(value));
  }
}

}  // namespace

const AttributeView* RecordView::Find(short number) const {
  // The binary search needs the ascending order that DecodeRecord enforces. The pointer returned
  // goes into attributes and is void once that vector changes, as when the view is decoded into
  // again.
  const auto it = std::lower_bound(attributes.begin(), attributes.end(), number,
                                   [](const AttributeView& a, short n) { return a.number < n; });
  return it != attributes.end() && it->number == number ? &*it : nullptr;
}

void AppendRecord(ByteWriter& out, const StoreRecord& record, std::uint16_t classNumber, std::uint32_t memberIndex) {
  const std::size_t start = out.size();
  out.U32(0);  // length, patched below
  out.U16(classNumber);
  out.U16(static_cast<std::uint16_t>(record.attributes.size()));
  out.U32(memberIndex);
  const std::size_t idLengthAt = out.size();
  out.U32(0);
  AppendUtf16(out, record.objectId);
  out.PatchU32(idLengthAt, static_cast<std::uint32_t>((out.size() - idLengthAt - 4) / 2));
  // Sorting pointers leaves the caller's record in its own order and copies no values.
  std::vector<const std::pair<short, AttributeValue>*> sorted;
  sorted.reserve(record.attributes.size());
  for (const auto& attribute : record.attributes) sorted.push_back(&attribute);
  std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  for (const auto* attribute : sorted) {
    const auto& [number, value] = *attribute;
    out.I16(number);
    out.U8(static_cast<std::uint8_t>(TypeOf(value)));
    out.U8(0);
    const std::size_t payloadLengthAt = out.size();
    out.U32(0);
    AppendPayload(out, value);
    out.PatchU32(payloadLengthAt, static_cast<std::uint32_t>(out.size() - payloadLengthAt - 4));
  }
  // Unlike the payload lengths, this one counts its own four bytes too. An object id of three
  // units and one short attribute give 16 + 6 + 8 + 2 = 32, which DecodeRecord compares with the
  // size of the span it gets.
  out.PatchU32(start, static_cast<std::uint32_t>(out.size() - start));
}

// The view may be reused from record to record, as its attributes are cleared and keep their
// capacity. After a Damaged result it holds whatever was decoded up to that point and must not be
// used.
Status DecodeRecord(Bytes record, RecordView& view) {
  SpanReader in(record);
  std::uint32_t length = 0;
  std::uint16_t attributeCount = 0;
  std::uint32_t idUnits = 0;
  in.U32(length);
  in.U16(view.classNumber);
  in.U16(attributeCount);
  in.U32(view.memberIndex);
  in.U32(idUnits);
  if (!in.ok() || length != record.size()) return Status::Damaged("record length is damaged");
  if (idUnits == 0 || idUnits > in.remaining() / 2 || !in.Take(std::size_t{idUnits} * 2, view.objectId) ||
      HoldsNul(view.objectId))
    return Status::Damaged("record object id is damaged");
  // Each attribute has a header of 8 bytes, so 20 remaining bytes allow two at most. The test
  // comes before reserve, so a damaged count cannot cause a large allocation.
  if (attributeCount > in.remaining() / kAttributeHeaderSize)
    return Status::Damaged("record attribute count is damaged");
  view.attributes.clear();
  view.attributes.reserve(attributeCount);
  for (std::uint16_t i = 0; i < attributeCount; ++i) {
    AttributeView a;
    std::uint8_t type = 0;
    std::uint8_t reserved = 0;
    std::uint32_t payloadLength = 0;
    in.I16(a.number);
    in.U8(type);
    in.U8(reserved);
    in.U32(payloadLength);
    if (!in.ok() || !IsValueType(type) || reserved != 0 || !in.Take(payloadLength, a.payload))
      return Status::Damaged("record attribute " + std::to_string(a.number) + " is damaged");
    a.type = static_cast<ValueType>(type);
    // Requiring a strictly greater number refuses disorder and repeats in one comparison, and Find
    // depends on it.
    if (!view.attributes.empty() && view.attributes.back().number >= a.number)
      return Status::Damaged("record attributes are out of order or repeated");
    if (!PayloadIsSound(a.type, a.payload))
      return Status::Damaged("record attribute " + std::to_string(a.number) + " holds a damaged value");
    view.attributes.push_back(a);
  }
  if (!in.atEnd()) return Status::Damaged("record has trailing bytes");
  return {};
}

// Looks only at the attributes the record has, so one that the class defines and the record lacks
// is no error. The caller must pass the class that view.classNumber stands for; that is not
// checked here.
Status RecordFitsClass(const RecordView& view, const ClassDef& definition) {
  for (const AttributeView& a : view.attributes) {
    const auto it = std::find_if(definition.attributes.begin(), definition.attributes.end(),
                                 [&](const AttributeDef& d) { return d.number == a.number; });
    if (it == definition.attributes.end())
      return Status::Damaged("attribute " + std::to_string(a.number) + " is not in class " + definition.name);
    if (it->type != a.type)
      return Status::Damaged("attribute " + std::to_string(a.number) + " holds " + TypeName(a.type) +
                             ", the dictionary says " + TypeName(it->type));
  }
  return {};
}

std::wstring TextValue(const AttributeView& attribute) { return TextOfUtf16(attribute.payload); }

short ShortValue(const AttributeView& attribute) { return static_cast<short>(LoadU16(attribute.payload.data())); }

std::vector<std::wstring> TextListValue(const AttributeView& attribute) {
  std::vector<std::wstring> items;
  // The result is ignored: a payload that DecodeRecord accepted walks to its end.
  ForEachListText(attribute.payload, [&](Bytes text) {
    items.push_back(TextOfUtf16(text));
    return true;
  });
  return items;
}

// Element i starts in texts at the sum of the lengths before it: "ab", "" and "c" give "abc" with
// lengths 2, 0 and 1. Each length is measured after conversion, as a surrogate pair may become one
// wide character.
void JoinedTextListValue(const AttributeView& attribute, std::wstring& texts, std::vector<std::size_t>& lengths) {
  texts.clear();
  lengths.clear();
  ForEachListText(attribute.payload, [&](Bytes text) {
    const std::size_t before = texts.size();
    AppendTextOfUtf16(text, texts);
    lengths.push_back(texts.size() - before);
    return true;
  });
}

// The result owns its data, so unlike the view it may outlive the record's bytes.
AttributeValue Value(const AttributeView& attribute) {
  switch (attribute.type) {
    case ValueType::Wsz: return TextValue(attribute);
    case ValueType::Short: return ShortValue(attribute);
    case ValueType::WszArray: return TextListValue(attribute);
    case ValueType::Bytes: break;
  }
  return std::vector<std::uint8_t>(attribute.payload.begin(), attribute.payload.end());
}

}  // namespace qbase::format
