#pragma once
// Catalogue source documents (record-level "pevo-catalog/1", or authoring)
// to store content, and the one call that builds a catalogue directory.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/qbase/format/StoreModel.h"
#include "tools/pevo-catalog/recordsource/SourceError.h"

namespace pevo::catalog {

// The value of "format" that marks a record-level document.
inline constexpr const char* kRecordFormat = "pevo-catalog/1";

// The member of a record's "attrs" that holds attribute `number`: the
// number in decimal ("1600").
inline std::string AttributeKey(short number) { return std::to_string(number); }

// Checks a record-level document and turns it into store content. Throws
// SourceError naming the place of the first fault.
qbase::StoreContent CompileRecordSource(const nlohmann::json& document);

// Builds the catalogue directory from a document of either format (told
// apart by "format"). Throws SourceError, writing nothing, when refused.
void BuildCatalog(const nlohmann::json& document, const std::filesystem::path& directory);

// The record-level document of a catalogue directory (byte arrays in the
// array form where they parse exactly as whole entries, else hex).
nlohmann::json DumpCatalog(const std::filesystem::path& directory);

}  // namespace pevo::catalog
