/*
 * Registers the pin-ids command and carries it out. When the command is given, the callback passes
 * the parsed options to RunPinIds, which reads the source's text and the older catalogue, has
 * PinIds insert the ids in memory, lists what was pinned and then writes the whole text. Both
 * inputs are read before the write, which is what lets the source be its own target. A Failure
 * thrown before that step leaves the target as it was.
 */
#include "tools/pevo-catalog/pinids/PinIdsCommand.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/common/AtomicFile.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/common/InputFile.h"
#include "tools/pevo-catalog/common/StandardInput.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/pinids/PinIds.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog {
namespace {

struct PinIdsOptions {
  std::string source;
  std::string from;
  bool all = false;
  std::optional<std::string> output;
};

// Reads in binary mode, so that line endings reach PinIds unchanged and go back to the file as
// they were.
std::string ReadWholeFile(const std::filesystem::path& path, const std::string& name) {
  RequireRegularFile(path, name, "no source document at " + name);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure(FailureKind::Refused, "cannot open " + name);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw Failure(FailureKind::Refused, "cannot read " + name);
  return text;
}

int RunPinIds(const PinIdsOptions& options, const ToolRunContext& context) {
  // A source from standard input would have no file to be written back to. The stream is left to
  // --from, which may read the older catalogue from it.
  if (options.source == kStandardInputSource)
    throw Failure(FailureKind::Usage, "pin-ids: SOURCE is a file, written in its place or to -o FILE");
  const std::filesystem::path source = PathFromUtf8(options.source);
  const std::string text = ReadWholeFile(source, options.source);
  const LoadedCatalog old = LoadCatalogModel(options.from, context.in);
  const PinnedSource pinned = PinIds(text, options.source, old.catalog, options.all);
  // Without -o the source is its own target; its text is already in memory by now.
  const std::string target = options.output.value_or(options.source);
  for (const PinnedId& id : pinned.pinned)
    context.out << "pinned " << id.path << " \"" << id.id << "\""
                << (id.path == id.oldPath ? "" : " (was " + id.oldPath + ")") << "\n";
  // With -o the text is written even when nothing was pinned, so the file asked for exists after a
  // successful run; in place, the source is left untouched.
  if (pinned.pinned.empty() && !options.output) {
    context.out << options.source << ": no ids to pin from " << old.name << "; nothing was written\n";
    return kExitTrue;
  }
  WriteFileAtomically(PathFromUtf8(target), pinned.text);
  const std::size_t count = pinned.pinned.size();
  context.out << target << ": " << count << (count == 1 ? " id" : " ids") << " pinned from " << old.name << "\n";
  return kExitTrue;
}

}  // namespace

void AddPinIdsCommand(CLI::App& app, ToolRun& run) {
  CLI::App* command = AddCommand(
      app, "pin-ids",
      "Writes the ids that an older catalogue gave the categories of an authoring source as explicit \"id\" "
      "members, where the ids derived from their code paths would change (a category moved or recoded), so that "
      "hosts which stored them keep finding them; the rest of the file stays as it is",
      "  pevo-catalog pin-ids catalog.json --from my-catalog\n"
      "  pevo-catalog pin-ids catalog.json --from my-catalog --all -o pinned.json");
  // Shared with the callback below: CLI11 fills these fields when it parses, after this function
  // has returned, so the options must outlive it.
  auto options = std::make_shared<PinIdsOptions>();
  command->add_option("SOURCE", options->source, "the authoring source to write the ids into")->required();
  command
      ->add_option("--from", options->from,
                   "the older catalogue whose ids to keep: a directory, a source document, or - for standard input")
      ->required();
  command->add_flag(
      "--all", options->all,
      "write the old id of every matched category that has no explicit id, also where its id would not change");
  command->add_option("-o,--output", options->output, "write the source here instead of in its place");
  RunsWhenGiven(command, run, [options](const ToolRunContext& context) { return RunPinIds(*options, context); });
}

}  // namespace pevo::catalog
