#pragma once
// Runs the built pevo-catalog binary through the shell, its standard output
// and standard error captured in temporary files.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pevo::catalog::test {

struct ToolRun {
  int status = -1;  // exit status; -1 when the tool did not exit normally or could not be started
  std::string out;
  std::string err;
};

// Runs `command` through the shell (sh on POSIX, cmd on Windows) and gives
// its exit status, -1 when it did not exit normally. A command that the
// system could not start is started again after a short pause, a bounded
// number of times: std::system gives -1 when it cannot start the shell, and
// under Wine, on a loaded machine, cmd may also fail to start a program
// that is there and say 9009 ("not recognized"), or the program's loader
// fail before it runs (0xC0000135, 0xC0000142). One that never starts fails
// the calling test with a message that says so, and gives -1.
int RunShellCommand(const std::string& command);

// How often a command that was not started is tried, and the pauses between
// the tries: doubling from the first up to the longest.
struct StartRetries {
  int tries = 10;  // about 9 s of pauses in all
  std::chrono::milliseconds firstPause{50};
  std::chrono::milliseconds longestPause{2000};
};

// RunShellCommand with the call that starts the command given: `start`
// returns what std::system would. `command` names it in the failure.
int StartWithRetries(const std::function<int()>& start, const std::string& command, const StartRetries& retries = {});

// pevo-catalog ARGS... (each argument passed as it stands, UTF-8).
ToolRun RunTool(const std::vector<std::string>& arguments);

// pevo-catalog ARGUMENTS, the text given to the shell as it stands (quotes
// and redirections included), run in `workingDirectory`.
ToolRun RunToolLine(const std::string& arguments, const std::filesystem::path& workingDirectory);

// pevo-catalog ARGS... run with its address space limited to `bytes`
// (the shell's `ulimit -v`; POSIX only).
ToolRun RunToolWithin(std::uint64_t bytes, const std::vector<std::string>& arguments);

// Sets (or, with a null value, removes) an environment variable of this
// process, which the tool inherits, for the object's lifetime.
class ScopedEnvironment {
public:
  ScopedEnvironment(std::string name, const char* value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
  std::string m_name;
  bool m_had;
  std::string m_previous;
};

}  // namespace pevo::catalog::test
