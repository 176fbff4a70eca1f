#pragma once
// One record of a catalogue's store content as the model reads it: its
// attributes by number and type, texts in UTF-8, and the place that names
// it in messages ("stores.category[3]", as in a record-level document).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qbase/format/StoreModel.h"

namespace pevo::catalog::authoring {

// The UTF-8 form of a wide text of the store.
std::string Utf8OfWide(std::wstring_view text);

// 8-bit text of an entry as the readers take it: UTF-8, each maximal
// invalid subpart replaced by one U+FFFD.
std::string Utf8OfEntryText(std::string_view bytes);

class RecordFields {
public:
  // `record` must outlive this view.
  RecordFields(const qbase::StoreRecord& record, std::string place);

  const std::string& recordClass() const { return record_->recordClass; }
  const std::string& id() const { return id_; }
  const std::string& place() const { return place_; }
  // The place of attribute `attribute` ("stores.category[3].attrs.1108").
  std::string AttrPlace(short attribute) const;

  // Whether the record has the attribute, of any type.
  bool Has(short attribute) const { return Find(attribute) != nullptr; }
  // The attribute, when the record has it with this type; else nothing.
  std::optional<std::string> Text(short attribute) const;
  std::optional<std::int16_t> Short(short attribute) const;
  std::vector<std::string> Texts(short attribute) const;       // empty when absent
  std::span<const std::uint8_t> Bytes(short attribute) const;  // empty when absent

private:
  const qbase::AttributeValue* Find(short attribute) const;
  // The attribute's value when the record has it as a `Value`; else null.
  template <class Value>
  const Value* Get(short attribute) const;

  const qbase::StoreRecord* record_;
  std::string id_;
  std::string place_;
};

// An attribute's number as places and messages name it ("1600").
inline std::string AttributeNumber(short attribute) { return std::to_string(attribute); }

// The place of a record of a store ("stores.category[3]").
std::string StoreRecordPlace(std::string_view store, std::size_t index);

}  // namespace pevo::catalog::authoring
