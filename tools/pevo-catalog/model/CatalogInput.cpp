/*
 * Loads a catalogue into the authoring model from a built directory, a source file or standard
 * input. The argument is first resolved to one of these kinds; a document then goes through
 * ModelOfSource, which picks the parser by the document's form, while a directory goes through the
 * store reader. LoadedCatalog records which of the two ways was taken.
 */
#include "tools/pevo-catalog/model/CatalogInput.h"

#include <system_error>

#include "platform/qbase/Status.h"
#include "tools/pevo-catalog/authoring/AuthoringParser.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/CatalogChecks.h"
#include "tools/pevo-catalog/authoring/DerivedIds.h"
#include "tools/pevo-catalog/authoring/RecordParser.h"
#include "tools/pevo-catalog/common/InputFile.h"
#include "tools/pevo-catalog/common/StandardInput.h"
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
    // Ids are assigned before the checks, so that CheckCatalog sees the derived ids of items
    // written without one.
    authoring::AssignDerivedIds(catalog);
    authoring::CheckCatalog(catalog);
  } else {
    // Refused where a build refuses it, then read as a directory built from it is.
    Diagnostics refusals;
    const qbase::StoreContent records = CheckSource(document, refusals);
    // Errors gathered by CheckSource end the load here, so the records are read into the model
    // only when there were none.
    refusals.ThrowIfErrors();
    catalog = authoring::ReadCatalogRecords(records);
  }
  return catalog;
}

// The catch covers the making of the model alone. The caller has read `document` before this call,
// so an error from that reading does not pass through here.
LoadedCatalog LoadSource(const nlohmann::json& document, const std::string& name) {
  try {
    return LoadedCatalog{ModelOfSource(document), name, false};
  } catch (const SourceError& refusal) {
    throw Failure(FailureKind::Refused, name + ": " + refusal.what());
  }
}

}  // namespace

CatalogInput ResolveCatalogInput(const std::string& argument) {
  // The marker is compared before any path is looked at, so a file named "-" has to be given
  // another way, such as ./-.
  if (argument == kStandardInputSource) return StandardInputDocument{};
  const std::filesystem::path path = PathFromUtf8(argument);
  std::error_code error;
  // This form of is_directory does not throw: a path that cannot be examined counts as no
  // directory and goes on to RequireRegularFile.
  if (std::filesystem::is_directory(path, error)) return NamedCatalog(argument);
  RequireRegularFile(path, argument, "no catalogue directory or source document at " + argument);
  return SourceDocumentPath{path};
}

nlohmann::json DumpCatalogDirectory(const CatalogLocation& location) {
  RequireCatalogThere(location);
  try {
    return DumpCatalog(location.directory);
  } catch (const qbase::StatusError& damage) {
    // The status decides between Busy and Damaged, just as it does when ReadCatalogDirectory reads
    // the store.
    throw StoreReadFailure(location.directory, damage.status());
  }
}

LoadedCatalog LoadCatalogDirectory(const CatalogLocation& location) {
  const std::string name = PathText(location.directory);
  std::error_code error;
  // Tested before RequireCatalogThere, so a source file is read as a document and does not have to
  // pass as a catalogue directory.
  if (std::filesystem::is_regular_file(location.directory, error))
    return LoadSource(ReadSourceDocument(location.directory), name);
  RequireCatalogThere(location);
  return LoadedCatalog{ReadCatalogDirectory(location.directory), name, true};
}

LoadedCatalog LoadCatalogModel(const std::string& argument, std::istream& in) {
  const CatalogInput input = ResolveCatalogInput(argument);
  // A document that is no JSON, or cannot be read, is refused by its reader.
  if (std::holds_alternative<StandardInputDocument>(input))
    return LoadSource(ReadSourceDocument(in, "<stdin>"), "<stdin>");
  // The name stays the argument as typed, whereas LoadCatalogDirectory makes its name from the
  // path.
  if (const auto* file = std::get_if<SourceDocumentPath>(&input))
    return LoadSource(ReadSourceDocument(file->path), argument);
  return LoadCatalogDirectory(std::get<CatalogLocation>(input));
}

}  // namespace pevo::catalog
