#include "tools/pevo-catalog/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/qbase/files/StoreHeads.h"
#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/ToolCommand.h"
#include "tools/pevo-catalog/authoring/EditDistance.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/common/OutOfMemory.h"

namespace pevo::catalog {
namespace {

// The command word of the arguments: the first that is neither an option
// nor the directory of --catalog; none when an option comes first, which the
// parser then judges.
std::optional<std::string> CommandWord(int argc, const char* const* argv) {
  // Starts after the program name. "--catalog my-catalog build x" skips two arguments and yields
  // "build"; "--catalog=my-catalog build x" skips one and yields the same. A --catalog at the very
  // end leaves no word.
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
  std::string message = "unknown command \"" + *word + "\"; ";
  if (const auto meant = ClosestWord(*word, names)) {
    message += "did you mean \"" + *meant + "\"?";
  } else {
    message += "the commands are";
    for (std::size_t i = 0; i < names.size(); ++i) message += (i == 0 ? " " : ", ") + names[i];
  }
  WriteFailure(Failure(FailureKind::Usage, message, "Run with --help for more information."), std::cerr);
  return false;
}

// What a command that ran out of memory was doing: "run `pevo-catalog CMD`".
std::string RunWork(const std::string& command) { return "run `pevo-catalog " + command + "`"; }

// The refusal told when memory runs out where no handler can catch it: on
// a thread of the tool's own, or in code that may not throw, which ends the
// process through std::terminate. Written beforehand, so that telling it
// takes no memory.
std::string g_outOfMemoryText;  // NOLINT: read by the terminate handler, which takes no argument
std::terminate_handler g_previousTerminate = nullptr;

[[noreturn]] void EndOnUncaughtFailure() {
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& failure) {
      if (IsOutOfMemory(failure)) {
        std::fputs(g_outOfMemoryText.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(ExitStatusOf(FailureKind::Refused));
      }
    } catch (...) {
    }
  }
  if (g_previousTerminate != nullptr) g_previousTerminate();
  std::abort();
}

// While a command runs, an uncaught failure for want of memory ends the
// process with the out-of-memory refusal and its exit status, not an abort.
class OutOfMemoryEnd {
public:
  explicit OutOfMemoryEnd(const std::string& command) {
    std::ostringstream text;
    WriteFailure(OutOfMemoryFailure(RunWork(command)), text);
    g_outOfMemoryText = text.str();
    g_previousTerminate = std::set_terminate(EndOnUncaughtFailure);
  }
  ~OutOfMemoryEnd() { std::set_terminate(g_previousTerminate); }
  OutOfMemoryEnd(const OutOfMemoryEnd&) = delete;
  OutOfMemoryEnd& operator=(const OutOfMemoryEnd&) = delete;
};

}  // namespace

std::variant<Invocation, int> ParseCommandLine(int argc, const char* const* argv) {
  Invocation invocation;
  CLI::App app{"Builds, checks and queries catalogues of disciplines, categories and properties.", "pevo-catalog"};
  app.require_subcommand(1, 1);
  app.fallthrough();
  // Options are --name on every platform; on Windows CLI11 would otherwise
  // take an argument such as a path beginning with / for an option.
  app.allow_windows_style_options(false);
  app.add_option("--catalog", invocation.catalog,
                 "catalogue directory (or source document, built for the command) for the queries (without "
                 "it: PEVO_CATALOG_DIR, then the default catalogue)")
      ->type_name("DIR");
  app.footer(
      "Exit status: 0 when the operation found its answer, 1 when it did not (or a source was "
      "refused), 2 for a usage error or a missing catalogue, 4 for an unreadable or damaged one, "
      "whichever command reads it; lint, diff and search tell theirs in their help.\n"
      "Run pevo-catalog COMMAND --help for a command's options and an example.");
  AddToolCommands(app, invocation.run);
  app.set_version_flag("--version", std::string("pevo-catalog ") + PEVO_CATALOG_VERSION +
                                        ", catalogue format version " + std::to_string(qbase::kStoreFormatVersion));
  if (!CommandKnown(app, argc, argv)) return ExitStatusOf(FailureKind::Usage);
  try {
    app.parse(argc, argv);
    if (invocation.catalog && invocation.catalog->empty())
      throw CLI::ValidationError("--catalog", "expected a directory, got an empty text");
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? int{kExitTrue} : int{kExitUsage};
  }
  for (const CLI::App* command : app.get_subcommands()) invocation.command = command->get_name();
  return invocation;
}

int RunInvocation(const Invocation& invocation, std::istream& in, std::ostream& out, std::ostream& err) {
  const OutOfMemoryEnd lastResort(invocation.command);
  try {
    const int status = invocation.run({in, out, err, invocation.catalog});
    // An answer that did not reach its reader (a full disk, a closed pipe)
    // is no answer: the stream is judged after the last flush.
    errno = 0;
    out.flush();
    if (!out) {
      const int reason = errno;
      throw Failure(FailureKind::Refused,
                    "cannot write the answer to standard output: " +
                        (reason != 0 ? std::generic_category().message(reason) : std::string("the write failed")));
    }
    return status;
  } catch (const Failure& failure) {
    out.flush();
    WriteFailure(failure, err);
    return ExitStatusOf(failure.kind());
  } catch (const std::exception& failure) {
    out.flush();
    if (IsOutOfMemory(failure)) {
      const Failure refusal = OutOfMemoryFailure(RunWork(invocation.command));
      WriteFailure(refusal, err);
      return ExitStatusOf(refusal.kind());
    }
    WriteFailure(Failure(FailureKind::Internal, failure.what()), err);
    return ExitStatusOf(FailureKind::Internal);
  }
}

}  // namespace pevo::catalog
