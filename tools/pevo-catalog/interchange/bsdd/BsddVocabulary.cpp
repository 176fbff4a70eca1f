/*
 * Translates units and data types between the catalogue and bSDD, with one constant table behind
 * all the unit functions. The lookups scan that table and return pointers into it, while the two
 * text conversions pass an unknown unit through unchanged. On the type side, ParameterTypeOf
 * combines a data type, a unit and the presence of values into a parameter type, from which
 * StorageTypeOf derives the storage number with the help of DataTypeOf.
 */
#include "tools/pevo-catalog/interchange/bsdd/BsddVocabulary.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "schema/ParameterTypes.h"

namespace pevo::catalog::interchange {
namespace {

using enum UnitQuantity;

// The numbers follow the order of this list; a unit added later goes at its
// end, so that the numbers already given stay.
constexpr std::array kUnits{
    KnownUnit{"mm", "mm", 1, kLength},
    KnownUnit{"m", "m", 2, kLength},
    KnownUnit{"m2", "m²", 3, kArea},
    KnownUnit{"m3", "m³", 4, kVolume},
    KnownUnit{"l", "l", 5, kVolume},
    KnownUnit{"m3/h", "m³/h", 6, kOther},
    KnownUnit{"l/s", "l/s", 7, kOther},
    KnownUnit{"m/s", "m/s", 8, kOther},
    KnownUnit{"Pa", "Pa", 9, kOther},
    KnownUnit{"kPa", "kPa", 10, kOther},
    KnownUnit{"bar", "bar", 11, kOther},
    KnownUnit{"W", "W", 12, kOther},
    KnownUnit{"kW", "kW", 13, kOther},
    KnownUnit{"kVA", "kVA", 14, kOther},
    KnownUnit{"V", "V", 15, kOther},
    KnownUnit{"A", "A", 16, kOther},
    KnownUnit{"kA", "kA", 17, kOther},
    KnownUnit{"Hz", "Hz", 18, kOther},
    KnownUnit{"°C", "°C", 19, kOther},
    KnownUnit{"K", "K", 20, kOther},
    KnownUnit{"dB(A)", "dB(A)", 21, kOther},
    KnownUnit{"kg", "kg", 22, kOther},
    KnownUnit{"kg/m", "kg/m", 23, kOther},
    KnownUnit{"lm", "lm", 24, kOther},
    KnownUnit{"°", "°", 25, kAngle},
    KnownUnit{"%", "%", 26, kOther},
    KnownUnit{"mm2", "mm²", 27, kArea},
    KnownUnit{"1/min", "min⁻¹", 28, kOther},
    KnownUnit{"h", "h", 29, kOther},
    KnownUnit{"cm", "cm", 30, kLength},
    KnownUnit{"km", "km", 31, kLength},
    KnownUnit{"cm2", "cm²", 32, kArea},
    KnownUnit{"mm3", "mm³", 33, kVolume},
    KnownUnit{"rad", "rad", 34, kAngle},
    KnownUnit{"s", "s", 35, kOther},
    KnownUnit{"kg/m3", "kg/m³", 36, kOther},
    KnownUnit{"W/(m2·K)", "W/(m²·K)", 37, kOther},
    KnownUnit{"W/(m·K)", "W/(m·K)", 38, kOther},
};

// `field` is a pointer to the member to compare, so one scan serves both codes and texts. The
// match is exact: "m2" is found as a code, "m²" only as a text.
template <typename Field>
const KnownUnit* FindUnit(std::string_view wanted, Field field) {
  const auto found =
      std::find_if(kUnits.begin(), kUnits.end(), [&](const KnownUnit& unit) { return unit.*field == wanted; });
  return found == kUnits.end() ? nullptr : &*found;
}

}  // namespace

std::span<const KnownUnit> KnownUnits() { return kUnits; }

const KnownUnit* FindUnitByCode(std::string_view code) { return FindUnit(code, &KnownUnit::code); }
const KnownUnit* FindUnitByText(std::string_view text) { return FindUnit(text, &KnownUnit::text); }

std::string UnitTextOfCode(std::string_view code) {
  const KnownUnit* unit = FindUnitByCode(code);
  // The result is a copy, so it stays valid after the caller's `code` is gone.
  return std::string(unit ? unit->text : code);
}

std::string UnitCodeOfText(std::string_view text) {
  const KnownUnit* unit = FindUnitByText(text);
  return std::string(unit ? unit->code : text);
}

std::vector<authoring::UnitDef> UnitTableOf(const std::vector<std::string>& texts) {
  // One past the last table entry, so 39 while the table ends at 38. This relies on the last entry
  // having the highest number.
  std::int16_t next = static_cast<std::int16_t>(kUnits.back().number + 1);
  // Keyed by number, so that the loop at the end yields the units in number order whatever the
  // order of the texts.
  std::map<std::int16_t, std::string> table;
  std::set<std::string> seen;
  for (const std::string& text : texts) {
    // Without this check a repeated unknown text would use up a second number.
    if (!seen.insert(text).second) continue;
    const KnownUnit* known = FindUnitByText(text);
    // The texts "pcs", "m", "pcs", "box" give m 2, pcs 39 and box 40.
    table.emplace(known ? known->number : next++, text);
  }
  std::vector<authoring::UnitDef> units;
  for (const auto& [number, text] : table) units.push_back(authoring::UnitDef{text, number, ""});
  return units;
}

// Any parameter type not named here, a value list or an unknown one included, falls through to
// "String" unless it is in kReal.
std::string_view DataTypeOf(std::string_view parameterType) {
  constexpr std::array kReal{"Length", "Area", "Volume", "Angle", "Slope", "Number", "Float", "Density"};
  if (parameterType == "YesNo") return "Boolean";
  if (std::find(kReal.begin(), kReal.end(), parameterType) != kReal.end()) return "Real";
  return "String";
}

std::optional<std::string_view> ParameterTypeOf(const std::optional<std::string>& dataType, const KnownUnit* unit,
                                                bool hasValues) {
  // Allowed values decide before the data type is looked at.
  if (hasValues) return schema::kValueListType;
  const std::string_view type = dataType ? std::string_view(*dataType) : "String";
  if (type == "Boolean") return "YesNo";
  // An integer does not come back as one: DataTypeOf writes "Number" as "Real".
  if (type == "Integer") return "Number";
  if (type == "String" || type == "Character" || type == "Time") return "Text";
  if (type != "Real") return std::nullopt;
  // The unit matters for "Real" alone: with "cm" the result is "Length", with "kg" or no unit it
  // is "Number".
  switch (unit ? unit->quantity : kOther) {
    case kLength: return "Length";
    case kArea: return "Area";
    case kVolume: return "Volume";
    case kAngle: return "Angle";
    case kOther: break;
  }
  return "Number";
}

std::int16_t StorageTypeOf(std::string_view parameterType) {
  if (parameterType == schema::kValueListType) return 5;
  if (parameterType == "YesNo") return 4;
  // "Length" is written as "Real" and so gets 3; a type written as "String" gets 1.
  return DataTypeOf(parameterType) == "Real" ? 3 : 1;
}

}  // namespace pevo::catalog::interchange
