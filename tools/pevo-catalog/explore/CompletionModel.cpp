#include "tools/pevo-catalog/explore/CompletionModel.h"

#include <string_view>

#include <CLI/CLI.hpp>

namespace pevo::catalog {
namespace {

// Where the catalogue's own words complete a value: the command, and the
// long name of its option ("" for its positional argument; a flag's name
// for the positional argument when the flag is on the line).
struct CatalogWordsAt {
  std::string_view command;
  std::string_view option;
  CatalogWords words;
};
constexpr CatalogWordsAt kCatalogWordsAt[] = {
    {"discipline", "", CatalogWords::kDisciplineCodes},
    {"category", "path", CatalogWords::kCodePaths},
};

CatalogWords CatalogWordsFor(std::string_view command, std::string_view option) {
  for (const CatalogWordsAt& at : kCatalogWordsAt)
    if (at.command == command && at.option == option) return at.words;
  return CatalogWords::kNone;
}

// The words of a set check, from the option's type as the parser shows it
// ("TEXT:{category,property,value}"); none without such a check.
std::vector<std::string> ChoicesOf(const CLI::Option& option) {
  const std::string type = option.get_type_name();
  const std::size_t open = type.find(":{");
  const std::size_t close = open == std::string::npos ? open : type.find('}', open);
  std::vector<std::string> choices;
  if (close == std::string::npos) return choices;
  const std::string_view set(type.data() + open + 2, close - open - 2);
  for (std::size_t start = 0; start <= set.size();) {
    const std::size_t comma = std::min(set.find(',', start), set.size());
    if (comma > start) choices.emplace_back(set.substr(start, comma - start));
    start = comma + 1;
  }
  return choices;
}

CompletedOption OptionOf(const CLI::Option& option, std::string_view command) {
  CompletedOption completed;
  completed.shortNames = option.get_snames();
  completed.longNames = option.get_lnames();
  completed.description = option.get_description();
  completed.valued = option.get_expected_min() > 0;
  if (completed.valued) {
    completed.value.choices = ChoicesOf(option);
    if (!completed.longNames.empty()) completed.value.catalogWords = CatalogWordsFor(command, completed.longNames[0]);
  }
  return completed;
}

// The options of a command.
std::vector<CompletedOption> OptionsOf(const CLI::App& app, std::string_view command) {
  std::vector<CompletedOption> options;
  for (const CLI::Option* option : app.get_options())
    if (!option->get_positional()) options.push_back(OptionOf(*option, command));
  return options;
}

// What a command's positional arguments take: by the flags on the line,
// else by their own check or the catalogue's words for them.
void ReadPositional(const CLI::App& app, CompletedCommand& command) {
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_positional() && command.positional.Files()) {
      command.positional.choices = ChoicesOf(*option);
      command.positional.catalogWords = CatalogWordsFor(command.name, "");
    }
  }
  for (const CompletedOption& option : command.options) {
    if (option.valued || option.longNames.empty()) continue;
    const CatalogWords words = CatalogWordsFor(command.name, option.longNames[0]);
    if (words != CatalogWords::kNone) command.positionalAfterFlags.push_back({option.Spellings(), words});
  }
}

}  // namespace

std::string ListKindOf(CatalogWords words) {
  switch (words) {
    case CatalogWords::kNone: break;
    case CatalogWords::kDisciplineCodes: return "codes";
    case CatalogWords::kCodePaths: return "paths";
  }
  return {};
}

std::vector<std::string> CompletedOption::Spellings() const {
  std::vector<std::string> spellings;
  for (const std::string& name : shortNames) spellings.push_back("-" + name);
  for (const std::string& name : longNames) spellings.push_back("--" + name);
  return spellings;
}

CompletionModel ReadCompletionModel(const CLI::App& app) {
  CompletionModel model;
  model.program = app.get_name();
  model.globalOptions = OptionsOf(app, "");
  for (const CLI::App* command : app.get_subcommands({})) {
    CompletedCommand completed;
    completed.name = command->get_name();
    completed.description = command->get_description();
    completed.options = OptionsOf(*command, completed.name);
    ReadPositional(*command, completed);
    model.commands.push_back(std::move(completed));
  }
  return model;
}

}  // namespace pevo::catalog
