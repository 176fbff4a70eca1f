// DumpCatalog: a catalogue directory written back as a record-level document
// that builds into files holding the same records (the attributes the build
// derives, derived again).

#include <string>

#include "platform/dral/StringUtil.h"
#include "platform/qbase/files/ReadStore.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/EntryArrays.h"
#include "tools/pevo-catalog/recordsource/HexBytes.h"
#include "tools/pevo-catalog/recordsource/SourcePlace.h"

namespace pevo::catalog {
namespace {

using nlohmann::json;

// A wide text as a JSON string. A text that no source string can give back
// (one holding U+0000, an unpaired surrogate, a value beyond U+10FFFF) is
// refused rather than written down altered.
std::string DumpText(const std::wstring& text, const SourcePlace& place) {
  std::string utf8 = dral::StringUtil::ToUtf8(text);
  // Converting back shows whether ToUtf8 had to alter anything. U+0000 is searched for separately,
  // since it could come through both conversions unchanged.
  if (text.find(L'\0') != std::wstring::npos || dral::StringUtil::ToWString(std::string_view(utf8)) != text)
    place.Fail("the text cannot be written in a source document");
  return utf8;
}

// Prefers the array form and falls back to hex when the attribute has no entry layout or
// DecodeEntries cannot give the bytes back exactly. With entries of 8 bytes, 12 bytes leave a
// remainder of 4 and are written as hex; an empty value with a layout becomes an empty array.
json DumpBytes(const std::string& recordClass, short attribute, const std::vector<std::uint8_t>& bytes) {
  if (const schema::EntryLayout* layout = schema::FindEntryLayout(recordClass, attribute)) {
    if (auto entries = DecodeEntries(*layout, bytes)) return std::move(*entries);
  }
  return json{{"hex", EncodeHex(bytes)}};
}

json DumpValue(const std::string& recordClass, short attribute, const qbase::AttributeValue& value,
               const SourcePlace& place) {
  if (const auto* text = std::get_if<std::wstring>(&value)) return DumpText(*text, place);
  if (const auto* number = std::get_if<short>(&value)) return *number;
  if (const auto* texts = std::get_if<std::vector<std::wstring>>(&value)) {
    // Made an array explicitly, because a default json is null and a list without texts would be
    // dumped as null.
    json list = json::array();
    for (std::size_t i = 0; i < texts->size(); ++i) list.push_back(DumpText((*texts)[i], place.Index(i)));
    return list;
  }
  // Whatever is not a text, a number or a list of texts is taken as bytes; std::get throws
  // std::bad_variant_access if it is something else.
  return DumpBytes(recordClass, attribute, std::get<std::vector<std::uint8_t>>(value));
}

json DumpStore(const std::vector<qbase::StoreRecord>& records, const SourcePlace& place) {
  json store = json::array();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const qbase::StoreRecord& record = records[i];
    const SourcePlace recordPlace = place.Index(i);
    json attrs = json::object();
    for (const auto& [number, value] : record.attributes) {
      // Derived attributes are the build's to write: a dump that showed
      // them would not build.
      if (schema::IsDerivedAttribute(record.recordClass, number)) continue;
      const std::string key = AttributeKey(number);
      attrs[key] = DumpValue(record.recordClass, number, value, recordPlace.Field("attrs").Field(key));
    }
    store.push_back(json{{"class", record.recordClass},
                         {"id", DumpText(record.objectId, recordPlace.Field("id"))},
                         {"attrs", std::move(attrs)}});
  }
  return store;
}

}  // namespace

// Reads the whole directory before converting anything. A failed read leaves as StatusError, which
// LoadCatalogDirectory relies on to report damage, while a text that cannot be written is refused
// through its place.
nlohmann::json DumpCatalog(const std::filesystem::path& directory) {
  qbase::ReadBack catalog;
  if (qbase::Status read = qbase::ReadStore(directory, schema::CatalogFiles(), catalog); !read.ok())
    throw qbase::StatusError(std::move(read));
  const SourcePlace stores = SourcePlace().Field("stores");
  // The result is record-level even when the directory was built from an authoring source.
  return json{{"format", kRecordFormat},
              {"stores",
               {{"category", DumpStore(catalog.content[schema::kCategoryRecords], stores.Field("category"))},
                {"property", DumpStore(catalog.content[schema::kPropertyRecords], stores.Field("property"))},
                {"mapping", DumpStore(catalog.content[schema::kMappingRecords], stores.Field("mapping"))}}}};
}

}  // namespace pevo::catalog
