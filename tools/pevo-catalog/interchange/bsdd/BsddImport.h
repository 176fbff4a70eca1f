#pragma once
// A bSDD dictionary (the import-model JSON of buildingSMART's data
// dictionary, ModelVersion 2.0 with Classes, or the older model with
// Domain fields and Classifications) turned into an authoring document.
// The mapping is described field by field in docs/interchange.md.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/interchange/ImportedDocument.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddObject.h"
#include "tools/pevo-catalog/interchange/bsdd/DictionaryText.h"
#include "tools/pevo-catalog/interchange/bsdd/DisciplineMap.h"

namespace pevo::catalog::interchange {

// A dictionary read into a catalogue, which the authoring compiler has yet
// to check (BsddDocumentText).
struct BsddCatalog {
  authoring::CatalogDef catalog;
  NotKeptList notKept;  // what the catalogue cannot hold, each with its place
};

// The catalogue of `dictionary`. Throws SourceError naming the place of the
// first fault: a member of the wrong type, a missing code or name, two
// classes or properties with one code, a parent code no class has, classes
// that are one another's ancestors, classes nested deeper than a
// catalogue's categories may be, a class property naming no property.
//
// Each top-level class becomes a discipline, unless `placements` (a
// discipline map, DisciplineMap.h) puts it under one of its disciplines as
// a top-level category; the map's disciplines come first. A code in the map
// that names no top-level class, or a class the map places twice, is refused
// with the map's place.
//
// The dictionary's text is let go of once its items are read.
BsddCatalog ReadBsdd(DictionaryText dictionary, const std::vector<DisciplinePlacement>& placements = {});

// Writes the authoring document of a catalogue ReadBsdd read to `write`
// (ImportedDocument.h), and checks it as a build checks it: throws
// SourceError "the imported catalogue is refused: PLACE: PROBLEM" naming the
// first fault the compiler finds, once all is written. `catalog` is left
// empty.
void WriteBsddDocument(authoring::CatalogDef&& catalog, const TextSink& write);

// Both of the above, for a dictionary given as a document.
struct BsddImport {
  nlohmann::json source;  // the authoring document, checked as a build checks it
  NotKeptList notKept;
};
BsddImport ImportBsdd(const nlohmann::json& dictionary, const std::vector<DisciplinePlacement>& placements = {});

}  // namespace pevo::catalog::interchange
