#include "tools/pevo-catalog/CommandLine.h"

#include <charconv>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/qbase/files/StoreHeads.h"
#include "tools/pevo-catalog/authoring/EditDistance.h"
#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/ToolCommand.h"
#include "tools/pevo-catalog/explore/ExploreCommands.h"

namespace pevo::catalog {
namespace {

constexpr const char* kKeyNote = "A key that begins with - is given after --.";

// The switches that tell which form of a command was given.
struct QuerySwitches {
  bool byMappedName = false;
  bool byStandardCode = false;
  bool byCodePath = false;  // category --path, answered by the tool itself
  bool propertyByStandardCode = false;
  bool propertyById = false;  // property --id, answered by the tool itself
  bool ofCategory = false;
  bool ofProperty = false;
  std::optional<std::string> valueNumber;  // code --value, as given
};

// A value number in plain decimal (CLI11 would read "010" as octal 8).
int ParseValueNumber(const std::string& text) {
  int number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end)
    throw CLI::ValidationError("--value",
                               "expected a decimal integer from -2147483648 to 2147483647, got \"" + text + "\"");
  return number;
}

// A query command with its --json switch; `kindOf` tells, once the command
// is parsed, which operation it asks for.
CLI::App* AddQuery(CLI::App& app, Invocation& invocation, const std::string& name, const std::string& description,
                   const std::string& examples, std::function<QueryKind()> kindOf) {
  CLI::App* command = AddCommand(app, name, description, examples);
  command->add_flag("--json", invocation.json, "print one JSON object {\"result\": ..., KEY: ...}");
  command->callback([&invocation, kindOf = std::move(kindOf)]() {
    invocation.action = Action::Query;
    invocation.query.kind = kindOf();
  });
  return command;
}

std::function<QueryKind()> Always(QueryKind kind) {
  return [kind]() { return kind; };
}

// The one positional key of a query command.
void AddKey(CLI::App* command, Invocation& invocation, const std::string& name, const std::string& description) {
  command->add_option(name, invocation.query.key, description + ". " + kKeyNote)->required();
}

void AddQueries(CLI::App& app, Invocation& invocation, QuerySwitches& switches) {
  AddQuery(app, invocation, "disciplines", "Every discipline with its category tree",
           "  pevo-catalog disciplines\n  pevo-catalog --catalog my-catalog disciplines --json",
           Always(QueryKind::Disciplines));

  AddKey(AddQuery(app, invocation, "discipline", "One discipline, found by its code, with its category tree",
                  "  pevo-catalog discipline HVAC", Always(QueryKind::Discipline)),
         invocation, "CODE", "Code of the discipline");

  // category ID | category --mapped-name NAME | category --standard-code CODE
  // | category --path CODE/PATH
  CLI::App* category = AddQuery(app, invocation, "category",
                                "A category with its sub-categories and properties, found by its id, its mapped name, "
                                "its standard code or its code path",
                                "  pevo-catalog category fa5b5644-9a81-5e8c-8630-d0c9857d397b\n"
                                "  pevo-catalog category --mapped-name HVAC.AIR.DUCT\n"
                                "  pevo-catalog category --standard-code \"23-30 10 11\" --json\n"
                                "  pevo-catalog category --path HVAC/AIR/DUCT",
                                [&switches, &invocation]() {
                                  if (switches.byCodePath)
                                    invocation.run = FindCategoryByPath(invocation.query.key, invocation.json);
                                  return switches.byMappedName     ? QueryKind::CategoryByMappedName
                                         : switches.byStandardCode ? QueryKind::CategoryByStandardCode
                                                                   : QueryKind::Category;
                                });
  CLI::Option* mapped = category->add_flag("--mapped-name", switches.byMappedName, "KEY is a mapped name");
  CLI::Option* standard =
      category->add_flag("--standard-code", switches.byStandardCode, "KEY is a standard code")->excludes(mapped);
  category
      ->add_flag("--path", switches.byCodePath,
                 "KEY is a code path: the discipline's code, then each category's code (or id where it has "
                 "none) from the top down, joined by /")
      ->excludes(mapped)
      ->excludes(standard);
  AddKey(category, invocation, "KEY", "Object id of the category, or its mapped name, standard code or code path");

  // property --standard-code CODE | property --id ID
  CLI::App* property = AddQuery(app, invocation, "property", "A property, found by its standard code or its id",
                                "  pevo-catalog property --standard-code \"49-21 01\"\n"
                                "  pevo-catalog property --id 843dcb2a-8087-5a3a-b80f-4f1264755c00",
                                [&switches, &invocation]() {
                                  if (!switches.propertyByStandardCode && !switches.propertyById)
                                    throw CLI::ValidationError("property", "give --standard-code or --id");
                                  if (switches.propertyById)
                                    invocation.run = FindPropertyById(invocation.query.key, invocation.json);
                                  return QueryKind::PropertyByStandardCode;
                                });
  CLI::Option* propertyCode =
      property->add_flag("--standard-code", switches.propertyByStandardCode, "KEY is a standard code");
  property->add_flag("--id", switches.propertyById, "KEY is the property's object id")->excludes(propertyCode);
  AddKey(property, invocation, "KEY", "Standard code or object id of the property");

  // code --category GUID | code --property GUID [--value N]
  CLI::App* code = AddQuery(app, invocation, "code",
                            "The standard code of a category, of a property or of one numbered value of a property",
                            "  pevo-catalog code --category fa5b5644-9a81-5e8c-8630-d0c9857d397b\n"
                            "  pevo-catalog code --property 2d9c4600-427c-5f78-bdc2-639174d2d60e --value 2 --json",
                            [&switches, &invocation]() {
                              if (!switches.ofCategory && !switches.ofProperty)
                                throw CLI::ValidationError("code", "give --category or --property");
                              if (switches.valueNumber)
                                invocation.query.valueNumber = ParseValueNumber(*switches.valueNumber);
                              return switches.ofProperty ? QueryKind::CodeOfProperty : QueryKind::CodeOfCategory;
                            });
  CLI::Option* categoryFlag = code->add_flag("--category", switches.ofCategory, "GUID is a category's");
  CLI::Option* propertyFlag =
      code->add_flag("--property", switches.ofProperty, "GUID is a property's")->excludes(categoryFlag);
  code->add_option("--value", switches.valueNumber,
                   "number of the property's value (a 32-bit integer; -1, the default, asks for "
                   "the property's own code)")
      ->type_name("N")
      ->needs(propertyFlag);
  AddKey(code, invocation, "GUID", "Object id of the category or property");

  AddQuery(app, invocation, "units", "The unit table: unit text and number", "  pevo-catalog units --json",
           Always(QueryKind::Units));
}

void AddStoreCommands(CLI::App& app, Invocation& invocation) {
  CLI::App* build = AddCommand(app, "build",
                               "Builds a catalogue directory from a source document (record-level "
                               "or authoring); nothing is written when the source is refused",
                               "  pevo-catalog build catalog.json -o my-catalog\n"
                               "  pevo-catalog build - -o my-catalog < catalog.json");
  build->add_option("SOURCE", invocation.source, "JSON source document; - reads it from standard input")->required();
  build->add_option("-o,--output", invocation.directory, "catalogue directory to write (created if missing)")
      ->type_name("DIR")
      ->required();
  build->add_flag("--allow-empty", invocation.allowEmpty,
                  "replace a catalogue that holds records with a source that holds none");
  build->add_flag("--force", invocation.force,
                  "build a source whose sub-category lists the readers must repair (or that empties the "
                  "catalogue) as written, with warnings; what the files cannot hold stays refused");
  build->callback([&invocation]() { invocation.action = Action::Build; });

  CLI::App* dump = AddCommand(app, "dump", "Prints a catalogue directory as a record-level source document",
                              "  pevo-catalog dump my-catalog > catalog.json\n"
                              "  pevo-catalog dump my-catalog --authoring");
  dump->add_option("DIR", invocation.directory, "catalogue directory")->required();
  dump->add_flag("--authoring", invocation.authoring, "print an authoring document instead");
  dump->callback([&invocation]() { invocation.action = Action::Dump; });

  CLI::App* verify = AddCommand(app, "verify",
                                "Checks every file of a catalogue directory whole and prints each "
                                "problem; exit status 1 on any damage",
                                "  pevo-catalog verify my-catalog");
  verify->add_option("DIR", invocation.directory, "catalogue directory")->required();
  verify->callback([&invocation]() { invocation.action = Action::Verify; });
}

// The command word of the arguments: the first that is neither an option
// nor the directory of --catalog; none when an option comes first, which the
// parser then judges.
std::optional<std::string> CommandWord(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--catalog") {
      ++i;
    } else if (!argument.starts_with("--catalog=")) {
      if (argument.starts_with("-")) return std::nullopt;
      return argument;
    }
  }
  return std::nullopt;
}

