/*
 * Walks a catalogue once and reports each broken rule into a Diagnostics, carrying on after a
 * fault. Units come first, then properties, then disciplines with their category trees. The
 * property pass fills the name table that the category pass looks its uses up in, so those two
 * cannot change places. Clashing text keys are found by UniqueKeys, one object per kind of key.
 * These tables hold addresses of strings and places inside the catalogue, which must therefore
 * stay unchanged until the run ends.
 */
#include "tools/pevo-catalog/authoring/CatalogChecks.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "schema/AllowedValues.h"
#include "schema/EntryLayouts.h"
#include "schema/ParameterTypes.h"
#include "tools/pevo-catalog/authoring/FirstHolders.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/authoring/Suggestions.h"

namespace pevo::catalog::authoring {
namespace {

// The widths of the texts of the store's entries, in bytes of UTF-8.
constexpr std::size_t kMaxPropertyIdBytes = schema::categoryentry::kPropertyId.width;
constexpr std::size_t kMaxAllowedValuesBytes = schema::categoryentry::kAllowedValues.width;
constexpr std::size_t kMaxValueTextBytes = schema::valueentry::kText.width;

// Where a field of an item was written: the member `member` of the item's
// object in an authoring document, else (a catalogue read from records,
// where fields are attributes) the item itself.
struct ItemField {
  PlaceRef item;
  const char* member;  // null for the item itself

  // With authoring places, item "properties[2]" and member "key" give "properties[2].key";
  // otherwise the result is "properties[2]" alone. The text is built on request, so items without
  // a fault cost no string.
  std::string Text(bool authoringPlaces) const {
    return authoringPlaces && member != nullptr ? FieldPlace(item.Text(), member) : item.Text();
  }
};

// Reports `key` (of the kind `what`, as messages show it) at `field`, given
// before at `first`.
void ReportTaken(Diagnostics& sink, bool authoringPlaces, const std::string& what, const std::string& key,
                 const ItemField& field, const ItemField& first) {
  sink.Add(Diagnostic{.place = field.Text(authoringPlaces),
                      .message = what + " " + key + kAlsoThatOf + first.item.Text(),
                      .otherPlace = first.Text(authoringPlaces)});
}

// Remembers the place of each key of one kind, reporting the second place
// to claim a key. Keys and places are kept by reference to the catalogue's
// items, not copied: a catalogue may have millions of standard codes, and
// places grow with the depth of the item.
class UniqueKeys {
public:
  // `what` names the kind of key in messages.
  UniqueKeys(Diagnostics& sink, bool authoringPlaces, std::string what)
      : sink_(sink), authoringPlaces_(authoringPlaces), what_(std::move(what)) {}

  // The key and the item at `place` must outlive the object.
  void Claim(const std::string& key, PlaceRef place, const char* member = nullptr) {
    const ItemField field{place, member};
    // The first holder stays in the table after a clash, so a third claimant is reported against
    // the first one too, not against the second.
    if (const ItemField* first = first_.Claim(key, field))
      ReportTaken(sink_, authoringPlaces_, what_, Quoted(key), field, *first);
  }
  // Deleted so that a temporary string does not compile as a key: the table keeps the key's
  // address, which would dangle once the temporary is gone.
  void Claim(const std::string&& key, PlaceRef place, const char* member = nullptr) = delete;

private:
  Diagnostics& sink_;
  bool authoringPlaces_;
  std::string what_;
  FirstHolders<ItemField> first_;
};

// Good for one Run() only: the tables are not cleared, so a second run would find its own keys
// already claimed.
class Checker {
public:
  Checker(const CatalogDef& catalog, Diagnostics& sink) : catalog_(catalog), sink_(sink) {}

