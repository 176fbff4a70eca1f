#pragma once
// The two facts of the record-level document that both its writer (the
// authoring compiler) and its reader (recordsource/) need: the mark of the
// format and how an attribute's member is named.

#include <string>

namespace pevo::catalog {

// The value of "format" that marks a record-level document.
inline constexpr const char* kRecordFormat = "pevo-catalog/1";

// The member of a record's "attrs" that holds attribute `number`: the
// number in decimal ("1600").
inline std::string AttributeKey(short number) { return std::to_string(number); }

}  // namespace pevo::catalog
