#pragma once
// The allowed values of a category's property entry: the numbers of the
// property's values that the category offers, kept in the store as decimal
// numbers separated by ";".

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog::authoring {

// The most bytes the allowed-values text of an entry holds.
inline constexpr std::size_t kMaxAllowedValuesBytes = 200;

// `allowed` in the store's text form ("3;1").
std::string AllowedValuesText(const std::vector<std::int16_t>& allowed);

// The numbers of an allowed-values text, empty items (";;3;") skipped.
// Throws SourceError at `place` for an item that is not a 16-bit decimal
// number.
std::vector<std::int16_t> ParseAllowedValuesText(const std::string& text,
                                                 const std::string& place);

// What `items` allow of `property` as the category reader applies them:
// `items` themselves where they are a plain selection (distinct values of a
// "ValueList" property), otherwise the values the reader narrows the list
// to, which is none (the whole list) where it does not narrow it.
std::vector<std::int16_t> EffectiveAllowedValues(const std::vector<std::int16_t>& items,
                                                 const PropertyDef& property);

}  // namespace pevo::catalog::authoring
