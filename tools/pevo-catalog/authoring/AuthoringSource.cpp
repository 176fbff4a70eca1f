#include "tools/pevo-catalog/authoring/AuthoringSource.h"

#include "tools/pevo-catalog/authoring/AuthoringParser.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/authoring/CatalogChecks.h"
#include "tools/pevo-catalog/authoring/DerivedIds.h"
#include "tools/pevo-catalog/authoring/RecordEmitter.h"
#include "tools/pevo-catalog/authoring/RecordParser.h"

namespace pevo::catalog {

nlohmann::json CompileAuthoringSource(const nlohmann::json& authoring) {
  authoring::CatalogDef catalog = authoring::ParseAuthoring(authoring);
  authoring::AssignDerivedIds(catalog);
  authoring::CheckCatalog(catalog);
  return authoring::EmitRecords(catalog);
}

nlohmann::json DecompileToAuthoring(const nlohmann::json& records) {
  authoring::CatalogDef catalog = authoring::ParseRecords(records);
  authoring::CheckCatalog(catalog);
  authoring::DropDerivableIds(catalog);
  return authoring::WriteAuthoring(catalog);
}

}  // namespace pevo::catalog
