#pragma once
// Reading a source document from a file. Stricter than plain JSON parsing:
// an object that names a member twice is refused, since the second value
// would silently win.

#include <filesystem>

#include <nlohmann/json.hpp>

namespace pevo::catalog {

// The JSON document in the file. Throws SourceError, its message starting
// with the file, when the file cannot be read, is not JSON ("FILE: not JSON:
// ...") or repeats a member ("FILE: stores.category[3].attrs.1108: duplicate
// member").
nlohmann::json ReadSourceDocument(const std::filesystem::path& file);

}  // namespace pevo::catalog