// When the command word names no command: says so, with the command that was
// probably meant or else the list of them, and returns false.
bool CommandKnown(const CLI::App& app, int argc, const char* const* argv) {
  const auto word = CommandWord(argc, argv);
  if (!word) return true;
  std::vector<std::string> names;
  for (const CLI::App* command : app.get_subcommands({})) names.push_back(command->get_name());
  if (std::ranges::find(names, *word) != names.end()) return true;
  std::cerr << "pevo-catalog: unknown command \"" << *word << "\"; ";
  if (const auto meant = ClosestWord(*word, names)) {
    std::cerr << "did you mean \"" << *meant << "\"?\n";
  } else {
    std::cerr << "the commands are";
    for (std::size_t i = 0; i < names.size(); ++i) std::cerr << (i == 0 ? " " : ", ") << names[i];
    std::cerr << "\n";
  }
  std::cerr << "Run with --help for more information.\n";
  return false;
}

}  // namespace

std::variant<Invocation, int> ParseCommandLine(int argc, const char* const* argv) {
  Invocation invocation;
  QuerySwitches switches;
  CLI::App app{"Builds, checks and queries catalogues of disciplines, categories and properties.", "pevo-catalog"};
  app.require_subcommand(1, 1);
  app.fallthrough();
  // Options are --name on every platform; on Windows CLI11 would otherwise
  // take an argument such as a path beginning with / for an option.
  app.allow_windows_style_options(false);
  app.add_option("--catalog", invocation.catalog,
                 "catalogue directory for the queries (without it: PEVO_CATALOG_DIR, then the "
                 "default catalogue)")
      ->type_name("DIR");
  app.footer(
      "Exit status: 0 when the operation found its answer, 1 when it did not (or a build, dump or "
      "verify failed), 2 for a usage error or a missing catalogue, 4 for an unreadable or damaged one; "
      "lint, diff and search tell theirs in their help.\n"
      "Run pevo-catalog COMMAND --help for a command's options and an example.");
  AddQueries(app, invocation, switches);
  AddStoreCommands(app, invocation);
  AddToolCommands(app, invocation.run);
  app.set_version_flag("--version", std::string("pevo-catalog ") + PEVO_CATALOG_VERSION +
                                        ", catalogue format version " + std::to_string(qbase::kStoreFormatVersion));
  if (!CommandKnown(app, argc, argv)) return int{kExitUsage};
  try {
    app.parse(argc, argv);
    if (invocation.run) invocation.action = Action::Tool;
    if (invocation.catalog && invocation.catalog->empty())
      throw CLI::ValidationError("--catalog", "expected a directory, got an empty text");
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? int{kExitTrue} : int{kExitUsage};
  }
  return invocation;
}

}  // namespace pevo::catalog
