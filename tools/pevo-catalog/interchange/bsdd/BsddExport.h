#pragma once
// A catalogue written as a bSDD dictionary (the import-model JSON of
// buildingSMART's data dictionary, ModelVersion 2.0). The mapping is
// described field by field in docs/interchange.md.

#include <string>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddObject.h"

namespace pevo::catalog::interchange {

// Who publishes the dictionary, and which dictionary and version it is.
struct DictionaryIdentity {
  std::string organizationCode;
  std::string dictionaryCode;
  std::string dictionaryVersion;
};

struct BsddExport {
  nlohmann::ordered_json dictionary;
  NotKeptList notCarried;  // the catalogue's fields bSDD has none for (empty when lossless)
};

// The dictionary of `catalog`, every item with its id (as LoadCatalogModel
// gives it). The catalogue's fields that bSDD has no field for are listed
// in `notCarried`, or, when `lossless`, written in each object's member
// kCatalogFieldsMember, so that an import gives the catalogue back whole.
// Throws SourceError when two items would get one bSDD code.
BsddExport ExportBsdd(const authoring::CatalogDef& catalog, const DictionaryIdentity& identity, bool lossless);

}  // namespace pevo::catalog::interchange
