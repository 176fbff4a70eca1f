/*
 * Builds the command-line form of each query and turns the parsed switches into a request. Each
 * Add function makes one shared QueryOptions, binds the flags and the key to its fields, and gives
 * AddQuery a function that is called once the command is parsed. That function completes the
 * request and returns the ToolRun, which is stored in `run` to be called with the context, so
 * parsing itself reads no catalogue. The runs go through RunQueryCommand, except `category --path`
 * and `property --id`, which go to the finders.
 */
#include "tools/pevo-catalog/query/QueryCommands.h"

#include <charconv>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <CLI/CLI.hpp>

#include "tools/pevo-catalog/query/CatalogFinders.h"
#include "tools/pevo-catalog/query/QueryCommand.h"

namespace pevo::catalog {
namespace {

// Without --, CLI11 takes a word beginning with - for an option and not for the key.
constexpr const char* kKeyNote = "A key that begins with - is given after --.";

// What a query command's line gives: the request, --json, and the switches
// that tell which form of the command was given.
struct QueryOptions {
  // The key option writes into request.key whatever the form; where switches decide the kind, it
  // is set only after parsing.
  QueryRequest request;
  bool json = false;
  bool byMappedName = false;
  bool byStandardCode = false;
  bool byCodePath = false;  // category --path, answered by a finder
  bool byId = false;        // property --id, answered by a finder
  bool ofCategory = false;
  bool ofProperty = false;
  // Held as text so that ParseValueNumber alone decides what counts as a number. While it is
  // unset, request.valueNumber keeps its default of -1.
  std::optional<std::string> valueNumber;  // code --value, as given
};

// A value number in plain decimal (CLI11 would read "010" as octal 8).
int ParseValueNumber(const std::string& text) {
  int number = 0;
  const char* end = text.data() + text.size();
  // from_chars reads base 10 here and skips neither blanks nor a plus sign, so "010" gives 10 and
  // "+2" is refused. It stops at the first character that does not belong to the number: "2x"
  // stops at the x, short of `end`, and is refused below. "2147483648" comes back as an
  // out-of-range error, not as a clipped number.
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end)
    throw CLI::ValidationError("--value",
                               "expected a decimal integer from -2147483648 to 2147483647, got \"" + text + "\"");
  return number;
}

// The query operation of the request, run when the command is given.
ToolRun Query(const std::shared_ptr<QueryOptions>& options) {
  // The lambda shares ownership of the options, so they outlive the Add function that made them.
  // The request is read when the run is called, by which time the command's callback has completed
  // it.
  return [options](const ToolRunContext& context) { return RunQueryCommand(options->request, options->json, context); };
}

// A query command with its --json switch. Once the command is parsed,
// `chosen` completes the request from its switches (throwing
// CLI::ValidationError for a form that is not one) and gives what runs.
CLI::App* AddQuery(CLI::App& app, ToolRun& run, const std::shared_ptr<QueryOptions>& options, const std::string& name,
                   const std::string& description, const std::string& examples, std::function<ToolRun()> chosen) {
  CLI::App* command = AddCommand(app, name, description, examples);
  // CLI11 keeps a reference to the bool and writes it during parsing, so the options must live as
  // long as the command. The copy of the shared pointer inside `chosen`, which the callback below
  // stores, sees to that.
  command->add_flag("--json", options->json, "print one JSON object {\"result\": ..., KEY: ...}");
  // `run` is held by reference, so the caller's variable must still exist when `app` is parsed.
  // When `chosen` throws, `run` keeps its former value and the error leaves the parse like any
  // other CLI11 error.
  command->callback([&run, chosen = std::move(chosen)]() { run = chosen(); });
  return command;
}

// A query command of one form only.
CLI::App* AddPlainQuery(CLI::App& app, ToolRun& run, const std::shared_ptr<QueryOptions>& options, QueryKind kind,
                        const std::string& name, const std::string& description, const std::string& examples) {
  // No switch changes the kind of such a command, so it can be set before parsing.
  options->request.kind = kind;
  return AddQuery(app, run, options, name, description, examples, [options]() { return Query(options); });
}

// The one positional key of a query command.
void AddKey(CLI::App* command, QueryOptions& options, const std::string& name, const std::string& description) {
  command->add_option(name, options.request.key, description + ". " + kKeyNote)->required();
}

}  // namespace

void AddDisciplinesCommand(CLI::App& app, ToolRun& run) {
  AddPlainQuery(app, run, std::make_shared<QueryOptions>(), QueryKind::Disciplines, "disciplines",
                "Every discipline with its category tree",
                "  pevo-catalog disciplines\n  pevo-catalog --catalog my-catalog disciplines --json");
}

void AddDisciplineCommand(CLI::App& app, ToolRun& run) {
  // Two users need the same object: the command's callback keeps a shared copy, and AddKey binds
  // the positional key to a field in it.
  auto options = std::make_shared<QueryOptions>();
  AddKey(AddPlainQuery(app, run, options, QueryKind::Discipline, "discipline",
                       "One discipline, found by its code, with its category tree", "  pevo-catalog discipline HVAC"),
         *options, "CODE", "Code of the discipline");
}

