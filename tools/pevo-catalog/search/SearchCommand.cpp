/*
 * Turns one command line into a ranked search and its printout. AddSearchCommand binds the options
 * to a SearchRequest that the callback keeps until the command runs. RunSearch then joins the
 * words, gets an index from a source document or a catalogue directory, searches it and writes the
 * hits as text or JSON. The exit status tells whether anything matched, and a miss may add a
 * suggestion on the error stream.
 */
#include "tools/pevo-catalog/search/SearchCommand.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/ProgressBar.h"
#include "tools/pevo-catalog/search/CatalogSearchIndex.h"
#include "tools/pevo-catalog/search/SearchCache.h"
#include "tools/pevo-catalog/search/SearchIndex.h"
#include "tools/pevo-catalog/search/SearchOutput.h"
#include "tools/pevo-catalog/search/SearchText.h"

namespace pevo::catalog {
namespace {

struct SearchRequest {
  std::vector<std::string> words;  // the search text, as given: one or more arguments
  std::optional<std::string> kind;
  // Kept as text so that ParseLimit does the conversion, once in the option's check and again in
  // RunSearch.
  std::string limit = std::to_string(search::kDefaultSearchLimit);  // --limit, checked by ParseLimit
  bool json = false;
  std::optional<std::string> input;  // --in SOURCE|DIR
  bool noCache = false;
};

// The limit of --limit in plain decimal (CLI11 would read "010" as octal),
// or nothing when the text is no such number.
std::optional<std::size_t> ParseLimit(const std::string& text) {
  std::size_t limit = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no leading space or sign and stops at the first character that is no digit:
  // "010" gives 10, while "12x" leaves `stop` before `end` and is refused. A number too large for
  // size_t comes back as an error.
  const auto [stop, error] = std::from_chars(text.data(), end, limit);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return limit;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

int RunSearch(const SearchRequest& request, const ToolRunContext& context) {
  const std::string query = Joined(request.words);
  // Runs before any catalogue is read, so that a query refused here costs no indexing.
  search::RequireSearchWords(query);
  // With --no-cache, and equally when the environment names no directory, the index functions
  // below are given no cache directory.
  const auto cacheDirectory = request.noCache ? std::nullopt : search::SearchCacheDirectory();
  // Drawn only when the index takes a while: read from its cache it does not.
  ProgressBar progress(context.err, DrawsProgress(context.err));
  progress.Show(0, "reading the catalogue and indexing it");
  // Must outlive the printing: the hits are only positions in this index.
  const std::unique_ptr<const search::SearchIndexView> found =
      request.input ? search::IndexOfCatalogInput(*request.input, context.in, cacheDirectory)
                    : search::IndexOfCatalogDirectory(CatalogArgument(std::nullopt, context.catalog), cacheDirectory);
  progress.Finish();
  const search::SearchIndexView& index = *found;
  search::SearchOptions options;
  if (request.kind) options.kind = search::KindFromName(*request.kind);
  // A limit of 0 parses as 0 and so means all hits; it does not fall back to the default.
  options.limit = ParseLimit(request.limit).value_or(search::kDefaultSearchLimit);
  const search::SearchResult result = search::Search(index, query, options);
  if (request.json) {
    context.out << search::SearchResultJson(index, result, query).dump(2) << "\n";
  } else {
    search::PrintSearchResult(context.out, index, result, query);
  }
  // The total counts matches beyond the limit too, so --limit does not change the exit status.
  if (result.total > 0) return kExitTrue;
  // The suggestion goes to the error stream, which leaves the JSON on the output stream whole.
  if (const auto nearest = search::NearestQuery(index, query))
    WriteToolLine("did you mean \"" + *nearest + "\"?", context.err);
  return kExitFalse;
}

}  // namespace

void AddSearchCommand(CLI::App& app, ToolRun& run) {
  // The options refer to this object's members, and parsing fills them after this function has
  // returned; the pointer copied into the callback below keeps it alive until then.
  auto request = std::make_shared<SearchRequest>();
  CLI::App* command =
      AddCommand(app, "search",
                 "Finds categories, properties and values whose names, codes, standard codes, mapped names, "
                 "descriptions or value texts hold words beginning with each word of TEXT; case, diacritics "
                 "and width do not count; best hits first",
                 "  pevo-catalog search duct\n"
                 "  pevo-catalog search rohr --kind category\n"
                 "  pevo-catalog search \"23-30 20\" --limit 5 --json\n"
                 "  pevo-catalog search fire damper --in my-catalog");
  command->add_option("TEXT", request->words, "words to look for (each matches the beginning of a word)")->required();
  command->add_option("--kind", request->kind, "only hits of this kind: category, property or value")
      ->type_name("KIND")
      ->check(CLI::IsMember({"category", "property", "value"}));
  command->add_option("--limit", request->limit, "print at most N hits (0: all)")
      ->type_name("N")
      ->check([](const std::string& text) {
        // To CLI11 an empty string means the value is accepted; any other text is the error to
        // report.
        return ParseLimit(text) ? std::string() : "expected a decimal number of hits, got \"" + text + "\"";
      })
      ->capture_default_str();
  command->add_flag("--json", request->json, "print one JSON object {\"query\", \"total\", \"hits\": [...]}");
  command
      ->add_option("--in", request->input,
                   "search this catalogue directory or source document (- : standard input) instead of "
                   "the one the queries read")
      ->type_name("SOURCE|DIR");
  command->add_flag("--no-cache", request->noCache,
                    "read the catalogue directory whole, neither reading nor writing its index in the cache "
                    "(PEVO_CACHE_DIR, else the user's cache directory)");
  RunsWhenGiven(command, run, [request](const ToolRunContext& context) { return RunSearch(*request, context); });
}

}  // namespace pevo::catalog
