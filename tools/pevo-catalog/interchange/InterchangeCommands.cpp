#include "tools/pevo-catalog/interchange/InterchangeCommands.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/Invocation.h"
#include "tools/pevo-catalog/interchange/OutputFile.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddExport.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddImport.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"
#include "tools/pevo-catalog/recordsource/SourceError.h"

namespace pevo::catalog {
namespace {

struct ImportOptions {
  std::string format;
  std::string source;
  std::optional<std::string> output;
  std::optional<std::string> report;
  std::optional<std::string> disciplines;
};

struct ExportOptions {
  std::string format;
  std::optional<std::string> catalog;
  std::optional<std::string> output;
  std::optional<std::string> report;
  std::optional<std::string> organization;
  std::optional<std::string> dictionaryCode;
  std::string dictionaryVersion = "1.0";
  bool lossless = false;
};

std::string ReportText(const interchange::NotKeptList& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The line that ends a report's summary: how many lines it has and where
// they went.
std::string ReportNote(std::size_t count, const std::optional<std::string>& report, const std::string& what,
                       const std::string& otherwise) {
  if (count == 0) return "";
  return "; " + std::to_string(count) + " " + what + (report ? " (listed in " + *report + ")" : otherwise);
}

std::size_t CategoryCount(const authoring::CatalogDef& catalog) {
  std::size_t count = 0;
  ForEachCategory(catalog, [&count](const CategoryVisit&) { ++count; });
  return count;
}

int RunImport(const ImportOptions& options, const ToolRunContext& context) {
  const bool fromInput = options.source == kStandardInputSource;
  const std::string sourceName = fromInput ? "<stdin>" : options.source;
  std::error_code error;
  if (!fromInput && !std::filesystem::is_regular_file(PathFromUtf8(options.source), error)) {
    context.err << "pevo-catalog: no bSDD dictionary at " << options.source << "\n";
    return kExitUsage;
  }
  if (options.disciplines && !std::filesystem::is_regular_file(PathFromUtf8(*options.disciplines), error)) {
    context.err << "pevo-catalog: no discipline map at " << *options.disciplines << "\n";
    return kExitUsage;
  }
  interchange::BsddImport imported;
  try {
    std::vector<interchange::DisciplinePlacement> placements;
    if (options.disciplines) {
      try {
        placements = interchange::ReadDisciplineMap(ReadSourceDocument(PathFromUtf8(*options.disciplines)));
      } catch (const SourceError& refusal) {
        throw SourceError(*options.disciplines + ": " + refusal.what());
      }
    }
    const nlohmann::json dictionary =
        fromInput ? ReadSourceDocument(context.in, sourceName) : ReadSourceDocument(PathFromUtf8(options.source));
    try {
      imported = interchange::ImportBsdd(dictionary, placements);
    } catch (const SourceError& refusal) {
      throw SourceError(sourceName + ": " + refusal.what());
    }
  } catch (const SourceError& refusal) {
    context.err << "pevo-catalog: " << refusal.what() << "\nnothing was written\n";
    return kExitFalse;
  }
  try {
    if (options.report) interchange::WriteOutput(options.report, ReportText(imported.notKept), context.out);
    interchange::WriteOutput(options.output, imported.source.dump(2) + "\n", context.out);
  } catch (const std::runtime_error& failure) {
    context.err << "pevo-catalog: " << failure.what() << "\n";
    return kExitFalse;
  }
  const auto& source = imported.source;
  const std::size_t disciplines = source.contains("disciplines") ? source["disciplines"].size() : 0;
  const std::size_t properties = source.contains("properties") ? source["properties"].size() : 0;
  std::ostream& summary = options.output ? context.out : context.err;
  summary << "imported " << options.output.value_or("<stdout>") << " from " << sourceName << ": " << disciplines
          << " disciplines, " << properties << " properties"
          << ReportNote(imported.notKept.size(), options.report, "fields not kept",
                        " (give --report FILE to list them)")
          << "\n";
  return kExitTrue;
}

int RunExport(const ExportOptions& options, const ToolRunContext& context) {
  if (!options.organization || !options.dictionaryCode) {
    context.err << "pevo-catalog: export --to bsdd needs --organization and --dictionary-code\n";
    return kExitUsage;
  }
  LoadedCatalog loaded;
  try {
    loaded = options.catalog ? LoadCatalogModel(*options.catalog, context.in)
                             : LoadCatalogDirectory(CatalogArgument(std::nullopt, context.catalog));
  } catch (const CatalogInputError& failure) {
    context.err << "pevo-catalog: " << failure.what() << "\n";
    return failure.exitStatus();
  }
  interchange::BsddExport exported;
  try {
    exported = interchange::ExportBsdd(
        loaded.catalog, {*options.organization, *options.dictionaryCode, options.dictionaryVersion}, options.lossless);
  } catch (const SourceError& refusal) {
    context.err << "pevo-catalog: " << loaded.name << ": " << refusal.what() << "\nnothing was written\n";
    return kExitFalse;
  }
  try {
    if (options.report) interchange::WriteOutput(options.report, ReportText(exported.notCarried), context.out);
    interchange::WriteOutput(options.output, exported.dictionary.dump(2) + "\n", context.out);
  } catch (const std::runtime_error& failure) {
    context.err << "pevo-catalog: " << failure.what() << "\n";
    return kExitFalse;
  }
  std::ostream& summary = options.output ? context.out : context.err;
  summary << "exported " << loaded.name << " to " << options.output.value_or("<stdout>") << ": "
          << loaded.catalog.disciplines.size() + CategoryCount(loaded.catalog) << " classes, "
          << loaded.catalog.properties.size() << " properties"
          << ReportNote(exported.notCarried.size(), options.report, "fields not carried",
                        " (give --lossless to carry them, --report FILE to list them)")
          << "\n";
  return kExitTrue;
}

}  // namespace

void AddImportCommand(CLI::App& app, ToolRun& run) {
  auto options = std::make_shared<ImportOptions>();
  CLI::App* command = AddCommand(app, "import", "writes an authoring source document from a bSDD dictionary",
                                 "  pevo-catalog import --from bsdd dictionary.json -o imported.json --report "
                                 "not-kept.txt\n");
  command->add_option("--from", options->format, "the format of SOURCE: bsdd (a bSDD import-model JSON)")
      ->required()
      ->check(CLI::IsMember({"bsdd"}));
  command->add_option("SOURCE", options->source, "the dictionary; - reads it from standard input")->required();
  command->add_option("-o,--output", options->output, "authoring document to write (standard output if not given)");
  command->add_option("--report", options->report, "file to list what the catalogue cannot hold in, one line each");
  command->add_option("--disciplines", options->disciplines,
                      "discipline map: the disciplines that take the top-level classes (default: each is one)");
  RunsWhenGiven(command, run, [options](const ToolRunContext& context) { return RunImport(*options, context); });
}

void AddExportCommand(CLI::App& app, ToolRun& run) {
  auto options = std::make_shared<ExportOptions>();
  CLI::App* command = AddCommand(
      app, "export", "writes a catalogue as a bSDD dictionary",
      "  pevo-catalog export --to bsdd my-catalog -o dictionary.json --organization example --dictionary-code mep\n"
      "  pevo-catalog export --to bsdd my-catalog -o dictionary.json --organization example --dictionary-code mep "
      "--dictionary-version 2.1 --lossless\n");
  command->add_option("--to", options->format, "the format to write: bsdd (a bSDD import-model JSON, version 2.0)")
      ->required()
      ->check(CLI::IsMember({"bsdd"}));
  command->add_option("DIR", options->catalog,
                      "catalogue directory or source document (default: the catalogue the queries read)");
  command->add_option("-o,--output", options->output, "file to write (standard output if not given)");
  command->add_option("--organization", options->organization, "the bSDD organization code of the publisher");
  command->add_option("--dictionary-code", options->dictionaryCode, "the dictionary's code");
  command->add_option("--dictionary-version", options->dictionaryVersion, "the dictionary's version (default 1.0)");
  command->add_flag("--lossless", options->lossless,
                    "also write what bSDD has no field for, in a member \"PevoCatalog\" of the objects");
  command->add_option("--report", options->report, "file to list the fields bSDD does not carry, one line each");
  RunsWhenGiven(command, run, [options](const ToolRunContext& context) { return RunExport(*options, context); });
}

}  // namespace pevo::catalog
