#pragma once
// Reading a source document from a file or a stream. Stricter than plain JSON parsing:
// an object that names a member twice is refused, since the second value
// would silently win, and so is nesting deeper than any catalogue needs,
// which would otherwise cost time and memory without bound.

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/recordsource/SourcePositions.h"

namespace pevo::catalog {

// The deepest nesting of arrays and objects a source document may have
// (the document itself is level 1). An authoring document of the deepest
// category tree the builder takes needs about 260.
inline constexpr std::size_t kMaxSourceDepth = 400;

// The JSON document in the file. Throws SourceError, its message starting
// with the file, when the file cannot be read, is not JSON ("FILE: not JSON:
// ..."), repeats a member ("FILE: stores.category[3].attrs.1108: duplicate
// member") or nests deeper than kMaxSourceDepth ("FILE: stores[0][0]...:
// nested deeper than 400 levels", refused as soon as the parser gets there).
// With `positions`, records in it where each value stands in the file.
nlohmann::json ReadSourceDocument(const std::filesystem::path& file, SourcePositions* positions = nullptr);

// The JSON document read from `in` to its end, checked as above; the
// messages start with `name` where they would name the file.
nlohmann::json ReadSourceDocument(std::istream& in, const std::string& name, SourcePositions* positions = nullptr);

// Checks the JSON text `text` as ReadSourceDocument checks a document,
// without building it: throws the same SourceErrors, naming `name`. What
// passes is JSON that repeats no member and nests no deeper than
// kMaxSourceDepth, which a reader may then take apart as it likes.
void CheckSourceDocument(std::string_view text, const std::string& name);

}  // namespace pevo::catalog
