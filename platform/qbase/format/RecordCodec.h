#pragma once
// One record of the Records section: a 16-byte header (length, class
// number, attribute count, member index, object-id length), the object id
// in UTF-16LE, then its attributes in ascending number, each a number, a
// type and a payload.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/Bytes.h"
#include "platform/qbase/format/StoreModel.h"

namespace qbase::format {

inline constexpr std::size_t kRecordHeaderSize = 16;
inline constexpr std::size_t kAttributeHeaderSize = 8;

struct AttributeView {
  short number = 0;
  ValueType type = ValueType::Wsz;
  Bytes payload;
};

// A decoded record; its spans point into the record's bytes.
struct RecordView {
  std::uint16_t classNumber = 0;          // position in the class table
  std::uint32_t memberIndex = 0;          // position in its class's member array
  Bytes objectId;                         // UTF-16LE
  std::vector<AttributeView> attributes;  // ascending by number

  // The attribute with that number, or null.
  const AttributeView* Find(short number) const;
};

// The record's length as its header states it, from the header's bytes.
inline std::uint32_t RecordLength(const std::uint8_t* header) { return LoadU32(header); }

// Appends a record, its attributes in ascending number; the record's
// attribute numbers must be unique.
void AppendRecord(ByteWriter& out, const StoreRecord& record, std::uint16_t classNumber, std::uint32_t memberIndex);

// Decodes one whole record and checks its structure: the header's length
// is the record's, a non-empty object id, attributes in strictly ascending
// order with known types, payloads that fill the record exactly, shorts of
// two bytes, texts of whole UTF-16 units without U+0000, lists whose
// elements fill their payload. Damaged, saying what is wrong, otherwise.
Status DecodeRecord(Bytes record, RecordView& view);

// Checks a decoded record against its class: every attribute defined, of
// the dictionary's type (Damaged otherwise).
Status RecordFitsClass(const RecordView& view, const ClassDef& definition);

// The values of decoded attributes of each type.
std::wstring TextValue(const AttributeView& attribute);
short ShortValue(const AttributeView& attribute);
std::vector<std::wstring> TextListValue(const AttributeView& attribute);
// The elements of a text list one after another in texts, with the length
// of each (in wide characters) in lengths; both replaced, their capacity
// kept.
void JoinedTextListValue(const AttributeView& attribute, std::wstring& texts, std::vector<std::size_t>& lengths);
AttributeValue Value(const AttributeView& attribute);

}  // namespace qbase::format