  void Run() {
    for (const UnitDef& unit : catalog_.units) {
      unitTexts_.Claim(unit.text, unit.place, "text");
    }
    for (const PropertyDef& property : catalog_.properties) {
      CheckProperty(property);
    }
    for (const DisciplineDef& discipline : catalog_.disciplines) {
      // The optional is dereferenced without a test, here and for properties and categories, so
      // ids must be assigned before the checks run.
      ids_.Claim(*discipline.id, discipline.place);
      disciplineCodes_.Claim(discipline.code, discipline.place, "code");
      ClaimMapping(discipline.mapping);
      for (const CategoryDef& category : discipline.categories) {
        CheckCategory(category);
      }
    }
  }

private:
  // Mappings of disciplines, categories, properties and values all claim from the one table, so a
  // code on a value clashes with the same code on a category. An absent code claims nothing.
  void ClaimStandardCode(const std::optional<std::string>& code, PlaceRef place) {
    if (code) standardCodes_.Claim(*code, place, "standardCode");
  }

  void ClaimMapping(const ValueMappingDef& mapping) { ClaimStandardCode(mapping.standardCode, mapping.place); }

  void ClaimMapping(const MappingDef& mapping) {
    ClaimStandardCode(mapping.standardCode, mapping.place);
    if (mapping.mappedName) {
      mappedNames_.Claim(*mapping.mappedName, mapping.place, "mappedName");
    }
  }

  void CheckProperty(const PropertyDef& property) {
    ids_.Claim(*property.id, property.place);
    if (property.id->size() > kMaxPropertyIdBytes) {
      sink_.Error(Member(property.place, "id"), "property id " + Quoted(*property.id) + " is longer than " +
                                                    std::to_string(kMaxPropertyIdBytes) + " bytes");
    }
    // ReferenceName() has to return a reference to a string the property stores, since Claim keeps
    // its address. The member passed along makes the report point at the field the name was taken
    // from.
    references_.Claim(property.ReferenceName(), property.place, property.key ? "key" : "id");
    // For a repeated name emplace keeps the first property, and uses are then checked against that
    // one. The name joins the suggestion list only when it is new, so the list has no duplicates.
    if (propertiesByName_.emplace(property.ReferenceName(), &property).second) {
      propertyNames_.push_back(property.ReferenceName());
    }
    ClaimMapping(property.mapping);
    if (property.parameterType == schema::kValueListType && property.values.empty()) {
      sink_.Error(property.place, "property " + Quoted(property.ReferenceName()) + " of parameter type " +
                                      Quoted(schema::kValueListType) + " has no values");
    }
    // UnitTexts() copies the text of every unit, so it is called only after the lookup has failed.
    if (property.unitType.unitText && !HasUnit(*property.unitType.unitText)) {
      sink_.Error(property.unitType.place, "unit " + Quoted(*property.unitType.unitText) + " is not in the unit table" +
                                               DidYouMean(*property.unitType.unitText, UnitTexts()));
    }
    // Numbers must differ only within one property, so each property starts with an empty table.
    // UniqueKeys does not fit here: it takes strings that outlive it, while these keys are numbers
    // turned into text just for the message.
    std::map<std::int16_t, ItemField> numbers;
    for (const ValueDef& value : property.values) {
      const ItemField number{value.place, "number"};
      if (const auto [first, inserted] = numbers.emplace(value.number, number); !inserted)
        ReportTaken(sink_, catalog_.authoringPlaces, "value number", std::to_string(value.number), number,
                    first->second);
      if (value.text.size() > kMaxValueTextBytes) {
        sink_.Error(Member(value.place, "text"),
                    "value text is longer than " + std::to_string(kMaxValueTextBytes) + " bytes");
      }
      ClaimMapping(value.mapping);
    }
  }

  void CheckCategory(const CategoryDef& category) {
    ids_.Claim(*category.id, category.place);
    ClaimMapping(category.mapping);
    // Local to this category, so a parent and its sub-category may both use a property; only a
    // repeat within one category's own list is an error.
    UniqueKeys used(sink_, catalog_.authoringPlaces, "property");
    for (const PropertyUseDef& use : category.properties) {
      // A use written as a bare name has no "property" member to point at, so its own place is
      // reported instead.
      used.Claim(use.property, use.place, use.object ? "property" : nullptr);
      CheckPropertyUse(use);
    }
    for (const CategoryDef& child : category.categories) {
      CheckCategory(child);
    }
  }

