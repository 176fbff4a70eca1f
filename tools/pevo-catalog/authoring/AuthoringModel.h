#pragma once
// The catalogue as its authors think of it: disciplines holding category
// trees, properties defined once and used by categories, and the unit table.
// Both directions go through this model: the authoring document is parsed
// into it and compiled from it into records, and a record-level document is
// read into it and written out as an authoring document.
//
// Every item remembers `place`, the location in the document it was read
// from, so that the checks made on the model name it in their messages. A
// value, of which a catalogue may have millions, holds it as a Place (a
// table's row as its number), whose text is made when a message asks.
//
// Read from a catalogue's records, the model holds what the queries show:
// a category listed under two parents is held under each (the same id
// twice), categories that no discipline reaches are held apart, and what
// the records hold beyond that, or not in the form the authoring compiler
// writes, is noted in `unfit`.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/pevo-catalog/authoring/Place.h"

namespace pevo::catalog::authoring {

// What a mapping record says of an item: its standard code and mapped name
// (disciplines and values have no mapped name: the queries show none).
struct MappingDef {
  std::optional<std::string> standardCode;
  std::optional<std::string> mappedName;
  std::string place;  // where the code and name were written down (when given)

  bool empty() const { return !standardCode && !mappedName; }
};

// What a mapping record says of a value: its standard code alone (a value
// has no mapped name). Values are the most numerous items, so their places
// are held compactly.
struct ValueMappingDef {
  std::optional<std::string> standardCode;
  Place place;  // where the code was written down (when given)

  bool empty() const { return !standardCode; }
};

// One numbered value of a property's value list.
struct ValueDef {
  std::int16_t number = 0;
  std::string text;
  ValueMappingDef mapping;
  Place place;
};

// A property's unit type: a number, or the text of a unit of the unit table.
struct UnitTypeDef {
  std::optional<std::int16_t> number;
  std::optional<std::string> unitText;
  std::string place;  // where "unitType" was written (when given)
};

// A property, defined once for every category that uses it.
struct PropertyDef {
  std::optional<std::string> key;  // the name categories use it by
  std::optional<std::string> id;   // the record's object id
  std::optional<std::string> name;
  std::optional<std::string> group;
  std::optional<std::string> description;
  std::optional<std::string> parameterType;
  std::optional<std::int16_t> storageType;
  UnitTypeDef unitType;
  MappingDef mapping;
  std::vector<ValueDef> values;
  std::string place;

  // The name by which categories refer to the property: its key, or its id
  // where it has no key.
  const std::string& ReferenceName() const { return key ? *key : *id; }

  // True when one of the values is numbered `number`.
  bool HasValue(std::int16_t number) const {
    return std::any_of(values.begin(), values.end(),
                       [number](const ValueDef& value) { return value.number == number; });
  }
};

// The use of a property by one category, with that category's flags.
struct PropertyUseDef {
  std::string property;  // reference name of the property
  bool instance = false;
  bool visible = true;
  bool editable = false;
  bool basic = true;
  std::vector<std::int16_t> allowed;  // value numbers the category allows
  std::string place;
  bool object = false;  // written as an object with members, not as the key alone

  bool HasDefaultFlags() const { return !instance && visible && !editable && basic; }
};

// A category with its sub-categories.
struct CategoryDef {
  std::optional<std::string> id;
  std::optional<std::string> code;
  std::optional<std::string> name;
  std::optional<std::string> description;
  bool technicalCurve = false;
  bool computeSpecification = false;
  MappingDef mapping;
  std::vector<PropertyUseDef> properties;
  std::vector<CategoryDef> categories;
  std::string place;
};

// A discipline with its top-level categories.
struct DisciplineDef {
  std::optional<std::string> id;
  std::string code;
  std::string name;
  std::optional<std::string> description;
  std::optional<std::int16_t> order;
  MappingDef mapping;
  std::vector<CategoryDef> categories;
  std::string place;
};

// One entry of the unit table.
struct UnitDef {
  std::string text;
  std::int16_t number = 0;
  std::string place;
};

// Something of a catalogue's records that the authoring form cannot write
// as the records have it: left out of the model (a reference to no record,
// a second mapping record, ...) or held in another form (a category under
// two parents, one outside every discipline, ...). `place` names the record.
struct UnfitRecord {
  std::string place;
  std::string reason;
};

// A whole catalogue.
struct CatalogDef {
  std::vector<DisciplineDef> disciplines;
  std::vector<PropertyDef> properties;
  std::vector<UnitDef> units;
  // Categories that no discipline lists, directly or below one: each the top
  // of a tree of its own, in record order. The queries find them by id.
  std::vector<CategoryDef> unplaced;
  // For a catalogue read from records, in record order; empty otherwise.
  std::vector<UnfitRecord> unfit;
  // The places are those of an authoring document, where each field of an
  // item is the member of its object named as in the document ("code",
  // "standardCode", ...), so that a problem of one field can name it.
  bool authoringPlaces = false;
};

}  // namespace pevo::catalog::authoring
