#pragma once
// A catalogue read whole into the authoring model, for the commands that
// look at a catalogue as its authors think of it (diff, search, the lists,
// the exports): from a built catalogue directory or from a source document
// of either form, whichever the argument names.

#include <istream>
#include <stdexcept>
#include <string>

#include "tools/pevo-catalog/CatalogLocation.h"
#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog {

// Why a catalogue could not be read, with the exit status a command that
// needs it ends with: kExitUsage when nothing is at the path, kExitDamaged
// when a directory's files are unreadable or damaged, kExitFalse when a
// source is refused as a build refuses it. Whatever records the queries
// answer from, the model holds (authoring/RecordParser.h).
class CatalogInputError : public std::runtime_error {
public:
  CatalogInputError(const std::string& message, int exitStatus) : std::runtime_error(message), m_exit(exitStatus) {}
  int exitStatus() const { return m_exit; }

private:
  int m_exit;
};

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

// Reads the catalogue that `argument` (UTF-8) names: a catalogue directory,
// a source document of either form, or "-" for a source document on `in`.
// Throws CatalogInputError with a message that names the argument.
LoadedCatalog LoadCatalogModel(const std::string& argument, std::istream& in);

// Reads the catalogue directory at `location` (CatalogArgument in
// ToolCommand.h). Throws CatalogInputError as above.
LoadedCatalog LoadCatalogDirectory(const CatalogLocation& location);

}  // namespace pevo::catalog
