/*
 * Finds doubtful but buildable content in two independent passes, both of which only add warnings
 * to the caller's sink. One descends through the raw JSON and tests each string value. The other
 * works on the parsed catalogue: it checks disciplines first, then walks the categories,
 * collecting the property names in use, then gathers the unit numbers, and last holds the
 * properties against both sets. The property loop must therefore come after the category walk and
 * the unit loop.
 */
#include "tools/pevo-catalog/lint/CatalogWarnings.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"

namespace pevo::catalog {
namespace {

using authoring::Quoted;

// The first control character of a UTF-8 text, as its code point.
std::optional<unsigned> FirstControlCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A byte test is enough here: in UTF-8 every byte of a multi-byte character is 0x80 or above,
    // so none can pass for an ASCII control character.
    if (byte < 0x20 || byte == 0x7F) return byte;
    // U+0080 to U+009F are C2 80 to C2 9F.
    if (byte == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      // After C2 the second byte equals the code point, so C2 85 gives U+0085, while C2 A0
      // (U+00A0) is passed over.
      if (next >= 0x80 && next <= 0x9F) return next;
    }
  }
  return std::nullopt;
}

std::string CodePoint(unsigned value) {
  // The highest value passed in is 0x9F, giving "U+009F": six characters and the terminator, which
  // fit in eight.
  char text[8];
  std::snprintf(text, sizeof text, "U+%04X", value);
  return text;
}

// `place` is the place of `value`, grown and shrunk back as the walk goes
// down and up, so that no place is put together for a text without fault.
void VisitTexts(const nlohmann::json& value, std::string& place, Diagnostics& sink) {
  if (value.is_string()) {
    // One warning per text, for its first control character, however many follow.
    if (const auto control = FirstControlCharacter(value.get_ref<const std::string&>()))
      sink.Warning(place, "the text holds the control character " + CodePoint(*control));
    return;
  }
  const std::size_t length = place.size();
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      // No dot goes before a name at the root, so places read like "a.b[0]".
      if (!place.empty()) place += '.';
      place += key;
      VisitTexts(member, place, sink);
      // The length was taken before the dot was added, so this removes both dot and key, and the
      // next member starts from the parent's place.
      place.resize(length);
    }
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      place += '[' + std::to_string(i) + ']';
      VisitTexts(value[i], place, sink);
      place.resize(length);
    }
  }
}

bool HasOuterSpace(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  // The emptiness test must come first, since front() and back() are undefined on an empty view.
  return !text.empty() && (space(text.front()) || space(text.back()));
}

// Warns of an empty `code` or one with outer white space; `what` names it
// ("category code").
void CheckCode(const std::optional<std::string>& code, const std::string& what, const std::string& place,
               Diagnostics& sink) {
  if (!code) return;
  // An empty code has no outer white space, so at most one of the two warnings is given.
  if (code->empty()) sink.Warning(place, "the " + what + " is empty");
  if (HasOuterSpace(*code))
    sink.Warning(place, "the " + what + " " + Quoted(*code) + " has white space at its start or end");
}

void CheckMapping(const authoring::MappingDef& mapping, Diagnostics& sink) {
  CheckCode(mapping.standardCode, "standard code", mapping.place, sink);
  CheckCode(mapping.mappedName, "mapped name", mapping.place, sink);
}

}  // namespace

void WarnOfControlCharacters(const nlohmann::json& document, Diagnostics& sink) {
  std::string place;
  VisitTexts(document, place, sink);
}

void WarnOfCatalogSmells(const authoring::CatalogDef& catalog, Diagnostics& sink) {
  std::set<std::string> used;
  std::set<std::string> codePaths;
  for (const authoring::DisciplineDef& discipline : catalog.disciplines) {
    CheckCode(discipline.code, "discipline code", discipline.place, sink);
    CheckMapping(discipline.mapping, sink);
  }
  ForEachCategory(catalog, [&](const CategoryVisit& visit) {
    CheckCode(visit.category.code, "category code", visit.category.place, sink);
    CheckMapping(visit.category.mapping, sink);
    // The insertion fails when the path is already in the set, so the first category with a path
    // gets no warning and each later one does.
    if (!codePaths.insert(visit.codePath).second)
      sink.Warning(visit.category.place, "the code path " + Quoted(visit.codePath) +
                                             " also names an earlier category (a sibling with the same code)");
    for (const authoring::PropertyUseDef& use : visit.category.properties) used.insert(use.property);
  });
  std::set<std::int16_t> unitNumbers;
  for (const authoring::UnitDef& unit : catalog.units) {
    unitNumbers.insert(unit.number);
    if (unit.text.empty()) sink.Warning(unit.place, "unit " + std::to_string(unit.number) + " has an empty text");
  }
  for (const authoring::PropertyDef& property : catalog.properties) {
    // Uses are matched by text, so a property counts as used only where a category's entry equals
    // its ReferenceName().
    if (used.count(property.ReferenceName()) == 0)
      sink.Warning(property.place, "property " + Quoted(property.ReferenceName()) + " is used by no category");
    CheckMapping(property.mapping, sink);
    for (const authoring::ValueDef& value : property.values)
      CheckCode(value.mapping.standardCode, "standard code", value.mapping.place.Text(), sink);
    const auto& number = property.unitType.number;
    // A property without a unit type number is skipped, as is -1; any other number must be among
    // those gathered above.
    if (number && *number != -1 && unitNumbers.count(*number) == 0)
      sink.Warning(property.place, "unit type " + std::to_string(*number) + " of property " +
                                       Quoted(property.ReferenceName()) + " has no text in the unit table");
  }
}

}  // namespace pevo::catalog
