/*
 * Turns the JSON of an authoring document into the model, with one parse function per kind of
 * item. ParseList walks an array member and hands each element, with its place, to such a
 * function, which reads its fields through ObjectFields and its nested lists through ParseList
 * again. A fault that throws costs the innermost list element around it, while its siblings are
 * still read. One Reading goes by reference through all levels, so a loss at any depth shows in
 * the end result. Whole-document and item-by-item reading share these functions.
 */
#include "tools/pevo-catalog/authoring/AuthoringParser.h"

#include "schema/CatalogSchema.h"
#include "schema/ParameterTypes.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/authoring/Suggestions.h"

namespace pevo::catalog::authoring {
namespace {

// Where the faults of a reading go, and whether every item was read.
struct Reading {
  Diagnostics& sink;
  // Turns false once an item at any depth is left out, and is never set back.
  bool whole = true;
};

// Calls `parse(element, place, reading)` for each element of the array
// member `key` of `fields`, collecting the results. An element whose parse
// throws is reported and left out.
template <typename Item, typename Parse>
void ParseItem(const nlohmann::json& value, const std::string& place, Reading& reading, Parse parse,
               std::vector<Item>& items) {
  // The push_back runs only after `parse` has returned, so an item that throws leaves no half-read
  // entry in the list.
  if (!ReportsInto(reading.sink, [&] { items.push_back(parse(value, place, reading)); })) reading.whole = false;
}

template <typename Item, typename Parse>
std::vector<Item> ParseList(ObjectFields& fields, std::string_view key, Reading& reading, Parse parse) {
  std::vector<Item> items;
  if (const nlohmann::json* list = fields.OptionalArray(key)) {
    const std::string place = fields.PlaceOf(key);
    items.reserve(list->size());
    // The index counts the document's elements, not the items kept: if element 1 of three is left
    // out, the last is still named [2] though it becomes the second item of the result.
    for (std::size_t i = 0; i < list->size(); ++i) ParseItem((*list)[i], ElementPlace(place, i), reading, parse, items);
  }
  return items;
}

// The elements of an array of numbers.
std::int16_t ParseNumber(const nlohmann::json& value, const std::string& place, Reading& /*reading*/) {
  // The unused Reading is there because ParseItem calls every parse function with the same three
  // arguments.
  return ExpectShort(value, place);
}

// Reads the mapping from the item's own members, as the document has no separate mapping object.
// Without `withMappedName` the field "mappedName" is not even looked up, so it does not count as a
// known field of that item.
MappingDef ParseMapping(ObjectFields& fields, bool withMappedName) {
  MappingDef mapping;
  mapping.standardCode = fields.OptionalNonEmptyString("standardCode");
  if (withMappedName) {
    mapping.mappedName = fields.OptionalNonEmptyString("mappedName");
  }
  // An empty mapping keeps an empty place, as nothing was written down for it.
  if (!mapping.empty()) {
    mapping.place = fields.place();
  }
  return mapping;
}

ValueDef ParseValue(const nlohmann::json& value, const std::string& place, Reading& reading) {
  ObjectFields fields(value, place);
  ValueDef def;
  def.number = fields.RequiredShort("number");
  def.text = fields.RequiredString("text");
  def.place = place;
  def.mapping.standardCode = fields.OptionalNonEmptyString("standardCode");
  // The code is a member of the value itself, so both share one place in its compact form.
  if (!def.mapping.empty()) def.mapping.place = def.place;
  fields.ReportUnknownFields(reading.sink);
  return def;
}

// Takes either form of "unitType" as written; a unit's text is not looked up in the unit table
// here. A number written 3.0 is a float to the JSON library, not an integer, and is refused, which
// costs the whole property.
UnitTypeDef ParseUnitType(ObjectFields& fields) {
  UnitTypeDef unitType;
  const nlohmann::json* value = fields.Find("unitType");
  if (value == nullptr) {
    return unitType;
  }
  const std::string place = fields.PlaceOf("unitType");
  unitType.place = place;
  if (value->is_string()) {
    unitType.unitText = ExpectString(*value, place);
  } else if (value->is_number_integer()) {
    unitType.number = ExpectShort(*value, place);
  } else {
    Refuse(place, "expected an integer or the text of a unit");
  }
  return unitType;
}

PropertyDef ParseProperty(const nlohmann::json& value, const std::string& place, Reading& reading) {
  ObjectFields fields(value, place);
  PropertyDef def;
  def.key = fields.OptionalNonEmptyString("key");
  def.id = fields.OptionalNonEmptyString("id");
  def.name = fields.OptionalString("name");
  def.group = fields.OptionalString("group");
  def.description = fields.OptionalString("description");
  def.parameterType = fields.OptionalString("parameterType");
  if (def.parameterType && schema::FindParameterType(*def.parameterType) == nullptr) {
    // Reported without throwing: the property stays in the list and `whole` stays true, so the
    // checks between items can still run.
    reading.sink.Error(fields.PlaceOf("parameterType"), "unknown parameter type " + Quoted(*def.parameterType) +
                                                            DidYouMean(*def.parameterType, ParameterTypeNames()));
  }
  def.storageType = fields.OptionalShort("storageType");
  def.unitType = ParseUnitType(fields);
  def.mapping = ParseMapping(fields, true);
  def.values = ParseList<ValueDef>(fields, "values", reading, ParseValue);
  def.place = place;
  // Tested after the values are read, so that their faults are reported even if the property is
  // then left out. PropertyDef::ReferenceName relies on this rule: without a key it dereferences
  // the id.
  if (!def.key && !def.id) {
    Refuse(place, "a property needs a \"key\" or an \"id\"");
  }
  fields.ReportUnknownFields(reading.sink);
  return def;
}

// A string alone is the property's reference name, with the flags at the defaults of
// PropertyUseDef; an object may change them.
PropertyUseDef ParsePropertyUse(const nlohmann::json& value, const std::string& place, Reading& reading) {
  PropertyUseDef use;
  use.place = place;
  if (value.is_string()) {
    use.property = ExpectString(value, place);
    return use;
  }
  if (!value.is_object()) {
    Refuse(place, "expected a property key or an object");
  }
  ObjectFields fields(value, place);
  use.object = true;
  use.property = fields.RequiredString("property");
  // Each flag's initial value is its own fallback, so the defaults stand in PropertyUseDef alone:
  // an object with just "property" gives visible and basic true, instance and editable false.
  use.instance = fields.BoolOr("instance", use.instance);
  use.visible = fields.BoolOr("visible", use.visible);
  use.editable = fields.BoolOr("editable", use.editable);
  use.basic = fields.BoolOr("basic", use.basic);
  use.allowed = ParseList<std::int16_t>(fields, "allowed", reading, ParseNumber);
  fields.ReportUnknownFields(reading.sink);
  return use;
}

// Declared ahead because ParseCategory and ParseCategories call each other.
std::vector<CategoryDef> ParseCategories(ObjectFields& fields, std::size_t level, Reading& reading);

// A category at `level` (a discipline's own categories are level 1) with
// its sub-categories. The level is checked before the sub-categories are
// read, so that no document can take the recursion deeper.
CategoryDef ParseCategory(const nlohmann::json& value, const std::string& place, std::size_t level, Reading& reading) {
  // With a limit of 3, a category at level 3 is kept and each of its sub-categories, at level 4,
  // is refused on its own.
  if (level > schema::kMaxCategoryDepth) {
    Refuse(place, "categories nested deeper than " + std::to_string(schema::kMaxCategoryDepth) + " levels");
  }
  ObjectFields fields(value, place);
  CategoryDef def;
  def.id = fields.OptionalNonEmptyString("id");
  def.code = fields.OptionalString("code");
  def.name = fields.OptionalString("name");
  def.description = fields.OptionalString("description");
  def.technicalCurve = fields.BoolOr("technicalCurve", false);
  def.computeSpecification = fields.BoolOr("computeSpecification", false);
  def.mapping = ParseMapping(fields, true);
  def.properties = ParseList<PropertyUseDef>(fields, "properties", reading, ParsePropertyUse);
  def.categories = ParseCategories(fields, level + 1, reading);
  def.place = place;
  if (!def.id && !def.code) {
    Refuse(place, "a category needs a \"code\" or an \"id\"");
  }
  fields.ReportUnknownFields(reading.sink);
  return def;
}

// The member "categories" of `fields`: the categories at `level`.
std::vector<CategoryDef> ParseCategories(ObjectFields& fields, std::size_t level, Reading& reading) {
  // ParseItem passes no level, so the lambda carries it.
  return ParseList<CategoryDef>(fields, "categories", reading,
                                [level](const nlohmann::json& value, const std::string& place, Reading& inner) {
                                  return ParseCategory(value, place, level, inner);
                                });
}

// A missing code or name throws before the categories are read, so nothing below such a discipline
// is reported.
DisciplineDef ParseDiscipline(const nlohmann::json& value, const std::string& place, Reading& reading) {
  ObjectFields fields(value, place);
  DisciplineDef def;
  def.id = fields.OptionalNonEmptyString("id");
  def.code = fields.RequiredNonEmptyString("code");
  def.name = fields.RequiredString("name");
  def.description = fields.OptionalString("description");
  def.order = fields.OptionalShort("order");
  def.mapping = ParseMapping(fields, false);
  def.categories = ParseCategories(fields, 1, reading);
  def.place = place;
  fields.ReportUnknownFields(reading.sink);
  return def;
}

UnitDef ParseUnit(const nlohmann::json& value, const std::string& place, Reading& reading) {
  ObjectFields fields(value, place);
  UnitDef def;
  def.text = fields.RequiredString("text");
  def.number = fields.RequiredShort("number");
  def.place = place;
  fields.ReportUnknownFields(reading.sink);
  return def;
}

}  // namespace

ParsedAuthoring ParseAuthoring(const nlohmann::json& document, Diagnostics& sink) {
  ParsedAuthoring parsed;
  parsed.catalog.authoringPlaces = true;
  Reading reading{sink};
  // Faults of list elements are caught in ParseItem, so what ends this block early concerns the
  // document itself. Lists not yet reached then stay empty.
  const bool framed = ReportsInto(sink, [&] {
    ObjectFields fields(document, "");
    const std::string format = fields.RequiredString("format");
    // Tested before any list is read, so a document of another format is not searched for faults
    // item by item.
    if (format != kAuthoringFormat) {
      Refuse("format", "expected " + Quoted(kAuthoringFormat) + ", not " + Quoted(format));
    }
    parsed.catalog.disciplines = ParseList<DisciplineDef>(fields, "disciplines", reading, ParseDiscipline);
    parsed.catalog.properties = ParseList<PropertyDef>(fields, "properties", reading, ParseProperty);
    parsed.catalog.units = ParseList<UnitDef>(fields, "units", reading, ParseUnit);
    fields.ReportUnknownFields(sink);
  });
  parsed.whole = framed && reading.whole;
  return parsed;
}

// What ParseAuthoring keeps in local variables, held here from one call to the next.
struct AuthoringItemReader::State {
  Reading reading;
  CatalogDef catalog;
};

// The reading refers to `sink`, which must therefore outlive the reader.
AuthoringItemReader::AuthoringItemReader(Diagnostics& sink) : m_state(std::make_unique<State>(State{{sink}, {}})) {}

// Defined here, where State is complete, as the unique_ptr needs that to delete it.
AuthoringItemReader::~AuthoringItemReader() = default;

// The index serves only to name the place; items are appended in the order of the calls.
void AuthoringItemReader::Discipline(const nlohmann::json& value, std::size_t index) {
  ParseItem(value, ElementPlace("disciplines", index), m_state->reading, ParseDiscipline, m_state->catalog.disciplines);
}

void AuthoringItemReader::Property(const nlohmann::json& value, std::size_t index) {
  ParseItem(value, ElementPlace("properties", index), m_state->reading, ParseProperty, m_state->catalog.properties);
}

void AuthoringItemReader::Unit(const nlohmann::json& value, std::size_t index) {
  ParseItem(value, ElementPlace("units", index), m_state->reading, ParseUnit, m_state->catalog.units);
}

// Moves the catalogue out, so it must be the last call. The result speaks for the items alone:
// "format" and the document's other members never pass through this reader.
ParsedAuthoring AuthoringItemReader::Finish() {
  m_state->catalog.authoringPlaces = true;
  return ParsedAuthoring{std::move(m_state->catalog), m_state->reading.whole};
}

CatalogDef ParseAuthoring(const nlohmann::json& document) {
  Diagnostics sink;
  ParsedAuthoring parsed = ParseAuthoring(document, sink);
  // Throws before the return, so a catalogue with reported errors never reaches the caller.
  sink.ThrowIfErrors();
  return std::move(parsed.catalog);
}

}  // namespace pevo::catalog::authoring
