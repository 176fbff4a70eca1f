// completion bash: a bash completion script generated from the parser's own
// commands and options, so that it never falls behind them.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/explore/ExploreCommands.h"

namespace pevo::catalog {
namespace {

// The names of the options of a command ("--json -o --output ..."), and
// those of them that take a value.
struct OptionWords {
  std::string all;
  std::string valued;
};

OptionWords WordsOf(const CLI::App& command) {
  OptionWords words;
  const auto add = [](std::string& list, const std::string& word) { list += (list.empty() ? "" : " ") + word; };
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_positional()) continue;
    std::vector<std::string> names;
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : names) {
      add(words.all, name);
      if (option->get_expected_min() > 0) add(words.valued, name);
    }
  }
  return words;
}

// Bash's case pattern for the words: "a|b|c", or a pattern that matches
// no word when there are none.
std::string CasePattern(const std::string& words) {
  if (words.empty()) return "''";
  std::string pattern = words;
  for (char& c : pattern)
    if (c == ' ') c = '|';
  return pattern;
}

std::string BashScript(const CLI::App& app) {
  const OptionWords global = WordsOf(app);
  std::string commands;
  for (const CLI::App* command : app.get_subcommands({}))
    commands += (commands.empty() ? "" : " ") + command->get_name();
  std::ostringstream script;
  script << "# bash completion for " << app.get_name() << ", written by `" << app.get_name() << " completion bash`.\n"
         << "_pevo_catalog() {\n"
         << "  local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
         << "  local command=\"\" i\n"
         << "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         << "    case \"${COMP_WORDS[i]}\" in\n"
         << "      " << CasePattern(global.valued) << ") ((i++)) ;;\n"
         << "      -*) ;;\n"
         << "      *) command=\"${COMP_WORDS[i]}\"; break ;;\n"
         << "    esac\n"
         << "  done\n"
         << "  local options=\"" << global.all << "\" valued=\"" << global.valued << "\"\n"
         << "  case \"$command\" in\n";
  for (const CLI::App* command : app.get_subcommands({})) {
    const OptionWords words = WordsOf(*command);
    script << "    " << command->get_name() << ") options=\"" << words.all << "\" valued=\"" << words.valued
           << " $valued\" ;;\n";
  }
  script << "  esac\n"
         << "  local word\n"
         << "  for word in $valued; do\n"
         << "    if [[ \"$prev\" == \"$word\" ]]; then\n"
         << "      COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         << "      return\n"
         << "    fi\n"
         << "  done\n"
         << "  if [[ -z \"$command\" && \"$cur\" != -* ]]; then\n"
         << "    COMPREPLY=($(compgen -W \"" << commands << "\" -- \"$cur\"))\n"
         << "  elif [[ \"$cur\" == -* ]]; then\n"
         << "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
         << "  else\n"
         << "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         << "  fi\n"
         << "}\n"
         << "complete -o filenames -F _pevo_catalog " << app.get_name() << "\n";
  return script.str();
}

}  // namespace

void AddCompletionCommand(CLI::App& app, ToolRun& run) {
  CLI::App* command =
      AddCommand(app, "completion", "Prints a shell completion script for the tool's commands and options",
                 "  pevo-catalog completion bash");
  auto shell = std::make_shared<std::string>();
  command->add_option("SHELL", *shell, "the shell: bash")->required()->check(CLI::IsMember({"bash"}));
  // Written while the parser, complete by then, is there to walk; bash is
  // the only shell offered.
  const CLI::App* parser = &app;
  command->callback([parser, shell, &run]() {
    run = [script = BashScript(*parser)](const ToolRunContext& context) {
      context.out << script;
      return int{kExitTrue};
    };
  });
}

}  // namespace pevo::catalog
