#pragma once
// What the catalogue and a bSDD dictionary call by different names: bSDD's
// unit codes beside the unit texts of the catalogue's unit table (each with
// a fixed number, so that every import numbers a unit alike), and bSDD's
// data types beside the catalogue's parameter types.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog::interchange {

// The member of a bSDD object that carries, beside bSDD's own fields, the
// catalogue's fields bSDD has none for (written by a lossless export, read by
// every import), named as in the authoring form.
inline constexpr const char* kCatalogFieldsMember = "PevoCatalog";

// What a unit measures, as far as it tells a property's parameter type.
enum class UnitQuantity { kOther, kLength, kArea, kVolume, kAngle };

// A unit bSDD knows by `code` and the catalogue shows as `text`.
struct KnownUnit {
  std::string_view code;
  std::string_view text;
  std::int16_t number;  // its number in an imported unit table
  UnitQuantity quantity;
};

// The units with a fixed number, numbered 1 upwards in this order.
std::span<const KnownUnit> KnownUnits();

// The unit of that bSDD code, or of that catalogue text; null when unknown.
const KnownUnit* FindUnitByCode(std::string_view code);
const KnownUnit* FindUnitByText(std::string_view text);

// The catalogue text of a bSDD unit code (the code itself when unknown) and
// the bSDD code of a unit text (the text itself when unknown).
std::string UnitTextOfCode(std::string_view code);
std::string UnitCodeOfText(std::string_view text);

// The unit table of the unit texts `texts` (repeats aside): a known unit
// under its fixed number, any other numbered after the known ones in the
// order given; in the order of the numbers.
std::vector<authoring::UnitDef> UnitTableOf(const std::vector<std::string>& texts);

// The bSDD data type ("Boolean", "Real" or "String") a parameter type is
// written with.
std::string_view DataTypeOf(std::string_view parameterType);

// The parameter type an import gives a property of bSDD data type
// `dataType` (absent: bSDD's default, "String"), measured in `unit` (null:
// none or unknown), with or without allowed values; nullopt when the data
// type is none of bSDD's.
std::optional<std::string_view> ParameterTypeOf(const std::optional<std::string>& dataType, const KnownUnit* unit,
                                                bool hasValues);

// The storage type an import gives a property of that parameter type.
std::int16_t StorageTypeOf(std::string_view parameterType);

}  // namespace pevo::catalog::interchange
