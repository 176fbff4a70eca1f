/*
 * Builds the Markdown report of one benchmark run and returns it as a single string.
 * ResultsDocument appends the sections in reading order, taking the machine text from
 * MachineDescription and the figures from the ResultTable. Only the catalogue rows are worked out
 * here: CatalogRow walks the model in memory for counts and depths and asks the file system for
 * sizes. Nothing is kept between calls, but the store and SQLite files must be on disk when the
 * report is built.
 */
#include "bench/queries/ResultsDocument.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "bench/queries/MachineInfo.h"

namespace pevo::bench {

namespace {

// Fixed text: the limits in its last item repeat the defaults of Goals in ResultTable.h, and the
// key and repetition counts are written out too, so a change to any of them has to be made here as
// well.
constexpr const char* kMethod =
    "- ours: the operation through the factory's query service, as a host calls it; the answer is "
    "destroyed within the call's time.\n"
    "- I/O floor: for every file that the operation's connections open (each connection: the "
    "dictionary and one data file), open, a shared flock of the dictionary, one pread of the file's "
    "first page, then close: the files the operation must open, one read each.\n"
    "- construction floor: the same answer made through the factory in the least work the records "
    "allow: each record new, each text of a category or discipline copied once from the decoded "
    "catalogue in memory, each property a copy (through the factory) of a record filled for it "
    "beforehand, which shares that record's texts and value lists, and a narrowed value list a copy "
    "of the values kept. floors = I/O floor + construction floor.\n"
    "- SQLite: the same answer from an SQLite database of the same records (ids as primary keys, "
    "mapping records indexed by object, mapped name and standard code, disciplines by code), "
    "opened read-only, queried with prepared statements and closed in every call; SQLite's global "
    "memory statistics are off, as a multi-threaded user would have them.\n"
    "- Every variant but the I/O floor answers the same keys in the same order. Point lookups: "
    "all 512 keys per repetition, 5 repetitions; category lookups: 128 keys, 3 repetitions; "
    "discipline reads: calls that read about 2500 categories, 3 repetitions, once when one call "
    "reads more than 20000.\n"
    "- Goals (✓/✗): tree reads (discipline and category reads) ours/floors ≤ 1.5, point lookups "
    "ours/I/O floor ≤ 1.5 (their construction is a string or a copied record); ours/SQLite ≤ 1/3 for "
    "tree reads and ≤ 1/5 for point lookups; point lookups on the largest catalogue ≤ 2 × the "
    "smallest; tree reads linear (time per category within 1.5 ×).\n";

// Levels of the sub-tree, counting the category itself: a leaf gives 1, a category whose deepest
// child gives 2 gives 3. The recursion ends only because children never lead back to an ancestor.
std::size_t Depth(const CatalogModel& model, std::size_t category) {
  std::size_t below = 0;
  for (const auto child : model.categories[category].children) below = std::max(below, Depth(model, child));
  return below + 1;
}

// Units of 1024 * 1024 bytes. This overload of file_size throws when the file can't be read, which
// ends the whole report.
double MegaBytes(const std::filesystem::path& file) {
  return static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
}

std::string CatalogRow(const BenchCatalog& catalog) {
  const auto& model = catalog.model;
  // minDepth starts at the largest value so that the first discipline replaces it.
  std::size_t minDepth = SIZE_MAX, maxDepth = 0, entries = 0, valueLists = 0, mappings = 0;
  for (const auto& discipline : model.disciplines) {
    // Stays 0 for a discipline without categories, which then pulls the minimum down to 0.
    std::size_t depth = 0;
    for (const auto top : discipline.categories) depth = std::max(depth, Depth(model, top));
    minDepth = std::min(minDepth, depth);
    maxDepth = std::max(maxDepth, depth);
  }
  // Counts uses, not distinct properties: one property listed by three categories adds 3. The row
  // divides this sum by the number of categories.
  for (const auto& category : model.categories) entries += category.properties.size();
  for (const auto& property : model.properties) {
    if (!property.values.empty()) ++valueLists;
    // One record for the property and one for each value code, so a property with 4 value codes
    // adds 5.
    mappings += 1 + property.valueCodes.size();
  }
  mappings += model.disciplines.size() + model.categories.size();
  const double storeMB = MegaBytes(catalog.DictionaryPath()) + MegaBytes(catalog.PathOf(DataFile::Category)) +
                         MegaBytes(catalog.PathOf(DataFile::Property)) + MegaBytes(catalog.PathOf(DataFile::Mapping));
  // The values must keep the order of the table header in ResultsDocument. snprintf cuts a longer
  // row at 511 characters instead of overrunning the buffer.
  char row[512];
  std::snprintf(row, sizeof row, "| %s | %zu | %zu | %zu–%zu | %zu | %zu | %.1f | %zu | %zu | %.1f | %.1f |\n",
                catalog.label.c_str(), model.categories.size(), model.disciplines.size(), minDepth, maxDepth,
                model.properties.size(), valueLists,
                static_cast<double>(entries) / static_cast<double>(model.categories.size()), mappings,
                model.units.size(), storeMB, MegaBytes(catalog.sqlitePath));
  return row;
}

}  // namespace

std::string ResultsDocument(const std::vector<const BenchCatalog*>& catalogs,
                            const std::vector<std::string>& differences, const ResultTable& table, double runMinutes,
                            double startPeakMB) {
  std::string text =
      "# Query benchmarks\n\n"
      "Written by `scripts/bench.sh` (Release build, `bench/queries/`, program `pevo-query-bench`). "
      "Each figure is the median of the repetitions of one benchmark; every ratio compares figures "
      "of this same run. The tool's own commands (lint, diff, search, the site, the exports and "
      "imports) are measured in [tool-results.md](tool-results.md).\n\n## Machine\n\n" +
      MachineDescription();
  char lines[256];
  std::snprintf(lines, sizeof lines,
                "- run time: %.1f min\n- process peak before the first benchmark: %.0f MB (the generated "
                "catalogues, held in memory for the construction floor, and their writing)\n",
                runMinutes, startPeakMB);
  text += lines;
  text +=
      "\n## Catalogues\n\nGenerated from a fixed seed; keys drawn evenly from the whole catalogue, "
      "one in five a miss.\n\n"
      "| catalogue | categories | disciplines | tree depth | properties | value lists | properties per "
      "category | mapping records | units | store MB | SQLite MB |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|\n";
  // Rows must follow the separator line directly, as a blank line would end the Markdown table.
  for (const auto* catalog : catalogs) text += CatalogRow(*catalog);
  text +=
      "\n## Answers checked\n\nA sample of keys of every operation, answered by ours and by the SQLite "
      "peer, compared field by field with the answer built from the generated catalogue: ";
  // An empty list is reported as full agreement, so the caller must have run the check beforehand.
  if (differences.empty()) {
    text += "all agree.\n";
  } else {
    text += std::to_string(differences.size()) + " differ.\n\n";
    for (const auto& line : differences) text += "- " + line + "\n";
  }
  return text + "\n## What is measured\n\n" + kMethod + "\n## Figures\n\n" + table.Markdown();
}

}  // namespace pevo::bench