void AddCategoryCommand(CLI::App& app, ToolRun& run) {
  auto options = std::make_shared<QueryOptions>();
  CLI::App* category = AddQuery(app, run, options, "category",
                                "A category with its sub-categories and properties, found by its id, its mapped name, "
                                "its standard code or its code path",
                                "  pevo-catalog category fa5b5644-9a81-5e8c-8630-d0c9857d397b\n"
                                "  pevo-catalog category --mapped-name HVAC.AIR.DUCT\n"
                                "  pevo-catalog category --standard-code \"23-30 10 11\" --json\n"
                                "  pevo-catalog category --path HVAC/AIR/DUCT",
                                [options]() -> ToolRun {
                                  // A code path has no QueryKind, so this form leaves request.kind
                                  // alone and hands the finder only the key and the JSON switch.
                                  if (options->byCodePath) {
                                    return [options](const ToolRunContext& context) {
                                      return FindCategoryByPath(options->request.key, options->json, context);
                                    };
                                  }
                                  // The two flags exclude each other, so the order of these tests
                                  // decides nothing. With neither given, the key is an object id:
                                  // a bare KEY gives Category, while --mapped-name KEY gives
                                  // CategoryByMappedName.
                                  options->request.kind = options->byMappedName     ? QueryKind::CategoryByMappedName
                                                          : options->byStandardCode ? QueryKind::CategoryByStandardCode
                                                                                    : QueryKind::Category;
                                  return Query(options);
                                });
  CLI::Option* mapped = category->add_flag("--mapped-name", options->byMappedName, "KEY is a mapped name");
  CLI::Option* standard =
      category->add_flag("--standard-code", options->byStandardCode, "KEY is a standard code")->excludes(mapped);
  // CLI11 applies an exclusion in both directions, so it is enough that each flag names those
  // added before it. A further form needs the same, or two forms could be given at once and the
  // function above would silently pick one.
  category
      ->add_flag("--path", options->byCodePath,
                 "KEY is a code path: the discipline's code, then each category's code (or id where it has "
                 "none) from the top down, joined by /")
      ->excludes(mapped)
      ->excludes(standard);
  AddKey(category, *options, "KEY", "Object id of the category, or its mapped name, standard code or code path");
}

void AddPropertyCommand(CLI::App& app, ToolRun& run) {
  auto options = std::make_shared<QueryOptions>();
  // This is the only query kind the command has; the --id form goes to a finder that is not given
  // it.
  options->request.kind = QueryKind::PropertyByStandardCode;
  CLI::App* property = AddQuery(app, run, options, "property", "A property, found by its standard code or its id",
                                "  pevo-catalog property --standard-code \"49-21 01\"\n"
                                "  pevo-catalog property --id 843dcb2a-8087-5a3a-b80f-4f1264755c00",
                                [options]() -> ToolRun {
                                  // Unlike `category`, this command gives a bare key no default
                                  // meaning. Since the two flags also exclude each other, exactly
                                  // one of them is set past this check.
                                  if (!options->byStandardCode && !options->byId)
                                    throw CLI::ValidationError("property", "give --standard-code or --id");
                                  if (!options->byId) return Query(options);
                                  return [options](const ToolRunContext& context) {
                                    return FindPropertyById(options->request.key, options->json, context);
                                  };
                                });
  CLI::Option* byCode = property->add_flag("--standard-code", options->byStandardCode, "KEY is a standard code");
  property->add_flag("--id", options->byId, "KEY is the property's object id")->excludes(byCode);
  AddKey(property, *options, "KEY", "Standard code or object id of the property");
}

void AddCodeCommand(CLI::App& app, ToolRun& run) {
  auto options = std::make_shared<QueryOptions>();
  CLI::App* code = AddQuery(app, run, options, "code",
                            "The standard code of a category, of a property or of one numbered value of a property",
                            "  pevo-catalog code --category fa5b5644-9a81-5e8c-8630-d0c9857d397b\n"
                            "  pevo-catalog code --property 2d9c4600-427c-5f78-bdc2-639174d2d60e --value 2 --json",
                            [options]() {
                              // CLI11 has only ruled out both flags together; having neither is
                              // caught here.
                              if (!options->ofCategory && !options->ofProperty)
                                throw CLI::ValidationError("code", "give --category or --property");
                              // --value 2 puts 2 into the request; text that is no decimal integer
                              // throws here, before `run` is assigned.
                              if (options->valueNumber)
                                options->request.valueNumber = ParseValueNumber(*options->valueNumber);
                              // Exactly one of the two flags is set at this point, so testing one
                              // is enough.
                              options->request.kind =
                                  options->ofProperty ? QueryKind::CodeOfProperty : QueryKind::CodeOfCategory;
                              return Query(options);
                            });
  CLI::Option* categoryFlag = code->add_flag("--category", options->ofCategory, "GUID is a category's");
  CLI::Option* propertyFlag =
      code->add_flag("--property", options->ofProperty, "GUID is a property's")->excludes(categoryFlag);
  // needs() refuses --value without --property, so the request for a category's code keeps the
  // default number.
  code->add_option("--value", options->valueNumber,
                   "number of the property's value (a 32-bit integer; -1, the default, asks for "
                   "the property's own code)")
      ->type_name("N")
      ->needs(propertyFlag);
  AddKey(code, *options, "GUID", "Object id of the category or property");
}

void AddUnitsCommand(CLI::App& app, ToolRun& run) {
  AddPlainQuery(app, run, std::make_shared<QueryOptions>(), QueryKind::Units, "units",
                "The unit table: unit text and number", "  pevo-catalog units --json");
}

}  // namespace pevo::catalog
