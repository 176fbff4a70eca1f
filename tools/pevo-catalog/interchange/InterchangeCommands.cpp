/*
 * Registers the tool's `import` and `export` commands and runs them. Parsing fills an options
 * struct that the command's callback shares, and the callback hands it to RunImport or RunExport.
 * Both refuse misplaced options and missing inputs before any reading starts, then branch by
 * format, with IDS handed over whole to its own functions. An import streams its document into
 * ImportOutputs while the catalogue is used up, and Finish() puts the texts in place once all of
 * it has been made. An export loads the whole catalogue first and then writes it in the chosen
 * format. Summaries go to the error stream when standard output carries the result itself.
 */
#include "tools/pevo-catalog/interchange/InterchangeCommands.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/ProgressBar.h"
#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/common/Counted.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/common/InputFile.h"
#include "tools/pevo-catalog/common/OutOfMemory.h"
#include "tools/pevo-catalog/common/StandardInput.h"
#include "tools/pevo-catalog/interchange/ImportedDocument.h"
#include "tools/pevo-catalog/interchange/OutputFile.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddExport.h"
#include "tools/pevo-catalog/interchange/bsdd/BsddImport.h"
#include "tools/pevo-catalog/interchange/ids/IdsCommand.h"
#include "tools/pevo-catalog/interchange/sheets/CatalogTables.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

