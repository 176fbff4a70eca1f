/*
 * Turns a Dictionary into section bytes and back: a u16 class count, then for each class its
 * length-prefixed name, a u16 attribute count and three bytes per attribute (i16 number, u8 type).
 * CheckDictionary holds the rules for both directions: DecodeDictionary runs it on what it has
 * parsed and reports a refusal as Damaged, while EncodeDictionary runs no check and relies on its
 * caller for a sound dictionary.
 */
#include "platform/qbase/format/DictionaryCodec.h"

#include <algorithm>
#include <string_view>

#include "platform/qbase/format/Checksum.h"

namespace qbase::format {
namespace {

// The length limit is what ShortText's one-byte length can hold. Bytes from 0x80 up fail whether
// char is signed (negative, so below 0x20) or unsigned (above 0x7F).
bool IsClassName(std::string_view name) {
  return !name.empty() && name.size() <= 255 &&
         std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

}  // namespace

bool IsValueType(std::uint8_t type) { return type >= 1 && type <= 4; }

const char* TypeName(ValueType type) {
  switch (type) {
    case ValueType::Wsz: return "wsz";
    case ValueType::Short: return "short";
    case ValueType::WszArray: return "wsz[]";
    case ValueType::Bytes: return "bytes";
  }
  return "unknown";
}

Status CheckDictionary(const Dictionary& dictionary) {
  // Counts are stored as u16, so 65536 classes would be encoded as 0; the attribute count below is
  // limited for the same reason.
  if (dictionary.classes.size() > 0xFFFF) return Status::Refused("dictionary holds more than 65535 classes");
  std::vector<std::string_view> names;
  names.reserve(dictionary.classes.size());
  // One vector of attribute numbers, sized once for the largest class:
  // every query decodes and checks its dictionary.
  std::vector<short> numbers;
  std::size_t most = 0;
  for (const ClassDef& c : dictionary.classes) most = std::max(most, c.attributes.size());
  numbers.reserve(most);
  for (const ClassDef& c : dictionary.classes) {
    if (!IsClassName(c.name))
      return Status::Refused("class name \"" + c.name + "\" is not 1 to 255 visible ASCII characters");
    // Only a view: it points into the dictionary's own string, which must not change during the
    // check.
    names.push_back(c.name);
    if (c.attributes.size() > 0xFFFF) return Status::Refused("class " + c.name + " has more than 65535 attributes");
    numbers.clear();
    for (const AttributeDef& a : c.attributes) {
      if (!IsValueType(static_cast<std::uint8_t>(a.type)))
        return Status::Refused("class " + c.name + " attribute " + std::to_string(a.number) + " has an unknown type");
      numbers.push_back(a.number);
    }
    // Sorting brings equal numbers together: 5, 2, 5 becomes 2, 5, 5, and adjacent_find stops at
    // the first 5.
    std::sort(numbers.begin(), numbers.end());
    if (const auto twice = std::adjacent_find(numbers.begin(), numbers.end()); twice != numbers.end())
      return Status::Refused("class " + c.name + " defines attribute " + std::to_string(*twice) + " twice");
  }
  std::sort(names.begin(), names.end());
  if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end())
    return Status::Refused("class " + std::string(*twice) + " is defined twice");
  return {};
}

std::vector<std::uint8_t> EncodeDictionary(const Dictionary& dictionary) {
  ByteWriter out;
  out.U16(static_cast<std::uint16_t>(dictionary.classes.size()));
  for (const ClassDef& c : dictionary.classes) {
    out.ShortText(c.name);
    out.U16(static_cast<std::uint16_t>(c.attributes.size()));
    for (const AttributeDef& a : c.attributes) {
      out.I16(a.number);
      out.U8(static_cast<std::uint8_t>(a.type));
    }
  }
  // bytes() returns a reference to the writer's member, so without the move the whole vector would
  // be copied.
  return std::move(out.bytes());
}

Status DecodeDictionary(Bytes section, Dictionary& dictionary) {
  SpanReader in(section);
  std::uint16_t classCount = 0;
  if (!in.U16(classCount)) return Status::Damaged("dictionary section is truncated");
  // Each class takes at least four bytes: no count can claim more classes
  // than the section holds.
  if (classCount > in.remaining() / 4) return Status::Damaged("dictionary class count exceeds its section");
  // A failure from here on leaves the dictionary partly filled; use it only when the status is ok.
  dictionary.classes.clear();
  dictionary.classes.reserve(classCount);
  for (std::uint16_t i = 0; i < classCount; ++i) {
    ClassDef c;
    std::uint16_t attributeCount = 0;
    if (!in.ShortText(c.name) || !in.U16(attributeCount)) return Status::Damaged("dictionary section is truncated");
    // Each attribute takes exactly three bytes, so 10 remaining bytes allow at most 3. This bound
    // is also why the reads in the loop below need no check of their own.
    if (attributeCount > in.remaining() / 3) return Status::Damaged("dictionary attribute count exceeds its section");
    c.attributes.reserve(attributeCount);
    for (std::uint16_t k = 0; k < attributeCount; ++k) {
      AttributeDef a{};
      std::uint8_t type = 0;
      in.I16(a.number);
      in.U8(type);
      // Cast without a check; CheckDictionary refuses a type outside 1 to 4 once everything is
      // parsed.
      a.type = static_cast<ValueType>(type);
      c.attributes.push_back(a);
    }
    dictionary.classes.push_back(std::move(c));
  }
  if (!in.atEnd()) return Status::Damaged("dictionary section has trailing or missing bytes");
  if (Status problem = CheckDictionary(dictionary); !problem.ok())
    return Status::Damaged("dictionary: " + problem.message());
  return {};
}

// The generation is the hash seed, so identical section bytes published under another generation
// get another fingerprint.
std::uint64_t Fingerprint(Bytes dictionarySection, std::uint64_t generation) {
  return Hash64(dictionarySection, generation);
}

}  // namespace qbase::format
