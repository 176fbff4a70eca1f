#pragma once
// The authoring source: the form in which catalogue authors write a
// catalogue (disciplines holding categories holding sub-categories,
// properties defined once and referenced by the categories that use them).
// It compiles to the record-level source document ("pevo-catalog/1") that
// the builder turns into store files.

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/qbase/format/StoreModel.h"
#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/AuthoringParser.h"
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

// The catalogue `parsed` with its ids assigned and checked as
// CompileAuthoringSource checks it (authoring::CheckCatalog, into `sink`),
// when every item could be read; nothing otherwise.
std::optional<authoring::CatalogDef> CheckParsedAuthoring(authoring::ParsedAuthoring parsed, Diagnostics& sink);

// As above; throws SourceRefusal (Diagnostics.h) naming every fault.
nlohmann::json CompileAuthoringSource(const nlohmann::json& authoring);

// Writes a catalogue's records back as an authoring document where the
// authoring form can write them as they are. Throws SourceError naming the
// first record it cannot (authoring::RefuseUnfitRecords), or SourceRefusal
// naming every contradiction (authoring::CheckCatalog). A record-level
// document is written back by the overload in recordsource/CatalogSource.h.
nlohmann::json DecompileToAuthoring(const qbase::StoreContent& records);

}  // namespace pevo::catalog
