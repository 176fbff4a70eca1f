// BuildCatalog: a source document of either format, checked whole, then
// published as one catalogue directory.

#include <string>

#include "platform/qbase/files/PublishStore.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/SourcePlace.h"

namespace pevo::catalog {
namespace {

// Whether the document is an authoring one. A document of another, unknown
// format is refused here; one without a format is left to
// CompileRecordSource, which refuses it.
bool IsAuthoringDocument(const nlohmann::json& document) {
  if (!document.is_object()) return false;
  const auto format = document.find("format");
  if (format == document.end() || !format->is_string()) return false;
  const auto& name = format->get_ref<const std::string&>();
  if (name == kAuthoringFormat) return true;
  if (name != kRecordFormat)
    SourcePlace().Field("format").Fail("unknown format \"" + name + "\": expected \"" + kRecordFormat + "\" or \"" +
                                       kAuthoringFormat + "\"");
  return false;
}

}  // namespace

void BuildCatalog(const nlohmann::json& document, const std::filesystem::path& directory) {
  const qbase::StoreContent content = IsAuthoringDocument(document)
                                          ? CompileRecordSource(CompileAuthoringSource(document))
                                          : CompileRecordSource(document);
  if (qbase::Status published = qbase::PublishStore(directory, schema::CatalogLayout(), content); !published.ok())
    throw qbase::StatusError(std::move(published));
}

}  // namespace pevo::catalog
