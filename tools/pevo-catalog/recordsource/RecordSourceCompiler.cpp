// CompileRecordSource: a record-level document ("pevo-catalog/1") checked
// against the catalogue's dictionary and turned into store content.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/dral/StringUtil.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"
#include "tools/pevo-catalog/authoring/Suggestions.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/EntryArrays.h"
#include "tools/pevo-catalog/recordsource/HexBytes.h"
#include "tools/pevo-catalog/recordsource/SourceValues.h"

namespace pevo::catalog {
namespace {

using nlohmann::json;

constexpr FieldRule kDocumentFields[] = {{"format", true}, {"stores", true}};
// None is required: CompileStore gives a store that is left out no records.
constexpr FieldRule kStoreFields[] = {{"category", false}, {"property", false}, {"mapping", false}};
constexpr FieldRule kRecordFields[] = {{"class", true}, {"id", true}, {"attrs", true}};
constexpr FieldRule kHexFields[] = {{"hex", true}};

std::wstring CompileText(const json& value, const SourcePlace& place) {
  return dral::StringUtil::ToWString(std::string_view(ExpectText(value, place)));
}

// Attribute numbers are written in plain decimal: no sign, no leading zero.
short CompileAttributeNumber(const std::string& key, const SourcePlace& place) {
  // Length and digits are checked before std::stol runs, so it can neither throw nor overflow:
  // five digits give at most 99999. "0" passes and "007" does not; "32768" passes here but is
  // stopped by the range check, which keeps the cast to short exact.
  const bool plain = !key.empty() && key.size() <= 5 &&
                     std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                     (key == "0" || key[0] != '0');
  if (!plain || std::stol(key) > 32767) place.Fail("expected an attribute number in decimal");
  return static_cast<short>(std::stol(key));
}

// An attribute with an entry layout may be written as an array of entries or as a hex object; one
// without a layout takes the hex object alone. The message names just the forms open to the
// attribute.
std::vector<std::uint8_t> CompileBytes(const std::string& recordClass, short attribute, const json& value,
                                       const SourcePlace& place) {
  const schema::EntryLayout* layout = schema::FindEntryLayout(recordClass, attribute);
  if (layout && value.is_array()) return EncodeEntries(*layout, value, place);
  if (!value.is_object())
    place.Fail(layout ? "expected {\"hex\": ...} or an array of entries" : "expected {\"hex\": ...}");
  // This must come before value["hex"]: operator[] on a const json object requires that the key
  // exists.
  ExpectFields(value, place, kHexFields);
  const SourcePlace hexPlace = place.Field("hex");
  return DecodeHex(ExpectText(value["hex"], hexPlace), hexPlace);
}

// The type in the dictionary, not the form of the JSON value, picks the conversion, so a number
// given for a text attribute is refused rather than converted.
qbase::AttributeValue CompileValue(const std::string& recordClass, const qbase::AttributeDef& def, const json& value,
                                   const SourcePlace& place) {
  switch (def.type) {
    case qbase::ValueType::Wsz: return CompileText(value, place);
    case qbase::ValueType::Short: return static_cast<short>(ExpectInteger(value, place, -32768, 32767));
    case qbase::ValueType::WszArray: {
      if (!value.is_array()) place.Fail("expected an array of strings");
      std::vector<std::wstring> texts;
      texts.reserve(value.size());
      // Each element gets its own place, so a refusal names the element; the first bad one ends
      // the whole attribute.
      for (std::size_t i = 0; i < value.size(); ++i) texts.push_back(CompileText(value[i], place.Index(i)));
      return texts;
    }
    case qbase::ValueType::Bytes: return CompileBytes(recordClass, def.number, value, place);
  }
  // Reached when the type matches none of the cases. Fail does not return, so no value is needed
  // after it.
  place.Fail("attribute of an unknown value type");
}

// The record at `place`, or nothing when what makes it a record (its
// members, class or id) is refused. Each fault is reported into `sink`, each
// attribute's on its own, so that one run names all of them.
std::optional<qbase::StoreRecord> CompileRecord(const json& record, const SourcePlace& place,
                                                const qbase::Dictionary& dictionary, Diagnostics& sink) {
  qbase::StoreRecord result;
  const SourcePlace classPlace = place.Field("class");
  const SourcePlace idPlace = place.Field("id");
  // Class and id are checked in separate ReportsInto calls, so that a fault in the class does not
  // hide one in the id. Within this call ExpectFields goes first, since the lookup of "class"
  // relies on the member being there.
  const bool named = ReportsInto(sink, [&] {
    ExpectFields(record, place, kRecordFields);
    result.recordClass = ExpectText(record["class"], classPlace);
    if (!dictionary.FindClass(result.recordClass))
      classPlace.Fail("unknown record class \"" + result.recordClass + "\"" +
                      DidYouMean(result.recordClass, RecordClassNames()));
  });
  const bool identified = ReportsInto(sink, [&] {
    // ExpectFields above has already refused a record that is no object or lacks an id. Returning
    // quietly avoids a second report, and `named` still drops the record.
    if (!record.is_object() || !record.contains("id")) return;
    result.objectId = CompileText(record["id"], idPlace);
    if (result.objectId.empty()) idPlace.Fail("expected a non-empty object id");
  });
  const SourcePlace attrsPlace = place.Field("attrs");
  // `named` is tested first because it proves that the record is an object holding "attrs";
  // without it the lookup could meet a missing key.
  const bool attributed = named && ReportsInto(sink, [&] {
                            if (!record["attrs"].is_object()) attrsPlace.Fail("expected an object");
                          });
  if (!named || !identified || !attributed) return std::nullopt;
  // In ascending attribute number (JSON members come in text order).
  std::map<short, qbase::AttributeValue> values;
  for (const auto& [key, value] : record["attrs"].items()) {
    const SourcePlace attrPlace = attrsPlace.Field(key);
    // The result is not used: a refused attribute is left out while the record is still returned.
    // Its id therefore still counts in the duplicate check, and CompileStore does not clear
    // `whole` for it.
    ReportsInto(sink, [&] {
      const short number = CompileAttributeNumber(key, attrPlace);
      const qbase::AttributeDef* def = dictionary.Find(result.recordClass, number);
      if (!def) attrPlace.Fail("attribute " + key + " is not an attribute of class " + result.recordClass);
      if (schema::IsDerivedAttribute(result.recordClass, number))
        attrPlace.Fail("attribute " + key + " of class " + result.recordClass +
                       " is derived by the build from the mapping records; leave it out");
      // emplace cannot meet a number twice: CompileAttributeNumber accepts one spelling for each
      // number, and a JSON object holds a key once.
      values.emplace(number, CompileValue(result.recordClass, *def, value, attrPlace));
    });
  }
  // Text order puts "1108" before "20"; the map hands back 20 first.
  for (auto& [number, value] : values) result.attributes.emplace_back(number, std::move(value));
  return result;
}

// The records of store `name`; false in `whole` when a record was left out
// for its faults.
std::vector<qbase::StoreRecord> CompileStore(const json& stores, std::string_view name, const SourcePlace& storesPlace,
                                             const qbase::Dictionary& dictionary, Diagnostics& sink, bool& whole) {
  std::vector<qbase::StoreRecord> records;
  const auto store = stores.find(name);
  // A store that is left out is no fault, so `whole` stays as it was.
  if (store == stores.end()) return records;
  const SourcePlace place = storesPlace.Field(name);
  if (!ReportsInto(sink, [&] { ExpectArray(*store, place); })) {
    whole = false;
    return records;
  }
  records.reserve(store->size());
  // Object ids are unique within their class in one store.
  std::map<std::pair<std::string, std::wstring>, std::size_t> firstIndex;
  // `i` counts the records of the source, not those kept. If record 0 is refused, record 1 becomes
  // the first in `records`, yet its messages still say [1].
  for (std::size_t i = 0; i < store->size(); ++i) {
    const SourcePlace recordPlace = place.Index(i);
    std::optional<qbase::StoreRecord> record = CompileRecord((*store)[i], recordPlace, dictionary, sink);
    if (!record) {
      whole = false;
      continue;
    }
    // On a duplicate, emplace keeps the index already there. If records 2, 5 and 7 share class and
    // id, both 5 and 7 are reported against 2.
    const auto [seen, fresh] = firstIndex.emplace(std::pair(record->recordClass, record->objectId), i);
    if (!fresh) {
      const SourcePlace first = place.Index(seen->second);
      // CompileRecord succeeded, so "id" is known to be a string here, and the JSON still holds it
      // in UTF-8, as the message needs it.
      sink.Add(Diagnostic{.place = recordPlace.Field("id").Text(),
                          .message = "object id \"" + (*store)[i]["id"].get<std::string>() + "\" of class " +
                                     record->recordClass + kAlsoThatOf + first.Text(),
                          .otherPlace = first.Field("id").Text()});
    }
    // A duplicate is kept as well and leaves `whole` alone; the diagnostic is what marks it.
    records.push_back(std::move(*record));
  }
  return records;
}

}  // namespace

CompiledRecords CompileRecordSource(const nlohmann::json& document, Diagnostics& sink) {
  CompiledRecords compiled{schema::EmptyCatalogContent(), false};
  const SourcePlace root;
  const SourcePlace storesPlace = root.Field("stores");
  // These checks build on one another, so they share one call and the first fault ends them: the
  // format is read once the members are known to exist, and the store names are looked at once the
  // format matches.
  const bool framed = ReportsInto(sink, [&] {
    ExpectFields(document, root, kDocumentFields);
    const SourcePlace formatPlace = root.Field("format");
    const std::string& format = ExpectText(document["format"], formatPlace);
    if (format != kRecordFormat)
      formatPlace.Fail("expected \"" + std::string(kRecordFormat) + "\", got \"" + format + "\"");
    ExpectFields(document["stores"], storesPlace, kStoreFields);
  });
  // Without a sound frame the caller gets the empty content, with `whole` still false.
  if (!framed) return compiled;

  const json& stores = document["stores"];
  const qbase::Dictionary dictionary = schema::CatalogDictionary();
  // Set once before the three stores. CompileStore can clear the flag but does not set it, so a
  // record dropped from one store is not forgotten by the next.
  compiled.whole = true;
  compiled.content[schema::kCategoryRecords] =
      CompileStore(stores, "category", storesPlace, dictionary, sink, compiled.whole);
  compiled.content[schema::kPropertyRecords] =
      CompileStore(stores, "property", storesPlace, dictionary, sink, compiled.whole);
  compiled.content[schema::kMappingRecords] =
      CompileStore(stores, "mapping", storesPlace, dictionary, sink, compiled.whole);
  return compiled;
}

// The throwing form runs the same compilation with a sink of its own, so the errors are gathered
// before ThrowIfErrors raises them. It need not look at `whole`, since what clears that flag is
// also reported. The move is needed because a member of a local is not moved implicitly on return.
qbase::StoreContent CompileRecordSource(const nlohmann::json& document) {
  Diagnostics sink;
  CompiledRecords compiled = CompileRecordSource(document, sink);
  sink.ThrowIfErrors();
  return std::move(compiled.content);
}

nlohmann::json DecompileToAuthoring(const nlohmann::json& records) {
  return DecompileToAuthoring(CompileRecordSource(records));
}

}  // namespace pevo::catalog
