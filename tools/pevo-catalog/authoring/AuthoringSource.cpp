#include "tools/pevo-catalog/authoring/AuthoringSource.h"

#include "tools/pevo-catalog/authoring/AuthoringParser.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/authoring/CatalogChecks.h"
#include "tools/pevo-catalog/authoring/DerivedIds.h"
#include "tools/pevo-catalog/authoring/PropertyKeys.h"
#include "tools/pevo-catalog/authoring/RecordEmitter.h"
#include "tools/pevo-catalog/authoring/RecordParser.h"

namespace pevo::catalog {

std::optional<authoring::CatalogDef> CheckParsedAuthoring(authoring::ParsedAuthoring parsed, Diagnostics& sink) {
  // Checking an incomplete catalogue would blame the remaining items for references to those left
  // out.
  if (!parsed.whole) return std::nullopt;
  authoring::AssignDerivedIds(parsed.catalog);
  authoring::CheckCatalog(parsed.catalog, sink);
  return std::move(parsed.catalog);
}

std::optional<nlohmann::json> CompileAuthoringSource(const nlohmann::json& authoring, Diagnostics& sink,
                                                     authoring::CatalogDef* model) {
  // The sink may already hold errors from earlier work; only new ones hold back the records.
  const std::size_t errorsBefore = sink.ErrorCount();
  std::optional<authoring::CatalogDef> catalog =
      CheckParsedAuthoring(authoring::ParseAuthoring(authoring, sink), sink);
  if (!catalog) return std::nullopt;
  std::optional<nlohmann::json> records;
  if (sink.ErrorCount() == errorsBefore) records = authoring::EmitRecords(*catalog);
  if (model) *model = std::move(*catalog);
  return records;
}

nlohmann::json CompileAuthoringSource(const nlohmann::json& authoring) {
  Diagnostics sink;
  std::optional<nlohmann::json> records = CompileAuthoringSource(authoring, sink);
  sink.ThrowIfErrors();
  // Filled at this point, since each path without records has reported an error and thrown above.
  return std::move(*records);
}

nlohmann::json DecompileToAuthoring(const qbase::StoreContent& records) {
  authoring::CatalogDef catalog = authoring::ReadCatalogRecords(records);
  authoring::RefuseUnfitRecords(catalog);
  authoring::CheckCatalog(catalog);
  // Keys come before ids are dropped, because ParseProperty refuses a property with neither.
  authoring::GiveKeys(catalog);
  authoring::DropDerivableIds(catalog);
  return authoring::WriteAuthoring(catalog);
}

}  // namespace pevo::catalog
