#pragma once
// The shell completion scripts, each written from the one completion model
// (CompletionModel.h): commands, options, the values of options, and the
// catalogue's discipline codes and code paths, which each script asks the
// tool for (`completion --list codes|paths`, with the --catalog typed on
// the line) when it completes them.

#include <string>

#include "tools/pevo-catalog/explore/CompletionModel.h"

namespace pevo::catalog {

// Sourced by bash, or installed into bash-completion's directory.
std::string BashCompletionScript(const CompletionModel& model);
// Installed as _pevo-catalog in a directory of zsh's fpath, or sourced
// after compinit.
std::string ZshCompletionScript(const CompletionModel& model);
// Installed as pevo-catalog.fish in fish's completions directory, or
// sourced.
std::string FishCompletionScript(const CompletionModel& model);

}  // namespace pevo::catalog
