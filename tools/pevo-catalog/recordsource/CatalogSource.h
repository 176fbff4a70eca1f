#pragma once
// Catalogue source documents (record-level "pevo-catalog/1", or authoring)
// to store content, and the one call that builds a catalogue directory.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/qbase/format/StoreModel.h"
#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"
#include "tools/pevo-catalog/authoring/RecordFormat.h"
#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/common/WorkProgress.h"

namespace pevo::catalog {

// Checks a record-level document and turns it into store content. Throws
// SourceRefusal (Diagnostics.h) naming the place of every fault.
qbase::StoreContent CompileRecordSource(const nlohmann::json& document);

// The store content of a record-level document, so far as its records could
// be read.
struct CompiledRecords {
  qbase::StoreContent content;
  bool whole = false;  // every record is there (some may lack attributes)
};

// As above, each fault reported into `sink` instead: the document's frame
// (members, format, stores) first, then each record's members, class and
// id, then each of its attributes on its own.
CompiledRecords CompileRecordSource(const nlohmann::json& document, Diagnostics& sink);

// How far a build has come, from 0 to 1, and the step it is in
// ("checking the records", "writing").
using BuildProgress = WorkProgress;

// What a build may do beyond the usual.
struct BuildOptions {
  // Replace a catalogue that holds records with one that holds none.
  bool allowEmpty = false;
  // Build a source whose structure the readers would have to repair (the
  // faults of its sub-category lists, and an empty catalogue over one with
  // records) as written, each of them reported as a warning. Whatever else
  // is refused (a value's type, range or length, anything the files cannot
  // hold) stays refused.
  bool force = false;
};

// What a build put in place: its records by class, and the warnings of
// its checks.
struct BuiltCatalog {
  std::size_t disciplines = 0;
  std::size_t categories = 0;
  std::size_t properties = 0;
  std::size_t units = 0;
  Diagnostics warnings;
  // Why the publish left names beside the catalogue it put in place (the
  // next publish removes them); empty when it left none.
  std::string leftBehind;
};

// Checks a source document of either format as a build does, reporting
// every fault into `sink`: the authoring form's items and contradictions
// (CompileAuthoringSource), the records, and their sub-category lists
// (CheckSubCategories, when the records before them were read whole, its
// faults of severity `listFaults`). Returns the store content, whole only
// when nothing was reported as an error. With `authoringModel`, an
// authoring document's catalogue is left there as CompileAuthoringSource
// leaves it; `progress`, when set, is told of each step.
qbase::StoreContent CheckSource(const nlohmann::json& document, Diagnostics& sink,
                                authoring::CatalogDef* authoringModel = nullptr, const BuildProgress& progress = {},
                                Severity listFaults = Severity::kError);

// Builds the catalogue directory from a document of either format (told
// apart by "format"). Writes nothing when refused: throws SourceRefusal
// naming every error CheckSource reports, or SourceError when the document
// holds no records while the directory holds a catalogue that does, or one
// that cannot be read to tell (unless options.allowEmpty). With
// options.force, the faults of the sub-category lists and the emptying of a
// catalogue are warnings instead, and the source is built as written.
// Returns the warnings with the counts. `progress`, when set, is told of
// each step the build begins.
BuiltCatalog BuildCatalog(const nlohmann::json& document, const std::filesystem::path& directory,
                          const BuildOptions& options = {}, const BuildProgress& progress = {});

// The authoring document of a record-level document, as the overload of
// authoring/AuthoringSource.h writes its records back; throws SourceRefusal
// naming every fault of a document that does not compile.
nlohmann::json DecompileToAuthoring(const nlohmann::json& records);

// The record-level document of a catalogue directory (byte arrays in the
// array form where they parse exactly as whole entries, else hex).
nlohmann::json DumpCatalog(const std::filesystem::path& directory);

}  // namespace pevo::catalog
