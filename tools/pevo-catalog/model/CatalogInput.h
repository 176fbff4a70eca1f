#pragma once
// A catalogue read whole into the authoring model, for the commands that
// look at a catalogue as its authors think of it (diff, search, the lists,
// the exports): from a built catalogue directory or from a source document
// of either form, whichever the argument names.

#include <filesystem>
#include <istream>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/CatalogLocation.h"
#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/common/Failure.h"

namespace pevo::catalog {

// A catalogue in the model, every item with its id assigned (derived ids
// for an authoring source's items written without one) and its place
// naming where the item was read: a source's path ("disciplines[0]...") or
// its record ("stores.category[3]"; a directory's property uses and values
// have none, model/StoreReader.h).
struct LoadedCatalog {
  authoring::CatalogDef catalog;
  std::string name;  // the argument as given, or "<stdin>"
  bool fromDirectory = false;
};

// What an argument naming a catalogue names: a source document on standard
// input ("-"), a source document file, or a catalogue directory.
struct StandardInputDocument {};
struct SourceDocumentPath {
  std::filesystem::path path;
};
using CatalogInput = std::variant<StandardInputDocument, SourceDocumentPath, CatalogLocation>;

// What `argument` (UTF-8) names. Throws Failure (Missing) when nothing is
// at the path, or what is there is neither a directory nor a file.
CatalogInput ResolveCatalogInput(const std::string& argument);

// The records of the catalogue directory at `location`, as `dump` prints
// them. Throws Failure: Missing when the directory or a file is not there,
// Damaged when a file is unreadable or damaged, Busy when it was being
// replaced for longer than a reader waits.
nlohmann::json DumpCatalogDirectory(const CatalogLocation& location);

// Reads the catalogue that `argument` (UTF-8) names (ResolveCatalogInput),
// standard input from `in`. Throws Failure with a message that names the
// argument: Missing, Damaged or Busy as above, Refused when a source is
// refused as a build refuses it or cannot be read. Whatever records the
// queries answer from, the model holds (authoring/RecordParser.h).
LoadedCatalog LoadCatalogModel(const std::string& argument, std::istream& in);

// Reads the catalogue directory at `location` (CatalogArgument in
// ToolCommand.h), or the source document file there when the location
// names a regular file (as LoadCatalogModel reads one). Throws Failure as
// above.
LoadedCatalog LoadCatalogDirectory(const CatalogLocation& location);

}  // namespace pevo::catalog
