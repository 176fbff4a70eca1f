/*
 * Runs the IDS export and import for the command line: loads the input, hands it to ExportIds or
 * ImportIds, writes the result and tells a one-line summary with counts. A SourceError from either
 * conversion becomes a Failure that names the input and says nothing was written. That stays true
 * only while the order holds: the export commits its temporary file after the conversion has
 * succeeded, and the import converts in memory before it writes its report and then its document.
 */
#include "tools/pevo-catalog/interchange/ids/IdsCommand.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include <CLI/CLI.hpp>

#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/ProgressBar.h"
#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/common/AtomicFile.h"
#include "tools/pevo-catalog/common/Counted.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/common/InputFile.h"
#include "tools/pevo-catalog/common/StandardInput.h"
#include "tools/pevo-catalog/interchange/OutputFile.h"
#include "tools/pevo-catalog/interchange/ids/IdsExport.h"
#include "tools/pevo-catalog/interchange/ids/IdsImport.h"
#include "tools/pevo-catalog/interchange/ids/IdsVocabulary.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

namespace pevo::catalog {
namespace {

constexpr const char* kNothingWritten = "nothing was written";

// The default title: the last name of the catalogue's path, without a
// source document's extension ("catalog" for catalog/sample/catalog.json).
std::string DefaultTitle(const std::string& name) {
  std::filesystem::path path = PathFromUtf8(name);
  // A path that ends in a separator has no file name: "catalog/sample/" is cut to "catalog/sample"
  // and gives "sample". The stem drops the last extension of a directory's name too, so
  // "sample.v2" gives "sample". The path "." names nothing useful and falls back to "catalogue".
  if (!path.has_filename()) path = path.parent_path();
  const std::string stem = PathText(path.stem());
  return stem.empty() || stem == "." ? "catalogue" : stem;
}

interchange::PropertySetMap PropertySets(const std::optional<std::string>& file) {
  // No file is no error: the empty map leaves each group to name its own property set.
  if (!file) return {};
  RequireRegularFile(PathFromUtf8(*file), *file, "no property-set map at " + *file);
  try {
    // Both the JSON reading and the map's own checks refuse with SourceError, so one handler puts
    // the file's name before either message.
    return interchange::ReadPropertySetMap(ReadSourceDocument(PathFromUtf8(*file)));
  } catch (const SourceError& refusal) {
    throw Failure(FailureKind::Refused, *file + ": " + refusal.what(), kNothingWritten);
  }
}

std::string ReadWhole(std::istream& in) {
  // Stream buffer iterators take every byte as it stands; formatted reading would skip white
  // space.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// CLI11 fills `options` when the command line is parsed, which is after this call, so the object
// must live as long as `command` is used.
void AddIdsExportOptions(CLI::App& command, IdsExportOptions& options) {
  command.add_option("--title", options.title, "ids: the file's title (default: the catalogue's name)");
  command.add_option("--classification-system", options.classificationSystem,
                     "ids: the classification system's name or URI that the standard codes belong to (default " +
                         std::string(interchange::kDefaultClassificationSystem) + ")");
  // A version outside kIfcVersions is refused while the command line is parsed, so RunIdsExport
  // passes the value on without a check of its own.
  command.add_option("--ifc-version", options.ifcVersion, "ids: IFC2X3, IFC4 (default) or IFC4X3_ADD2")
      ->check(CLI::IsMember(
          std::vector<std::string>(std::begin(interchange::kIfcVersions), std::end(interchange::kIfcVersions))));
  command.add_option("--property-sets", options.propertySets,
                     "ids: JSON map from property groups to property sets (default: a set named as the group)");
  command.add_option("--category", options.category, "ids: the code path of the one sub-tree to write (HVAC/AIR)");
}

std::optional<std::string> MisplacedIdsOption(const IdsExportOptions& options, const std::string& format) {
  // The order of this list decides which option is told: with --category and --title both given,
  // the message names --title. An option given with empty text counts as given.
  for (const auto& [name, given] : {std::pair{"--title", options.title.has_value()},
                                    {"--classification-system", options.classificationSystem.has_value()},
                                    {"--ifc-version", options.ifcVersion.has_value()},
                                    {"--property-sets", options.propertySets.has_value()},
                                    {"--category", options.category.has_value()}}) {
    if (given) return std::string(name) + " belongs to export --to ids, not --to " + format;
  }
  return std::nullopt;
}

int RunIdsExport(const IdsExportOptions& options, const std::optional<std::string>& catalog,
                 const std::optional<std::string>& output, const ToolRunContext& context) {
  if (!output) throw Failure(FailureKind::Usage, "export --to ids needs -o FILE");
  // An empty value is still a value, so value_or below would keep it and not put the default in
  // its place.
  if (options.classificationSystem && options.classificationSystem->empty())
    throw Failure(FailureKind::Usage, "--classification-system needs a name or a URI");
  // Read before the catalogue, so that a mistake in the map is told without waiting for the load.
  const interchange::PropertySetMap propertySets = PropertySets(options.propertySets);
  // Cleared when it goes out of scope, before a failure is told.
  ProgressBar progress(context.err, DrawsProgress(context.err));
  progress.Show(0, "reading the catalogue");
  const LoadedCatalog loaded = catalog ? LoadCatalogModel(*catalog, context.in)
                                       : LoadCatalogDirectory(CatalogArgument(std::nullopt, context.catalog));
  progress.Show(0.4, "writing the specifications");
  // Defaults stand in only for options that were not given: --title with empty text keeps the
  // empty title. The exporter refers to these settings and does not copy them, so they must stay
  // in scope until ExportIds returns.
  const interchange::IdsSettings settings{
      options.title.value_or(DefaultTitle(loaded.name)),
      options.classificationSystem.value_or(std::string(interchange::kDefaultClassificationSystem)),
      options.ifcVersion.value_or("IFC4"), propertySets, options.category};
  // ExportIds writes as it goes and can refuse half way through. The partial document then stays
  // in the temporary file, because Commit is reached only after a whole export.
  TemporaryFile file(PathFromUtf8(*output));
  interchange::IdsExportCounts counts;
  try {
    counts = interchange::ExportIds(loaded.catalog, settings, file.stream());
  } catch (const SourceError& refusal) {
    throw Failure(FailureKind::Refused, loaded.name + ": " + refusal.what(), kNothingWritten);
  }
  file.Commit();
  progress.Finish();
  context.out << "exported " << loaded.name << " to " << *output << ": "
              << Counted(counts.specifications, "specification", "specifications") << ", "
              << Counted(counts.requirements, "property requirement", "property requirements") << "\n";
  return kExitTrue;
}

int RunIdsImport(const std::string& source, const std::optional<std::string>& output,
                 const std::optional<std::string>& report, const ToolRunContext& context) {
  const bool fromInput = source == kStandardInputSource;
  const std::string sourceName = fromInput ? "<stdin>" : source;
  ProgressBar progress(context.err, DrawsProgress(context.err));
  progress.Show(0, "reading " + sourceName);
  std::string text;
  if (fromInput) {
    text = ReadWhole(context.in);
  } else {
    RequireRegularFile(PathFromUtf8(source), source, "no IDS file at " + source);
    std::ifstream in(PathFromUtf8(source), std::ios::binary);
    text = ReadWhole(in);
    // A file that could not be opened reads as empty text, so this test has to come before the
    // text is parsed; otherwise the user would be told of bad XML.
    if (in.bad() || !in.is_open()) throw Failure(FailureKind::Refused, "cannot read " + source, kNothingWritten);
  }
  interchange::IdsImport imported;
  try {
    imported = interchange::ImportIds(text);
  } catch (const SourceError& refusal) {
    throw Failure(FailureKind::Refused, sourceName + ": " + refusal.what(), kNothingWritten);
  }
  text = {};
  progress.Finish();
  // A report that was asked for is written even when everything was kept, and is then empty.
  if (report) {
    std::string lines;
    for (const std::string& line : imported.notKept) lines += line + "\n";
    interchange::WriteOutput(report, lines, context.out);
  }
  interchange::WriteOutput(output, imported.source.dump(2) + "\n", context.out);
  // The const reference matters: operator[] on a const json must not be given a missing key, so
  // contains is asked first, and a document without the member counts as 0.
  const auto& document = imported.source;
  const std::size_t disciplines = document.contains("disciplines") ? document["disciplines"].size() : 0;
  const std::size_t properties = document.contains("properties") ? document["properties"].size() : 0;
  // When the document itself goes to standard output, the summary goes to the error stream, so
  // that a program reading the output gets JSON alone.
  std::ostream& summary = output ? context.out : context.err;
  summary << "imported " << output.value_or("<stdout>") << " from " << sourceName << ": "
          << Counted(disciplines, "discipline", "disciplines") << ", " << Counted(properties, "property", "properties");
  if (!imported.notKept.empty()) {
    summary << "; " << Counted(imported.notKept.size(), "field", "fields") << " not kept"
            << (report ? " (listed in " + *report + ")" : " (give --report FILE to list them)");
  }
  summary << "\n";
  return kExitTrue;
}

}  // namespace pevo::catalog
