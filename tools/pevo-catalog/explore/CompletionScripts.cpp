/*
 * Writes a completion model out as program text for three shells; nothing of that text runs here.
 * The bash and zsh scripts share one plan: find the command on the line, pick its option lists,
 * then complete an option's value, a command or option name, or a positional, in that order.
 * ValueBranches supplies both with the same case patterns. Fish takes separate `complete` lines
 * with conditions instead, so its writer walks the model once more and needs no control flow.
 * Option spellings and command names go into several places without quotes, so they must be plain
 * words with no spaces or shell characters.
 */
#include "tools/pevo-catalog/explore/CompletionScripts.h"

#include <sstream>
#include <vector>

namespace pevo::catalog {
namespace {

// The separator goes in front of a word once the text has content, so there is none at either end:
// {"a", "b"} with "|" gives "a|b", and no words give an empty text.
std::string Joined(const std::vector<std::string>& words, const std::string& separator = " ") {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : separator) + word;
  return text;
}

// A text in single quotes for bash and zsh.
std::string ShellQuoted(const std::string& text) {
  // Nothing can be escaped inside single quotes, so a quote in the text closes the string, adds \'
  // and opens the string again: it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A text in single quotes for fish, which escapes \ and ' inside them.
std::string FishQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    // The backslash needs its own escape, or one that stands before a quote would swallow that
    // quote's escape: it's becomes 'it\'s'.
    if (c == '\\' || c == '\'') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

// Every spelling of the options, and of those that take a value.
std::vector<std::string> Spellings(const std::vector<CompletedOption>& options, bool valuedOnly) {
  std::vector<std::string> spellings;
  for (const CompletedOption& option : options) {
    // With valuedOnly the result tells which words take the next word as their value; without it,
    // which words can be offered as options.
    if (valuedOnly && !option.valued) continue;
    for (const std::string& spelling : option.Spellings()) spellings.push_back(spelling);
  }
  return spellings;
}

// A case pattern that matches any of the words, or none when there are
// none ("''" matches only an empty word, which no option is).
std::string Alternatives(const std::vector<std::string>& words) { return words.empty() ? "''" : Joined(words, "|"); }

// A value that is not file names, as one case branch of bash or zsh: the
// pattern for "COMMAND PREVIOUS-WORD" and what completes it.
struct ValueBranch {
  // Already quoted for the shell, so it is written into the script as it stands.
  std::string pattern;
  CompletedValue value;
};

// A global option gives *' --x' and an option of info gives 'info'' --x', which the shell joins to
// one word. Both are matched against "$command $prev"; with no command typed that text is " --x",
// which the star still matches. The global branches come first and a case takes the first match,
// so a global option wins over a command's option of the same spelling.
std::vector<ValueBranch> ValueBranches(const CompletionModel& model) {
  std::vector<ValueBranch> branches;
  const auto add = [&](const std::string& command, const CompletedOption& option) {
    // Options that take file names get no branch: they fall through to the later test against the
    // list of valued options, which completes files.
    if (!option.valued || option.value.Files()) return;
    for (const std::string& spelling : option.Spellings())
      branches.push_back({(command.empty() ? "*" : ShellQuoted(command)) + ShellQuoted(" " + spelling), option.value});
  };
  for (const CompletedOption& option : model.globalOptions) add("", option);
  for (const CompletedCommand& command : model.commands)
    for (const CompletedOption& option : command.options) add(command.name, option);
  return branches;
}

// How bash or zsh completes a value that is not file names.
std::string BashValue(const CompletedValue& value) {
  // Catalogue words are asked for when the user completes, so they follow the catalogue on the
  // line, while choices are fixed in the script. compgen -W splits its text at white space, so
  // each choice must be a single word.
  if (value.catalogWords != CatalogWords::kNone) return "_pevo_catalog_list " + ListKindOf(value.catalogWords);
  return "COMPREPLY=($(compgen -W " + ShellQuoted(Joined(value.choices)) + " -- \"$cur\"))";
}
std::string ZshValue(const CompletedValue& value) {
  if (value.catalogWords != CatalogWords::kNone) return "_pevo_catalog_list " + ListKindOf(value.catalogWords);
  // compadd takes each candidate as an argument of its own, so each choice is quoted by itself,
  // where bash gets one quoted list.
  std::vector<std::string> quoted;
  for (const std::string& choice : value.choices) quoted.push_back(ShellQuoted(choice));
  return "compadd -- " + Joined(quoted);
}

}  // namespace

std::string BashCompletionScript(const CompletionModel& model) {
  // Needed twice in the script: to step over option values while looking for the command, and as
  // the starting value of $valued.
  const std::vector<std::string> globalValued = Spellings(model.globalOptions, true);
  std::vector<std::string> commands;
  for (const CompletedCommand& command : model.commands) commands.push_back(command.name);
  std::ostringstream s;
  // _pevo_catalog_list reads $cur from its caller, which works because bash locals are visible in
  // called functions. It runs the program as typed in COMP_WORDS[0]; an empty catalog array adds
  // no argument, and splitting at line breaks alone keeps a word with spaces whole. The loop in
  // _pevo_catalog skips the word after a valued global option, or that value would pass for the
  // command: in `--catalog DIR info`, i goes from 1 to 3 and finds info.
  s << "# bash completion for " << model.program << ", written by `" << model.program << " completion bash`.\n"
    << "# The catalogue's words (discipline codes, code paths) of the --catalog on the line.\n"
    << "_pevo_catalog_list() {\n"
    << "  local catalog=() i\n"
    << "  for ((i = 1; i + 1 < COMP_CWORD; i++)); do\n"
    << "    [[ \"${COMP_WORDS[i]}\" == --catalog ]] && catalog=(--catalog \"${COMP_WORDS[i+1]}\")\n"
    << "  done\n"
    << "  local IFS=$'\\n'\n"
    << "  COMPREPLY=($(compgen -W \"$(\"${COMP_WORDS[0]}\" \"${catalog[@]}\" completion --list \"$1\" 2>/dev/null)\" "
       "-- \"$cur\"))\n"
    << "}\n"
    << "_pevo_catalog() {\n"
    << "  local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
    << "  local command=\"\" i\n"
    << "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
    << "    case \"${COMP_WORDS[i]}\" in\n"
    << "      " << Alternatives(globalValued) << ") ((i++)) ;;\n"
    << "      -*) ;;\n"
    << "      *) command=\"${COMP_WORDS[i]}\"; break ;;\n"
    << "    esac\n"
    << "  done\n"
    << "  local options=" << ShellQuoted(Joined(Spellings(model.globalOptions, false)))
    << " valued=" << ShellQuoted(Joined(globalValued)) << "\n"
    << "  case \"$command\" in\n";
  // A command's options replace the global ones as candidates, but its valued options are added to
  // $valued, so a global option typed after the command still gets its value completed. The double
  // quotes let $valued expand.
  for (const CompletedCommand& command : model.commands)
    s << "    " << ShellQuoted(command.name) << ") options=" << ShellQuoted(Joined(Spellings(command.options, false)))
      << " valued=\"" << Joined(Spellings(command.options, true)) << " $valued\" ;;\n";
  // The word before the cursor is looked at first, because after a valued option the current word
  // is a value, whatever it looks like.
  s << "  esac\n"
    << "  case \"$command $prev\" in\n";
  // The return keeps the later steps from overwriting COMPREPLY.
  for (const ValueBranch& branch : ValueBranches(model))
    s << "    " << branch.pattern << ") " << BashValue(branch.value) << "; return ;;\n";
  // A valued option that matched no branch above takes file names. After that, a word without a
  // dash completes as a command while none has been typed, a word with a dash as an option, and
  // the rest as the command's positional.
  s << "  esac\n"
    << "  local word\n"
    << "  for word in $valued; do\n"
    << "    if [[ \"$prev\" == \"$word\" ]]; then\n"
    << "      COMPREPLY=($(compgen -f -- \"$cur\"))\n"
    << "      return\n"
    << "    fi\n"
    << "  done\n"
    << "  if [[ -z \"$command\" && \"$cur\" != -* ]]; then\n"
    << "    COMPREPLY=($(compgen -W " << ShellQuoted(Joined(commands)) << " -- \"$cur\"))\n"
    << "  elif [[ \"$cur\" == -* ]]; then\n"
    << "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
    << "  else\n"
    << "    case \"$command\" in\n";
  for (const CompletedCommand& command : model.commands) {
    // Such commands are served by the closing *) branch, which completes files.
    if (command.FilesOnly()) continue;
    s << "      " << ShellQuoted(command.name) << ")";
    for (const WordsAfterFlag& flag : command.positionalAfterFlags) {
      // The words between the program and the cursor are joined with spaces and padded with one at
      // each end, so a spelling matches only as a whole word: --list is found in " completion
      // --list " but not in " --listing ". The spellings of one flag are alternatives.
      std::string seen;
      for (const std::string& spelling : flag.spellings)
        seen += std::string(seen.empty() ? "" : " || ") + "\" ${COMP_WORDS[*]:1:COMP_CWORD-1} \" == *\" " + spelling +
                " \"*";
      s << " if [[ " << seen << " ]]; then _pevo_catalog_list " << ListKindOf(flag.words) << "; el";
    }
    s << (command.positionalAfterFlags.empty() ? " " : "se ");
    s << (command.positional.Files() ? std::string("COMPREPLY=($(compgen -f -- \"$cur\"))") : BashValue(command.positional));
    if (!command.positionalAfterFlags.empty()) s << "; fi";
    s << " ;;\n";
  }
  s << "      *) COMPREPLY=($(compgen -f -- \"$cur\")) ;;\n"
    << "    esac\n"
    << "  fi\n"
    << "}\n"
    << "complete -o filenames -F _pevo_catalog " << model.program << "\n";
  return s.str();
}

std::string ZshCompletionScript(const CompletionModel& model) {
  // The same two uses as in the bash script, here as a case pattern and as array elements.
  const std::vector<std::string> globalValued = Spellings(model.globalOptions, true);
  std::ostringstream s;
  // compinit reads the #compdef tag from the first line of the file, so nothing may be written
  // before it. Arrays in zsh count from 1 and words[1] is the program, hence the loops start at 2
  // where those of bash start at 1. The (f) flag splits the tool's output at line breaks, one
  // candidate per line.
  s << "#compdef " << model.program << "\n"
    << "# zsh completion for " << model.program << ", written by `" << model.program << " completion zsh`.\n"
    << "# The catalogue's words (discipline codes, code paths) of the --catalog on the line.\n"
    << "_pevo_catalog_list() {\n"
    << "  local -a catalog found\n"
    << "  local i\n"
    << "  for ((i = 2; i + 1 < CURRENT; i++)); do\n"
    << "    [[ ${words[i]} == --catalog ]] && catalog=(--catalog ${words[i+1]})\n"
    << "  done\n"
    << "  found=(${(f)\"$(${words[1]} $catalog completion --list $1 2>/dev/null)\"})\n"
    << "  compadd -a found\n"
    << "}\n"
    << "_pevo_catalog() {\n"
    << "  local cur=${words[CURRENT]} prev=${words[CURRENT-1]} command=\"\" i\n"
    << "  local -a commands options valued\n"
    << "  commands=(\n";
  // _describe splits an entry at its first bare colon into name and description, so colons in the
  // description are escaped: "a: b" for info gives 'info:a\: b'.
  for (const CompletedCommand& command : model.commands) {
    std::string entry = command.name + ":";
    for (const char c : command.description) entry += c == ':' ? std::string("\\:") : std::string(1, c);
    s << "    " << ShellQuoted(entry) << "\n";
  }
  // The same search for the command as in bash: a valued global option takes its value along,
  // other words with a dash are passed over, and the first word left is the command.
  s << "  )\n"
    << "  for ((i = 2; i < CURRENT; i++)); do\n"
    << "    case ${words[i]} in\n"
    << "      (" << Alternatives(globalValued) << ") ((i++)) ;;\n"
    << "      (-*) ;;\n"
    << "      (*) command=${words[i]}; break ;;\n"
    << "    esac\n"
    << "  done\n"
    << "  options=(" << Joined(Spellings(model.globalOptions, false)) << ") valued=(" << Joined(globalValued) << ")\n"
    << "  case $command in\n";
  // $valued on the right still holds the global options when the new array is built, so they stay
  // in it after the command's own.
  for (const CompletedCommand& command : model.commands)
    s << "    (" << ShellQuoted(command.name) << ") options=(" << Joined(Spellings(command.options, false))
      << ") valued=(" << Joined(Spellings(command.options, true)) << " $valued) ;;\n";
  s << "  esac\n"
    << "  case \"$command $prev\" in\n";
  for (const ValueBranch& branch : ValueBranches(model))
    s << "    (" << branch.pattern << ") " << ZshValue(branch.value) << "; return ;;\n";
  // The subscript (Ie) looks for an element exactly equal to $prev and gives 0 when there is none,
  // so the index itself serves as the test.
  s << "  esac\n"
    << "  if (( ${valued[(Ie)$prev]} )); then\n"
    << "    _files\n"
    << "  elif [[ -z $command && $cur != -* ]]; then\n"
    << "    _describe command commands\n"
    << "  elif [[ $cur == -* ]]; then\n"
    << "    compadd -a options\n"
    << "  else\n"
    << "    case $command in\n";
  for (const CompletedCommand& command : model.commands) {
    if (command.FilesOnly()) continue;
    s << "      (" << ShellQuoted(command.name) << ")";
    if (command.positionalAfterFlags.empty()) s << " ";
    for (const WordsAfterFlag& flag : command.positionalAfterFlags) {
      std::string seen;
      // Unlike the bash test, this one searches the whole line, so a flag after the cursor counts
      // too.
      for (const std::string& spelling : flag.spellings)
        seen += std::string(seen.empty() ? "" : " || ") + "${words[(Ie)" + spelling + "]} > 0";
      s << " if (( " << seen << " )); then _pevo_catalog_list " << ListKindOf(flag.words) << "; el";
    }
    if (!command.positionalAfterFlags.empty()) s << "se ";
    s << (command.positional.Files() ? std::string("_files") : ZshValue(command.positional));
    if (!command.positionalAfterFlags.empty()) s << "; fi";
    s << " ;;\n";
  }
  // Found through fpath, the file runs as the body of a function named after it, so the first call
  // must go on to complete. When it is sourced, no such function is on the stack and the completer
  // is registered instead.
  s << "      (*) _files ;;\n"
    << "    esac\n"
    << "  fi\n"
    << "}\n"
    << "if [[ ${funcstack[1]} == _" << model.program << " ]]; then\n"
    << "  _pevo_catalog \"$@\"\n"
    << "else\n"
    << "  compdef _pevo_catalog " << model.program << "\n"
    << "fi\n";
  return s.str();
}

namespace {

// One `complete` line of fish for an option, under a condition.
std::string FishOption(const std::string& program, const std::string& condition, const CompletedOption& option) {
  // A long name "json" with no condition gives `complete -c PROGRAM -l json`. The names come
  // without dashes, as -s and -l expect, and an empty condition leaves the option on offer
  // everywhere.
  std::string line = "complete -c " + program;
  if (!condition.empty()) line += " -n " + FishQuoted(condition);
  for (const std::string& name : option.shortNames) line += " -s " + name;
  for (const std::string& name : option.longNames) line += " -l " + name;
  // -x demands a value and shuts out file names, which suits fixed words; -r demands a value and
  // leaves fish's file names in place. The parentheses in the -a text are a command substitution
  // that fish runs when it completes, not when it loads the script.
  if (option.valued) {
    if (option.value.catalogWords != CatalogWords::kNone)
      line += " -x -a " + FishQuoted("(__pevo_catalog_list " + ListKindOf(option.value.catalogWords) + ")");
    else if (!option.value.choices.empty())
      line += " -x -a " + FishQuoted(Joined(option.value.choices));
    else
      line += " -r";
  }
  if (!option.description.empty()) line += " -d " + FishQuoted(option.description);
  return line + "\n";
}

}  // namespace

std::string FishCompletionScript(const CompletionModel& model) {
  std::vector<std::string> commands;
  for (const CompletedCommand& command : model.commands) commands.push_back(command.name);
  const std::string p = model.program;
  std::ostringstream s;
  // commandline -opc gives the finished words before the cursor, the program first. If --catalog
  // stands there more than once, the last one counts, since each find sets the list anew; an empty
  // list expands to no argument.
  s << "# fish completion for " << p << ", written by `" << p << " completion fish`.\n"
    << "# The catalogue's words (discipline codes, code paths) of the --catalog on the line.\n"
    << "function __pevo_catalog_list\n"
    << "    set -l words (commandline -opc)\n"
    << "    set -l catalog\n"
    << "    for i in (seq 2 (math (count $words) - 1))\n"
    << "        if test \"$words[$i]\" = --catalog\n"
    << "            set catalog --catalog $words[(math $i + 1)]\n"
    << "        end\n"
    << "    end\n"
    << "    $words[1] $catalog completion --list $argv[1] 2>/dev/null\n"
    << "end\n";
  // Holds until one of the commands is on the line, so that command names are not offered again
  // after it.
  const std::string noCommand = "not __fish_seen_subcommand_from " + Joined(commands);
  for (const CompletedCommand& command : model.commands)
    s << "complete -c " << p << " -n " << FishQuoted(noCommand) << " -f -a " << command.name << " -d "
      << FishQuoted(command.description) << "\n";
  // Without a condition the global options are offered after a command too.
  for (const CompletedOption& option : model.globalOptions) s << FishOption(p, "", option);
  for (const CompletedCommand& command : model.commands) {
    const std::string in = "__fish_seen_subcommand_from " + command.name;
    for (const CompletedOption& option : command.options) s << FishOption(p, in, option);
    for (const WordsAfterFlag& flag : command.positionalAfterFlags) {
      // __fish_contains_opt takes long names bare and short ones after -s, so --codes becomes
      // "codes" and -c becomes "-s c".
      std::string seen;
      for (const std::string& spelling : flag.spellings)
        seen += std::string(seen.empty() ? "" : " ") + (spelling.starts_with("--") ? spelling.substr(2)
                                                                                    : "-s " + spelling.substr(1));
      s << "complete -c " << p << " -n " << FishQuoted(in + "; and __fish_contains_opt " + seen) << " -f -a "
        << FishQuoted("(__pevo_catalog_list " + ListKindOf(flag.words) + ")") << "\n";
    }
    // A positional with neither catalogue words nor choices gets no line, which leaves fish to its
    // default of file names.
    if (command.positional.catalogWords != CatalogWords::kNone)
      s << "complete -c " << p << " -n " << FishQuoted(in) << " -f -a "
        << FishQuoted("(__pevo_catalog_list " + ListKindOf(command.positional.catalogWords) + ")") << "\n";
    else if (!command.positional.choices.empty())
      s << "complete -c " << p << " -n " << FishQuoted(in) << " -f -a "
        << FishQuoted(Joined(command.positional.choices)) << "\n";
  }
  return s.str();
}

}  // namespace pevo::catalog
