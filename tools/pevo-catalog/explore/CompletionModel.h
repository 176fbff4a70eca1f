#pragma once
// What the shell completion scripts complete, read from the parser itself
// (its commands, their options, the values an option accepts), so that the
// bash, zsh and fish scripts are written from one definition and never fall
// behind the tool.

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace pevo::catalog {

// Words that only the catalogue knows, listed by `completion --list KIND`
// when the shell completes them.
enum class CatalogWords { kNone, kDisciplineCodes, kCodePaths };

// The KIND that `completion --list` takes for the words ("codes",
// "paths"); "" for kNone.
std::string ListKindOf(CatalogWords words);

// What a value of an option, or a command's positional argument, is
// completed with: one of a fixed set of words, the catalogue's words, or
// (neither) file names.
struct CompletedValue {
  std::vector<std::string> choices;
  CatalogWords catalogWords = CatalogWords::kNone;
  bool Files() const { return choices.empty() && catalogWords == CatalogWords::kNone; }
};

struct CompletedOption {
  std::vector<std::string> shortNames;  // without the dash: "o"
  std::vector<std::string> longNames;   // without the dashes: "output"
  std::string description;
  bool valued = false;     // takes a value
  CompletedValue value;    // when valued
  // Every name as typed: "-o", "--output".
  std::vector<std::string> Spellings() const;
};

// A flag that, when it is on the line, makes the command's positional
// arguments the catalogue's words (`category --path PATH`).
struct WordsAfterFlag {
  std::vector<std::string> spellings;  // "--path"
  CatalogWords words = CatalogWords::kNone;
};

struct CompletedCommand {
  std::string name;
  std::string description;
  std::vector<CompletedOption> options;
  CompletedValue positional;  // what its arguments are
  std::vector<WordsAfterFlag> positionalAfterFlags;
  // Whether its positional arguments are file names whatever the line holds.
  bool FilesOnly() const { return positional.Files() && positionalAfterFlags.empty(); }
};

struct CompletionModel {
  std::string program;
  std::vector<CompletedOption> globalOptions;
  std::vector<CompletedCommand> commands;
};

// Reads the model off a complete parser. An option whose check accepts a
// set of words (CLI::IsMember) is completed with them; the discipline of
// `discipline CODE` and the path of `category --path` with the
// catalogue's discipline codes and code paths (the latter as the argument of
// `category` when --path is on the line).
CompletionModel ReadCompletionModel(const CLI::App& app);

}  // namespace pevo::catalog
