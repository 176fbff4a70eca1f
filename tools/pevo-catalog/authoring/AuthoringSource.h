#pragma once
// The authoring source: the form in which catalogue authors write a
// catalogue (disciplines holding categories holding sub-categories,
// properties defined once and referenced by the categories that use them).
// It compiles to the record-level source document ("pevo-catalog/1") that
// the builder turns into store files.

#include <optional>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"

namespace pevo::catalog {

// The value of "format" that marks an authoring document.
inline constexpr const char* kAuthoringFormat = "pevo-catalog-authoring/1";

// Whether `document` is an object whose "format" is kAuthoringFormat.
inline bool DeclaresAuthoringFormat(const nlohmann::json& document) {
  if (!document.is_object()) return false;
  const auto format = document.find("format");
  return format != document.end() && *format == kAuthoringFormat;
}

// Compiles an authoring document into a record-level document, reporting
// into `sink` every fault of its items (ParseAuthoring) and, when every item
// could be read, every contradiction between them (CheckCatalog). Nothing
// when an error was reported. With `model`, leaves there the catalogue as
// read, its ids assigned, when every item could be read.
std::optional<nlohmann::json> CompileAuthoringSource(const nlohmann::json& authoring, Diagnostics& sink,
                                                     authoring::CatalogDef* model = nullptr);

// As above; throws SourceRefusal (Diagnostics.h) naming every fault.
nlohmann::json CompileAuthoringSource(const nlohmann::json& authoring);

// Writes a record-level document back as an authoring document where the
// records allow it. Throws SourceError naming what cannot be expressed.
nlohmann::json DecompileToAuthoring(const nlohmann::json& records);

}  // namespace pevo::catalog
