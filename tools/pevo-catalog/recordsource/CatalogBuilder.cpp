// CheckSource and BuildCatalog: a source document of either format, checked
// whole, its sub-category lists as one graph, every fault reported, then
// published as one catalogue directory.

#include <algorithm>
#include <optional>
#include <string>

#include "platform/qbase/files/PublishStore.h"
#include "platform/qbase/files/ReadStore.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/recordsource/CarriedCodeDerivation.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/InterruptsHeldBack.h"
#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/recordsource/SourcePlace.h"
#include "tools/pevo-catalog/recordsource/SubCategoryCheck.h"

namespace pevo::catalog {
namespace {

// Whether the document is an authoring one. A document of another, unknown
// format is refused here; one without a format is left to
// CompileRecordSource, which refuses it.
bool IsAuthoringDocument(const nlohmann::json& document) {
  if (DeclaresAuthoringFormat(document)) return true;
  if (!document.is_object()) return false;
  const auto format = document.find("format");
  if (format == document.end() || !format->is_string()) return false;
  const auto& name = format->get_ref<const std::string&>();
  if (name != kRecordFormat)
    SourcePlace().Field("format").Fail("unknown format \"" + name + "\": expected \"" + kRecordFormat + "\" or \"" +
                                       kAuthoringFormat + "\"");
  return false;
}

bool HoldsRecords(const qbase::StoreContent& content) {
  return std::ranges::any_of(content, [](const auto& records) { return !records.empty(); });
}

// What putting a catalogue without records in place of the one in
// `directory` would lose; nothing when there is none there or it holds no
// records either.
std::optional<std::string> EmptyingLoss(const std::filesystem::path& directory) {
  qbase::ReadBack current;
  const qbase::Status read = qbase::ReadStore(directory, schema::CatalogFiles(), current);
  if (read.kind() == qbase::StatusKind::NoSuchFile || (read.ok() && !HoldsRecords(current.content)))
    return std::nullopt;
  const std::string what =
      read.ok() ? "holds a catalogue with records"
                : "holds a catalogue that cannot be read to tell whether it has records (" + read.message() + ")";
  return "the source holds no records and " + PathText(directory) + " " + what;
}

std::size_t CountOf(const std::vector<qbase::StoreRecord>& records, std::string_view recordClass) {
  return static_cast<std::size_t>(std::ranges::count_if(
      records, [recordClass](const qbase::StoreRecord& record) { return record.recordClass == recordClass; }));
}

// The records of `content` by class, the warnings of its checks and what
// its publish left behind.
BuiltCatalog Built(const qbase::StoreContent& content, Diagnostics warnings, std::string leftBehind) {
  const auto& categories = content[schema::kCategoryRecords];
  return BuiltCatalog{.disciplines = CountOf(categories, schema::kDisciplineClass),
                      .categories = CountOf(categories, schema::kCategoryClass),
                      .properties = CountOf(content[schema::kPropertyRecords], schema::kPropertyClass),
                      .units = CountOf(content[schema::kMappingRecords], schema::kUnitClass),
                      .warnings = std::move(warnings),
                      .leftBehind = std::move(leftBehind)};
}

void Tell(const BuildProgress& progress, double done, std::string_view step) {
  if (progress) progress(done, step);
}

}  // namespace

qbase::StoreContent CheckSource(const nlohmann::json& document, Diagnostics& sink,
                                authoring::CatalogDef* authoringModel, const BuildProgress& progress,
                                Severity listFaults) {
  bool authoring = false;
  if (!ReportsInto(sink, [&] { authoring = IsAuthoringDocument(document); })) return schema::EmptyCatalogContent();
  const std::size_t errorsBefore = sink.ErrorCount();
  CompiledRecords compiled{schema::EmptyCatalogContent(), false};
  if (authoring) {
    Tell(progress, 0.0, "checking the authoring form");
    const std::optional<nlohmann::json> records = CompileAuthoringSource(document, sink, authoringModel);
    Tell(progress, 0.4, "checking the records");
    if (records) compiled = CompileRecordSource(*records, sink);
  } else {
    Tell(progress, 0.0, "checking the records");
    compiled = CompileRecordSource(document, sink);
  }
  Tell(progress, 0.9, "checking the sub-category lists");
  // A list's faults are worth reporting only over records read whole.
  if (compiled.whole && sink.ErrorCount() == errorsBefore) CheckSubCategories(compiled.content, sink, listFaults);
  return std::move(compiled.content);
}

BuiltCatalog BuildCatalog(const nlohmann::json& document, const std::filesystem::path& directory,
                          const BuildOptions& options, const BuildProgress& progress) {
  // The checks take most of a build's time, the publish the rest.
  constexpr double kCheckShare = 0.8;
  Diagnostics sink;
  qbase::StoreContent content = CheckSource(
      document, sink, nullptr,
      [&progress](double done, std::string_view step) { Tell(progress, kCheckShare * done, step); },
      options.force ? Severity::kWarning : Severity::kError);
  sink.ThrowIfErrors();
  if (!options.allowEmpty && !HoldsRecords(content)) {
    if (const std::optional<std::string> loss = EmptyingLoss(directory)) {
      if (!options.force) throw SourceError(*loss + ": give --allow-empty to replace it with an empty catalogue");
      sink.Warning("", *loss + ": replaced with an empty catalogue");
    }
  }
  // The property records carry what the readers would walk the mapping
  // records for, derived from those records.
  CarryCodes(content);
  Tell(progress, kCheckShare, "writing");
  qbase::Status published;
  {
    const InterruptsHeldBack held;
    published = qbase::PublishStore(directory, schema::CatalogLayout(), content);
  }
  if (!published.ok() && published.kind() != qbase::StatusKind::LeftBehind)
    throw qbase::StatusError(std::move(published));
  Tell(progress, 1.0, "done");
  return Built(content, std::move(sink), published.message());
}

}  // namespace pevo::catalog
