// properties [SOURCE|DIR] [--json]

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/TextTable.h"
#include "tools/pevo-catalog/explore/ExploreCommands.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"

namespace pevo::catalog {
namespace {

struct PropertiesOptions {
  std::optional<std::string> catalog;  // a source document or a catalogue directory
  bool json = false;
};

// Per property reference name, how many categories use it.
std::map<std::string, std::size_t> UsesByProperty(const authoring::CatalogDef& catalog) {
  std::map<std::string, std::size_t> uses;
  ForEachCategory(catalog, [&uses](const CategoryVisit& visit) {
    if (visit.repeated) return;  // a category under two parents counts once
    // The set makes a category count once per property however often it lists it: uses of A, A and
    // B add 1 to A and 1 to B.
    std::set<std::string> used;
    for (const authoring::PropertyUseDef& use : visit.category.properties) used.insert(use.property);
    for (const std::string& property : used) ++uses[property];
  });
  return uses;
}

void PrintProperties(const authoring::CatalogDef& catalog, bool json, std::ostream& out) {
  // Counted once for the whole catalogue, so each property below costs a lookup and not another
  // walk.
  const std::map<std::string, std::size_t> uses = UsesByProperty(catalog);
  const auto usesOf = [&uses](const authoring::PropertyDef& property) {
    // The keys are the names that categories write in their uses, so the lookup must go by
    // ReferenceName and not by id or name alone. A property that no category uses has no entry and
    // counts as 0.
    const auto found = uses.find(property.ReferenceName());
    return found == uses.end() ? std::size_t{0} : found->second;
  };
  if (json) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Properties come out in the catalogue's own order. A missing id, name or code is written as
    // an empty string, so each object has the same four keys.
    for (const authoring::PropertyDef& property : catalog.properties)
      list.push_back({{"id", property.id.value_or("")},
                      {"name", property.name.value_or("")},
                      {"standardCode", property.mapping.standardCode.value_or("")},
                      {"categories", usesOf(property)}});
    // An empty catalogue still gives the full object, with "properties": [], because this branch
    // returns before the "no properties" message.
    out << nlohmann::ordered_json{{"result", true}, {"properties", std::move(list)}}.dump(2) << "\n";
    return;
  }
  if (catalog.properties.empty()) {
    out << "no properties\n";
    return;
  }
  TextTable table({"name", "id", "standard code", "categories"});
  for (const authoring::PropertyDef& property : catalog.properties) {
    // An absent code and an empty one look the same here: both show as "-" in the table, while the
    // JSON has "".
    const std::string code = property.mapping.standardCode.value_or("");
    table.AddRow({property.name.value_or(""), property.id.value_or(""), code.empty() ? "-" : code,
                  std::to_string(usesOf(property))});
  }
  table.Print(out, "");
}

}  // namespace

void AddPropertiesCommand(CLI::App& app, ToolRun& run) {
  CLI::App* command = AddCommand(app, "properties",
                                 "Every property of a catalogue with its standard code and how many categories use it",
                                 "  pevo-catalog properties\n  pevo-catalog properties catalog.json --json");
  // Shared with the action below, because the parser fills the fields only after this function has
  // returned.
  auto options = std::make_shared<PropertiesOptions>();
  command->add_option("CATALOG", options->catalog,
                      "catalogue directory or source document of either form, - for standard input (default: the "
                      "catalogue the queries read)");
  command->add_flag("--json", options->json, "print one JSON object {\"result\": true, \"properties\": [...]}");
  RunsWhenGiven(command, run, [options](const ToolRunContext& context) {
    try {
      // The test is whether an argument was given, not whether it is empty. Without one, the
      // location comes from CatalogArgument, as for info, and is loaded as a directory; standard
      // input is handed on only for a named catalogue.
      const LoadedCatalog loaded = options->catalog
                                       ? LoadCatalogModel(*options->catalog, context.in)
                                       : LoadCatalogDirectory(CatalogArgument(std::nullopt, context.catalog));
      PrintProperties(loaded.catalog, options->json, context.out);
      // Both returns of the lambda must have one type for it to be deduced, hence the explicit
      // int.
      return int{kExitTrue};
    } catch (const CatalogInputError& failure) {
      context.err << "pevo-catalog: " << failure.what() << "\n";
      return failure.exitStatus();
    }
  });
}

}  // namespace pevo::catalog
