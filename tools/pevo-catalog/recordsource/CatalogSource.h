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

// What a build may do beyond the usual.
struct BuildOptions {
  // Replace a catalogue that holds records with one that holds none.
  bool allowEmpty = false;
};

// Builds the catalogue directory from a document of either format (told
// apart by "format"). Throws SourceError, writing nothing, when refused:
// the document breaks its format, its sub-category lists break
// CheckSubCategories (SubCategoryCheck.h), or it holds no records while the
// directory holds a catalogue that does, or one that cannot be read to tell
// (unless options.allowEmpty).
void BuildCatalog(const nlohmann::json& document, const std::filesystem::path& directory,
                  const BuildOptions& options = {});

// The record-level document of a catalogue directory (byte arrays in the
// array form where they parse exactly as whole entries, else hex).
nlohmann::json DumpCatalog(const std::filesystem::path& directory);

}  // namespace pevo::catalog