  void CheckPropertyUse(const PropertyUseDef& use) {
    const auto found = propertiesByName_.find(use.property);
    if (found == propertiesByName_.end()) {
      sink_.Error(use.object ? Member(use.place, "property") : use.place,
                  "property " + Quoted(use.property) + " is not defined" + DidYouMean(use.property, propertyNames_));
      // The remaining checks need the property's definition, so an undefined name yields this one
      // error.
      return;
    }
    if (use.allowed.empty()) {
      return;
    }
    const PropertyDef& property = *found->second;
    if (property.parameterType != schema::kValueListType) {
      sink_.Error(Member(use.place, "allowed"), "allowed values for property " + Quoted(use.property) +
                                                    ", which is not a " + Quoted(schema::kValueListType));
      return;
    }
    std::set<std::int16_t> seen;
    for (std::size_t i = 0; i < use.allowed.size(); ++i) {
      const std::int16_t number = use.allowed[i];
      // Authoring places single out the element, such as "X.allowed[2]" for a use at "X"; with
      // records, every number shares the place of the use.
      const std::string place = catalog_.authoringPlaces ? ElementPlace(Member(use.place, "allowed"), i) : use.place;
      // The two tests are independent. For a property with values 1 and 2, the list 1, 5, 5 gives
      // three errors: the first 5 is not a value, and the second is both a repeat and not a value.
      if (!seen.insert(number).second) {
        sink_.Error(place, "allowed value " + std::to_string(number) + " is given twice");
      }
      if (!property.HasValue(number)) {
        sink_.Error(place,
                    "allowed value " + std::to_string(number) + " is not a value of property " + Quoted(use.property));
      }
    }
    // The limit applies to the text made from the whole list, not to the count of numbers, so the
    // error is placed at the list rather than at an element.
    if (schema::AllowedValuesText(use.allowed).size() > kMaxAllowedValuesBytes) {
      sink_.Error(Member(use.place, "allowed"),
                  "the allowed values take more than " + std::to_string(kMaxAllowedValuesBytes) + " bytes");
    }
  }

  std::string Member(PlaceRef place, const char* member) const {
    return ItemField{place, member}.Text(catalog_.authoringPlaces);
  }

  bool HasUnit(const std::string& text) const {
    return std::any_of(catalog_.units.begin(), catalog_.units.end(),
                       [&](const UnitDef& unit) { return unit.text == text; });
  }

  std::vector<std::string> UnitTexts() const {
    std::vector<std::string> texts;
    for (const UnitDef& unit : catalog_.units) texts.push_back(unit.text);
    return texts;
  }

  // catalog_ and sink_ must stay declared above the UniqueKeys members: members are initialised in
  // declaration order, and the initialisers below read both.
  const CatalogDef& catalog_;
  Diagnostics& sink_;
  UniqueKeys ids_{sink_, catalog_.authoringPlaces, "identifier"};
  UniqueKeys disciplineCodes_{sink_, catalog_.authoringPlaces, "discipline code"};
  UniqueKeys references_{sink_, catalog_.authoringPlaces, "property key"};
  UniqueKeys unitTexts_{sink_, catalog_.authoringPlaces, "unit"};
  UniqueKeys standardCodes_{sink_, catalog_.authoringPlaces, "standard code"};
  UniqueKeys mappedNames_{sink_, catalog_.authoringPlaces, "mapped name"};
  // Points at the catalogue's own properties, so it is valid only while that list is not changed.
  std::map<std::string, const PropertyDef*> propertiesByName_;
  std::vector<std::string> propertyNames_;  // the keys of propertiesByName_, in the catalogue's order
};

}  // namespace

void CheckCatalog(const CatalogDef& catalog, Diagnostics& sink) { Checker(catalog, sink).Run(); }

void CheckCatalog(const CatalogDef& catalog) {
  Diagnostics sink;
  CheckCatalog(catalog, sink);
  sink.ThrowIfErrors();
}

}  // namespace pevo::catalog::authoring