namespace pevo::catalog {
namespace {

// The formats, as --from and --to name them.
constexpr const char* kBsddFormat = "bsdd";
constexpr const char* kCsvFormat = "csv";
constexpr const char* kXlsxFormat = "xlsx";
constexpr const char* kIdsFormat = "ids";
constexpr const char* kDefaultDictionaryVersion = "1.0";
// Given with failures raised before Finish() or WriteOutput has run, when neither the output file
// nor standard output has been touched.
constexpr const char* kNothingWritten = "nothing was written";

// What the command line gave to `import`. An empty optional means the option was not given, which
// the checks in RunImport and the choice between file and standard output rely on.
struct ImportOptions {
  std::string format;
  std::string source;
  std::optional<std::string> output;
  std::optional<std::string> report;
  std::optional<std::string> disciplines;
};

// What the command line gave to `export`. The bSDD fields stay optional here because whether they
// are required, or allowed at all, depends on `format`; RunExport settles that after parsing.
struct ExportOptions {
  std::string format;
  std::optional<std::string> catalog;
  std::optional<std::string> output;
  std::optional<std::string> report;
  std::optional<std::string> organization;
  std::optional<std::string> dictionaryCode;
  std::optional<std::string> dictionaryVersion;
  bool lossless = false;
  IdsExportOptions ids;
};

// Each line gets its own line break, so an empty list gives an empty text: a report that was asked
// for is still written when there is nothing to list.
std::string ReportText(const interchange::NotKeptList& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The line that ends a report's summary: how many lines it has and where
// they went.
std::string ReportNote(std::size_t count, const std::optional<std::string>& report, const std::string& what,
                       const std::string& otherwise) {
  // With a count of 3, `what` "fields not kept" and the report r.txt this gives "; 3 fields not
  // kept (listed in r.txt)". Without a report, `otherwise` takes the place of the bracket, and a
  // count of 0 adds nothing to the summary.
  if (count == 0) return "";
  return "; " + std::to_string(count) + " " + what + (report ? " (listed in " + *report + ")" : otherwise);
}

// True when `version` is one to three decimal numbers joined by dots, the
// form of bSDD's dictionary versions.
bool IsDictionaryVersion(const std::string& version) {
  // `digits` counts the digits since the last dot, `numbers` the groups closed so far.
  std::size_t numbers = 0;
  std::size_t digits = 0;
  // The added dot closes the last number, so that no check is needed after the loop: "2.1.3" is
  // read as "2.1.3." and closes three numbers.
  for (char c : version + ".") {
    if (c == '.') {
      // A dot with no digit before it refuses the empty text, a leading dot, a trailing dot ("1."
      // is read as "1..") and two dots in a row.
      if (digits == 0) return false;
      ++numbers;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  return numbers <= 3;
}

std::size_t CategoryCount(const authoring::CatalogDef& catalog) {
  std::size_t count = 0;
  // The walk visits a category again under each further parent and marks those visits as repeated;
  // they add 0, so a category with two parents counts once.
  ForEachCategory(catalog, [&count](const CategoryVisit& visit) { count += visit.repeated ? 0 : 1; });
  return count;
}

// Where an import's texts go as they are made: its document, and its
// report when --report names one.
struct ImportOutputs {
  // Building this may already create temporary files beside the named outputs, so RunImport does
  // it after the options and the source have been checked. Destroyed without Finish(), it leaves
  // those files as they were.
  explicit ImportOutputs(const ImportOptions& options) : document(options.output) {
    if (options.report) report.emplace(options.report);
  }

  interchange::OutputText document;
  std::optional<interchange::OutputText> report;
};

// What an import gives, whichever its format, beside its texts: what its
// document holds, and how many fields it could not keep.
struct Imported {
  std::size_t disciplines = 0;
  std::size_t properties = 0;
  std::size_t notKept = 0;
  std::vector<std::string> warnings;  // told once the work is done
};

// The import of `catalog`: `notKept` listed in the report (and let go of),
// then its document written by `write` (which leaves the catalogue empty).
Imported WriteImported(authoring::CatalogDef&& catalog, interchange::NotKeptList notKept, ImportOutputs& outputs,
                       const std::function<void(authoring::CatalogDef&&, const interchange::TextSink&)>& write) {
  // The counts are taken first because `write` empties the catalogue and the list is cleared
  // below; read afterwards they would be 0. The warnings start empty and are added by the callers.
  const Imported imported{catalog.disciplines.size(), catalog.properties.size(), notKept.size(), {}};
  if (outputs.report) outputs.report->Append(ReportText(notKept));
  notKept = {};
  // The sink refers to `outputs`, which outlives the call. Each piece goes on to the document's
  // temporary, or to the held text when there is none.
  write(std::move(catalog), [&outputs](std::string_view piece) { outputs.document.Append(piece); });
  // The text of WriteImportedDocument stops at its closing brace; this ends the last line, as the
  // "\n" after dump(2) does for an exported dictionary.
  outputs.document.Append("\n");
  return imported;
}

// A usage error for options given with a format they do not belong to;
// nullopt when there is none.
std::optional<std::string> MisplacedOption(const std::string& command, const std::string& format,
                                           std::initializer_list<std::pair<const char*, bool>> bsddOnly) {
  // The options in question all belong to bsdd, so with that format none can be misplaced.
  if (format == kBsddFormat) return std::nullopt;
  for (const auto& [name, given] : bsddOnly) {
    // The first option given, in list order, is the one named. `command` carries its own flag:
    // "export --to" and "--lossless" make "--lossless belongs to export --to bsdd".
    if (given) return std::string(name) + " belongs to " + command + " bsdd";
  }
  return std::nullopt;
}

// Reads the bSDD dictionary, and the discipline map when one is named.
// Throws SourceError naming the file and place of a fault. What was
// skipped of the dictionary is among the warnings.
Imported ImportDictionary(const ImportOptions& options, const std::string& sourceName, std::istream& in,
                          ImportOutputs& outputs) {
  // Stays empty without --disciplines, and ReadBsdd then gets no placements.
  std::vector<interchange::DisciplinePlacement> placements;
  if (options.disciplines) {
    // The map has a try of its own so that its faults carry the map's file name, not that of the
    // dictionary. It is read first, so a faulty map is refused before the dictionary is opened.
    try {
      placements = interchange::ReadDisciplineMap(ReadSourceDocument(PathFromUtf8(*options.disciplines)));
    } catch (const SourceError& refusal) {
      throw SourceError(*options.disciplines + ": " + refusal.what());
    }
  }
  // Standard input has no path, so the stream is passed with the name to show for it; any other
  // source is opened from its path.
  interchange::DictionaryText dictionary = options.source == kStandardInputSource
                                               ? interchange::DictionaryText::FromStream(in, sourceName)
                                               : interchange::DictionaryText::FromFile(PathFromUtf8(options.source));
  // The marks are copied into warnings now because the dictionary is moved into ReadBsdd below and
  // may not be asked afterwards.
  std::vector<std::string> warnings;
  for (const std::string& mark : dictionary.skippedMarks())
    warnings.push_back("warning: " + sourceName + ": " + mark + " was skipped");
  // Writing is inside the try as well as reading: the document is made item by item, and a fault
  // met while writing is also told with the dictionary's name.
  try {
    interchange::BsddCatalog read = interchange::ReadBsdd(std::move(dictionary), placements);
    Imported imported =
        WriteImported(std::move(read.catalog), std::move(read.notKept), outputs, interchange::WriteBsddDocument);
    // Set after WriteImported, whose result has no warnings of its own.
    imported.warnings = std::move(warnings);
    return imported;
  } catch (const SourceError& refusal) {
    throw SourceError(sourceName + ": " + refusal.what());
  }
}

// Checks the options and the source, makes the texts, then puts them in place and tells the
// summary. Nothing reaches the output file or standard output before the Finish() calls near the
// end, so a failure up to there leaves both as they were. Returns kExitTrue; failures leave as
// exceptions.
int RunImport(const ImportOptions& options, const ToolRunContext& context) {
  // IDS is dealt with before MisplacedOption, which would refuse --report for every format but
  // bsdd, while an IDS import takes it. That is why --disciplines is checked separately here.
  if (options.format == kIdsFormat) {
    if (options.disciplines) throw Failure(FailureKind::Usage, "--disciplines belongs to import --from bsdd");
    return RunIdsImport(options.source, options.output, options.report, context);
  }
  const bool bsdd = options.format == kBsddFormat;
  // From here on a report or a discipline map implies bsdd, so a table import has no report to
  // fill.
  if (const auto misplaced = MisplacedOption(
          "import --from", options.format,
          {{"--disciplines", options.disciplines.has_value()}, {"--report", options.report.has_value()}}))
    throw Failure(FailureKind::Usage, *misplaced);
  // "-" means standard input for bsdd alone; with csv or xlsx it is taken as a path of that name.
  const bool fromInput = bsdd && options.source == kStandardInputSource;
  const std::string sourceName = fromInput ? "<stdin>" : options.source;
  const std::filesystem::path source = PathFromUtf8(options.source);
  if (bsdd && !fromInput) RequireRegularFile(source, options.source, "no bSDD dictionary at " + options.source);
  // Passed to is_directory so that a path that cannot be examined gives false, and with it the
  // failure below, instead of a filesystem exception.
  std::error_code error;
  const bool xlsx = options.format == kXlsxFormat;
  if (xlsx) RequireRegularFile(source, options.source, "no workbook at " + options.source);
  if (!bsdd && !xlsx && !std::filesystem::is_directory(source, error))
    throw Failure(FailureKind::Missing, "no directory of CSV tables at " + options.source);
  if (options.disciplines)
    RequireRegularFile(PathFromUtf8(*options.disciplines), *options.disciplines,
                       "no discipline map at " + *options.disciplines);
  // Declared outside the try because the handlers may have to empty it and Finish() is called
  // after it. It is built inside, so that running out of memory there is told like any other such
  // failure.
  std::optional<ImportOutputs> outputs;
  Imported imported;
  // Cleared when it goes out of scope, before a failure is told.
  ProgressBar progress(context.err, DrawsProgress(context.err));
  progress.Show(0, "reading " + sourceName + " and writing the source");
  try {
    outputs.emplace(options);
    std::vector<std::string> tableWarnings;
    // The table readers return a whole catalogue and know no fields left out, hence the empty
    // list, and their document is written without the optional check. The reader runs as an
    // argument, so `tableWarnings` is full by the time WriteImported starts.
    imported = bsdd ? ImportDictionary(options, sourceName, context.in, *outputs)
                    : WriteImported(xlsx ? interchange::ReadXlsxWorkbook(source, &tableWarnings)
                                         : interchange::ReadCsvTables(source, &tableWarnings),
                                    {}, *outputs,
                                    [](authoring::CatalogDef&& catalog, const interchange::TextSink& write) {
                                      interchange::WriteImportedDocument(std::move(catalog), write);
                                    });
    // Added after the assignment above, which replaces `imported` whole.
    for (const std::string& warning : tableWarnings) imported.warnings.push_back("warning: " + warning);
  } catch (const SourceError& refusal) {
    throw Failure(FailureKind::Refused, refusal.what(), kNothingWritten);
  } catch (const std::exception& failure) {
    // Other exceptions, Failure among them, pass on unchanged; only memory running out is turned
    // into a refusal here.
    if (!IsOutOfMemory(failure)) throw;
    outputs.reset();  // what was held for standard output: the refusal needs a little memory
    throw OutOfMemoryFailure("import " + sourceName + (fromInput ? "" : SizeInMegabytes(options.source)),
                             kNothingWritten);
  }
  // The bar and the warnings share the error stream, so the bar is finished before the first
  // warning is written.
  progress.Finish();
  for (const std::string& warning : imported.warnings) WriteToolLine(warning, context.err);
  // The report goes first: if it cannot be put in place, the exception leaves before the document
  // is.
  if (outputs->report) outputs->report->Finish(context.out);
  outputs->document.Finish(context.out);
  // With no output file the document itself is on standard output, and a summary there would end
  // up inside the JSON a reader takes from it.
  std::ostream& summary = options.output ? context.out : context.err;
  summary << "imported " << options.output.value_or("<stdout>") << " from " << sourceName << ": "
          << Counted(imported.disciplines, "discipline", "disciplines") << ", "
          << Counted(imported.properties, "property", "properties")
          << ReportNote(imported.notKept, options.report, "fields not kept",
                        " (give --report FILE to list them)")
          << "\n";
  return kExitTrue;
}

// Writes the catalogue as a bSDD dictionary, the progress bar cleared
// before anything is written; returns the exit status.
int ExportDictionary(const ExportOptions& options, const LoadedCatalog& loaded, ProgressBar& progress,
                     const ToolRunContext& context) {
  interchange::BsddExport exported;
  try {
    // RunExport has refused a missing organization or dictionary code before this, so both can be
    // dereferenced; the version alone has a default.
    exported = interchange::ExportBsdd(
        loaded.catalog,
        {*options.organization, *options.dictionaryCode, options.dictionaryVersion.value_or(kDefaultDictionaryVersion)},
        options.lossless);
  } catch (const SourceError& refusal) {
    throw Failure(FailureKind::Refused, loaded.name + ": " + refusal.what(), kNothingWritten);
  }
  progress.Finish();
  // The test is needed because WriteOutput, given no file, would write the report to standard
  // output, in front of the dictionary.
  if (options.report) interchange::WriteOutput(options.report, ReportText(exported.notCarried), context.out);
  interchange::WriteOutput(options.output, exported.dictionary.dump(2) + "\n", context.out);
  std::ostream& summary = options.output ? context.out : context.err;
  // Every discipline becomes a class and so does every category, once however many parents it has:
  // 3 disciplines and 10 categories are told as 13 classes.
  summary << "exported " << loaded.name << " to " << options.output.value_or("<stdout>") << ": "
          << Counted(loaded.catalog.disciplines.size() + CategoryCount(loaded.catalog), "class", "classes") << ", "
          << Counted(loaded.catalog.properties.size(), "property", "properties")
          << ReportNote(exported.notCarried.size(), options.report, "fields not carried",
                        " (give --lossless to carry them, --report FILE to list them)")
          << "\n";
  return kExitTrue;
}

// Settles every usage error before the catalogue is loaded, since loading is the first step that
// reads input. Returns the exit status; failures leave as exceptions.
int RunExport(const ExportOptions& options, const ToolRunContext& context) {
  const bool bsdd = options.format == kBsddFormat;
  if (const auto misplaced = MisplacedOption("export --to", options.format,
                                             {{"--organization", options.organization.has_value()},
                                              {"--dictionary-code", options.dictionaryCode.has_value()},
                                              {"--dictionary-version", options.dictionaryVersion.has_value()},
                                              {"--lossless", options.lossless},
                                              {"--report", options.report.has_value()}}))
    throw Failure(FailureKind::Usage, *misplaced);
  // Placed after the check above, so the bSDD options are refused for ids too, and before the next
  // one, which refuses IDS options given with another format.
  if (options.format == kIdsFormat) return RunIdsExport(options.ids, options.catalog, options.output, context);
  if (const auto misplaced = MisplacedIdsOption(options.ids, options.format))
    throw Failure(FailureKind::Usage, *misplaced);
  if (bsdd && (!options.organization || !options.dictionaryCode))
    throw Failure(FailureKind::Usage, "export --to bsdd needs --organization and --dictionary-code");
  // By now a version can only have come with bsdd, as MisplacedOption refuses it elsewhere.
  if (options.dictionaryVersion && !IsDictionaryVersion(*options.dictionaryVersion)) {
    throw Failure(FailureKind::Usage, "--dictionary-version " + *options.dictionaryVersion +
                                          ": bSDD takes one to three numbers with dots between them (1.0, 2.1.3)");
  }
  // Tables and workbooks are not written to standard output. The code below relies on this check
  // when it dereferences `output` for csv and xlsx.
  if (!bsdd && !options.output) {
    throw Failure(FailureKind::Usage,
                  "export --to " + options.format + " needs -o " + (options.format == kCsvFormat ? "DIR" : "FILE"));
  }
  // Cleared when it goes out of scope, before a failure is told.
  ProgressBar progress(context.err, DrawsProgress(context.err));
  progress.Show(0, "reading the catalogue");
  // A named catalogue may be a directory or a source document; without a name, the one the context
  // holds for the queries is used.
  const LoadedCatalog loaded = options.catalog ? LoadCatalogModel(*options.catalog, context.in)
                                               : LoadCatalogDirectory(CatalogArgument(std::nullopt, context.catalog));
  const char* written = bsdd ? "dictionary" : options.format == kCsvFormat ? "tables" : "workbook";
  progress.Show(0.4, std::string("writing the ") + written);
  if (bsdd) return ExportDictionary(options, loaded, progress, context);
  // Filled by either table export and told as warnings once the bar is finished, since --report is
  // refused for these formats.
  std::vector<std::string> notCarried;
  if (options.format == kCsvFormat) {
    interchange::ExportCsvTables(loaded.catalog, PathFromUtf8(*options.output), &notCarried);
  } else {
    interchange::ExportXlsxWorkbook(loaded.catalog, PathFromUtf8(*options.output), &notCarried);
  }
  progress.Finish();
  for (const std::string& left : notCarried) WriteToolLine("warning: " + left, context.err);
  // Standard output is free for the summary here, as the result went to the named file or
  // directory.
  context.out << "exported " << loaded.name << " to " << *options.output << ": "
              << Counted(CategoryCount(loaded.catalog), "category", "categories") << ", "
              << Counted(loaded.catalog.properties.size(), "property", "properties") << "\n";
  return kExitTrue;
}

}  // namespace

void AddImportCommand(CLI::App& app, ToolRun& run) {
  // The parser keeps references to these fields and fills them after this function has returned.
  // The callback's copy of the pointer keeps them alive until the command has run.
  auto options = std::make_shared<ImportOptions>();
  CLI::App* command =
      AddCommand(app, "import", "Writes an authoring source document from a bSDD dictionary, CSV tables, a workbook or an IDS file",
                 "  pevo-catalog import --from bsdd dictionary.json -o imported.json --report not-kept.txt\n"
                 "  pevo-catalog import --from csv tables -o from-tables.json\n");
  // IsMember refuses other names while parsing, which lets RunImport take a format that is neither
  // ids, bsdd nor xlsx for csv.
  command->add_option("--from", options->format, "the format of SOURCE: bsdd (a bSDD import-model JSON), csv, xlsx or ids")
      ->required()
      ->check(CLI::IsMember({kBsddFormat, kCsvFormat, kXlsxFormat, kIdsFormat}));
  command
      ->add_option("SOURCE", options->source,
                   "the dictionary (- reads it from standard input), the directory of CSV tables, or the workbook")
      ->required();
  command->add_option("-o,--output", options->output, "authoring document to write (standard output if not given)");
  command->add_option("--report", options->report,
                      "bsdd, ids: file to list what the catalogue cannot hold in, one line each");
  command->add_option("--disciplines", options->disciplines,
                      "bsdd: discipline map, the disciplines that take the top-level classes (default: each is one)");
  RunsWhenGiven(command, run, [options](const ToolRunContext& context) { return RunImport(*options, context); });
}

void AddExportCommand(CLI::App& app, ToolRun& run) {
  // Shared with the callback for the same reason as in AddImportCommand; the IDS options are a
  // part of the struct, so they live as long.
  auto options = std::make_shared<ExportOptions>();
  CLI::App* command = AddCommand(
      app, "export", "Writes a catalogue as a bSDD dictionary, CSV tables or an XLSX workbook",
      "  pevo-catalog export --to bsdd my-catalog -o dictionary.json --organization example --dictionary-code mep\n"
      "  pevo-catalog export --to bsdd my-catalog -o lossless.json --organization example --dictionary-code mep "
      "--dictionary-version 2.1 --lossless\n"
      "  pevo-catalog export --to csv my-catalog -o tables\n"
      "  pevo-catalog export --to ids my-catalog -o catalog.ids --classification-system \"Uniclass 2015\"\n");
  command
      ->add_option("--to", options->format, "the format to write: bsdd (bSDD import-model JSON 2.0), csv, xlsx or ids")
      ->required()
      ->check(CLI::IsMember({kBsddFormat, kCsvFormat, kXlsxFormat, kIdsFormat}));
  // Not required: left out, RunExport falls back on the context's catalogue.
  command->add_option("DIR", options->catalog,
                      "catalogue directory or source document (default: the catalogue the queries read)");
  command->add_option("-o,--output", options->output,
                      "file to write (bsdd: standard output if not given), or the directory of the CSV tables");
  command->add_option("--organization", options->organization, "bsdd: the organization code of the publisher");
  command->add_option("--dictionary-code", options->dictionaryCode, "bsdd: the dictionary's code");
  command->add_option("--dictionary-version", options->dictionaryVersion,
                      "bsdd: the dictionary's version (default 1.0)");
  command->add_flag("--lossless", options->lossless,
                    "bsdd: also write what bSDD has no field for, in a member \"PevoCatalog\" of the objects");
  command->add_option("--report", options->report, "bsdd: file to list the fields bSDD does not carry, one line each");
  AddIdsExportOptions(*command, options->ids);
  RunsWhenGiven(command, run, [options](const ToolRunContext& context) { return RunExport(*options, context); });
}

}  // namespace pevo::catalog
