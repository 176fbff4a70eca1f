#pragma once
// The allowed values of a category's property entry as the authoring form
// holds them: numbers of the property's values, which the store keeps in
// the text form of schema/AllowedValues.h.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog::authoring {

// The numbers of an allowed-values text, empty items (";;3;") skipped.
// Throws SourceError at `place` for an item that is not a 16-bit decimal
// number (an optional "-" and at most five digits).
std::vector<std::int16_t> ParseAllowedValuesText(const std::string& text, const std::string& place);

// What `items` allow of `property` as the category reader applies them:
// `items` themselves where they are a plain selection (distinct values of a
// value-list property), otherwise the values the reader narrows the list
// to, which is none (the whole list) where it does not narrow it.
std::vector<std::int16_t> EffectiveAllowedValues(const std::vector<std::int16_t>& items, const PropertyDef& property);

}  // namespace pevo::catalog::authoring
