#pragma once
// How a category narrows the value list of one of its properties: the
// allowed-values text of the category's entry ("3;1;7") and the enumeration
// that the property then carries in that category.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pevo::bench {

// The items of an allowed-values text, in text order, duplicates kept; empty
// items (leading, trailing or repeated ";") are skipped; each item is read as
// a base-10 integer and keeps its low 16 bits.
std::vector<short> ParseAllowedValues(std::string_view text);

// Narrows a value-list property's enumeration to the allowed values, when
// there are fewer items than values and at least one of them is a value;
// otherwise the enumeration stays whole.
void NarrowValueList(std::map<int, std::wstring>& values, bool isValueList,
                     const std::vector<short>& allowed);

}  // namespace pevo::bench
