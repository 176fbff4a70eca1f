#pragma once
// The catalogue's schema as the record store takes it: the dictionary, the
// attributes to index and the files' names that a publish, a read-back and
// a verification of a catalogue hand the store, all made from
// CatalogSchema.h so that they cannot drift from it.

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/qbase/format/StoreModel.h"
#include "schema/CatalogSchema.h"

namespace pevo::schema {

// The store's value type of each of the schema's value kinds.
inline qbase::ValueType StoreTypeOf(ValueKind kind) {
  switch (kind) {
    case ValueKind::Text: return qbase::ValueType::Wsz;
    case ValueKind::Short: return qbase::ValueType::Short;
    case ValueKind::TextArray: return qbase::ValueType::WszArray;
    case ValueKind::Bytes: break;
  }
  return qbase::ValueType::Bytes;
}

// The position of a data file in kDataFiles, which is also that of its
// records in a catalogue's qbase::StoreContent.
constexpr std::size_t DataFilePosition(std::string_view file) {
  return static_cast<std::size_t>(std::find(kDataFiles.begin(), kDataFiles.end(), file) - kDataFiles.begin());
}
inline constexpr std::size_t kCategoryRecords = DataFilePosition(kCategoryFile);
inline constexpr std::size_t kPropertyRecords = DataFilePosition(kPropertyFile);
inline constexpr std::size_t kMappingRecords = DataFilePosition(kMappingFile);

// Content of a catalogue with no records: one empty list per data file.
inline qbase::StoreContent EmptyCatalogContent() { return qbase::StoreContent(kDataFiles.size()); }

// The catalogue's dictionary, its classes in the order of kClasses.
inline qbase::Dictionary CatalogDictionary() {
  qbase::Dictionary dictionary;
  for (const ClassSpec& c : kClasses) {
    qbase::ClassDef def{std::string(c.name), {}};
    for (const AttributeSpec& a : c.attributes) def.attributes.push_back({a.number, StoreTypeOf(a.kind)});
    dictionary.classes.push_back(std::move(def));
  }
  return dictionary;
}

// The names of the catalogue's files.
inline qbase::StoreFiles CatalogFiles() {
  qbase::StoreFiles files{std::string(kDictionaryFile), {}};
  for (std::string_view name : kDataFiles) files.data.emplace_back(name);
  return files;
}

// What a publish of a catalogue takes: the dictionary, the attributes the
// readers filter on, and the files.
inline qbase::StoreLayout CatalogLayout() {
  qbase::StoreLayout layout{CatalogDictionary(), {}, CatalogFiles()};
  for (const ClassSpec& c : kClasses)
    for (const AttributeSpec& a : c.attributes)
      if (a.indexed) layout.indexed.push_back({std::string(c.name), a.number});
  return layout;
}

}  // namespace pevo::schema
