#include "tools/pevo-catalog/model/CatalogInput.h"

#include <filesystem>
#include <system_error>

#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/Invocation.h"
#include "tools/pevo-catalog/authoring/AuthoringParser.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/CatalogChecks.h"
#include "tools/pevo-catalog/authoring/DerivedIds.h"
#include "tools/pevo-catalog/authoring/RecordParser.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/model/StoreReader.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

namespace pevo::catalog {
namespace {

// The model of a source document of either form, checked as a build checks it.
authoring::CatalogDef ModelOfSource(const nlohmann::json& document) {
  authoring::CatalogDef catalog;
  if (DeclaresAuthoringFormat(document)) {
    catalog = authoring::ParseAuthoring(document);
    authoring::AssignDerivedIds(catalog);
    authoring::CheckCatalog(catalog);
  } else {
    // Refused where a build refuses it, then read as a directory built from it is.
    Diagnostics refusals;
    const qbase::StoreContent records = CheckSource(document, refusals);
    refusals.ThrowIfErrors();
    catalog = authoring::ReadCatalogRecords(records);
  }
  return catalog;
}

LoadedCatalog LoadSource(const nlohmann::json& document, const std::string& name) {
  try {
    return LoadedCatalog{ModelOfSource(document), name, false};
  } catch (const SourceError& refusal) {
    throw CatalogInputError(name + ": " + refusal.what(), kExitFalse);
  }
}

}  // namespace

LoadedCatalog LoadCatalogDirectory(const CatalogLocation& location) {
  const std::string name = PathText(location.directory);
  if (const auto problem = MissingCatalogProblem(location)) throw CatalogInputError(*problem, kExitUsage);
  try {
    return LoadedCatalog{ReadCatalogDirectory(location.directory), name, true};
  } catch (const Failure& damage) {
    throw CatalogInputError(damage.what(), kExitDamaged);
  }
}

LoadedCatalog LoadCatalogModel(const std::string& argument, std::istream& in) {
  try {
    if (argument == kStandardInputSource) return LoadSource(ReadSourceDocument(in, "<stdin>"), "<stdin>");
    const std::filesystem::path path = PathFromUtf8(argument);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return LoadCatalogDirectory(NamedCatalog(argument));
    if (!std::filesystem::is_regular_file(path, error))
      throw CatalogInputError("no catalogue directory or source document at " + argument, kExitUsage);
    return LoadSource(ReadSourceDocument(path), argument);
  } catch (const SourceError& unreadable) {  // a document that is no JSON, or cannot be read
    throw CatalogInputError(unreadable.what(), kExitFalse);
  }
}

}  // namespace pevo::catalog
