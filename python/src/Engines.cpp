/*
 * Runs the lint, diff, search and build engines on plain strings and hands back JSON text or, for
 * a build, its result. No Python type appears here, which is what lets the bindings release the
 * interpreter's lock around these calls. Failures thrown by the engines pass through uncaught.
 */
#include "python/src/Engines.h"

#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/diff/CatalogDiff.h"
#include "tools/pevo-catalog/diff/CatalogPair.h"
#include "tools/pevo-catalog/diff/DiffReport.h"
#include "tools/pevo-catalog/lint/LintEngine.h"
#include "tools/pevo-catalog/lint/LintOutput.h"
#include "tools/pevo-catalog/search/CatalogSearchIndex.h"
#include "tools/pevo-catalog/search/SearchCache.h"
#include "tools/pevo-catalog/search/SearchIndex.h"
#include "tools/pevo-catalog/search/SearchOutput.h"
#include "tools/pevo-catalog/search/SearchText.h"

namespace pevo::python {
namespace {

// A text that is not UTF-8 (as a store may hold) is shown, not refused.
std::string Text(const nlohmann::ordered_json& json) {
  // Indent -1 puts everything on one line, and false leaves non-ASCII characters unescaped. With
  // replace, invalid bytes become U+FFFD, where the default handler would throw.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// What the engines read for "-": nothing, since the module reads no
// standard input (the Python side refuses "-" before).
using NoInput = std::istringstream;

}  // namespace

std::string LintJson(const std::string& source) {
  NoInput none;
  std::ostringstream out;
  // Lint has a printer that writes to a stream, so its text is collected from there and does not
  // pass through Text.
  catalog::PrintLintJson(catalog::LintCatalog(source, none), out);
  return out.str();
}

std::string DiffJson(const std::string& old, const std::string& now) {
  NoInput none;
  const catalog::CatalogPair pair = catalog::LoadCatalogPair(old, now, none);
  const catalog::CatalogDiff diff = catalog::CompareCatalogs(pair.old.catalog, pair.now.catalog);
  // The report names the sides as the loader did, not by the raw arguments.
  return Text(catalog::DiffJson(diff, pair.old.name, pair.now.name));
}

std::string SearchJson(const std::string& text, const std::optional<std::string>& kind, std::size_t limit,
                       const std::optional<std::string>& input, const catalog::CatalogLocation& location) {
  namespace search = catalog::search;
  // The words and the kind are checked before an index is fetched, so a bad request fails without
  // a catalogue being read.
  search::RequireSearchWords(text);
  search::SearchOptions options;
  options.limit = limit;
  if (kind) {
    // An unknown name yields no kind, which must be refused here: left empty, it would look the
    // same as a search that named none.
    options.kind = search::KindFromName(*kind);
    if (!options.kind)
      throw catalog::Failure(catalog::FailureKind::Usage,
                             "search: kind \"" + *kind + "\" is none of category, property, value");
  }
  const auto cacheDirectory = search::SearchCacheDirectory();
  NoInput none;
  const std::unique_ptr<const search::SearchIndexView> index =
      input ? search::IndexOfCatalogInput(*input, none, cacheDirectory)
            : search::IndexOfCatalogDirectory(location, cacheDirectory);
  const search::SearchResult result = search::Search(*index, text, options);
  return Text(search::SearchResultJson(*index, result, text));
}

catalog::SourceBuildResult Build(const std::string& source, const std::string& directory, bool force,
                                 bool allowEmpty) {
  NoInput none;
  // Naming the fields keeps the two bools from being swapped unnoticed; they must stay in the
  // order BuildOptions declares them.
  return catalog::BuildFromSource(
      catalog::SourceBuildRequest{source, directory, catalog::BuildOptions{.allowEmpty = allowEmpty, .force = force}},
      none);
}

}  // namespace pevo::python
