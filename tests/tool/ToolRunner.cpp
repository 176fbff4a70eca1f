#include "tests/tool/ToolRunner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/ScratchDirectory.h"

#if !defined(_WIN32)
#  include <sys/wait.h>
#endif

namespace pevo::catalog::test {
namespace {

using pevo::test::ScratchDirectory;

std::string Quote(const std::string& argument) {
#if defined(_WIN32)
  std::string quoted = "\"";
  for (const char c : argument) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
  return quoted + "\"";
#else
  std::string quoted = "'";
  for (const char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
#endif
}

// The captured text with Windows' text-mode CR LF read as LF (the tool
// writes no CR of its own).
std::string ReadOutput(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
#if defined(_WIN32)
  std::erase(text, '\r');
#endif
  return text;
}

void SetVariable(const std::string& name, const char* value) {
#if defined(_WIN32)
  _putenv_s(name.c_str(), value ? value : "");
#else
  if (value)
    setenv(name.c_str(), value, 1);
  else
    unsetenv(name.c_str());
#endif
}

// What std::system gives when it could not start the shell.
constexpr int kNotStarted = -1;
#if defined(_WIN32)
// cmd's "not recognized as a command".
constexpr int kCommandNotFound = 9009;
// The exit codes of a process whose loader failed before the program ran:
// a DLL not found, or one that failed to initialise (Wine's loader gives
// these when its boot wait timed out).
constexpr int kDllNotFound = static_cast<int>(0xC0000135u);
constexpr int kDllInitFailed = static_cast<int>(0xC0000142u);
#endif

// Why `raw`, a result of std::system, means the command was not started;
// empty when it was.
std::string StartFailure(int raw, int error) {
  if (raw == kNotStarted) return "std::system gave -1 (" + std::generic_category().message(error) + ")";
#if defined(_WIN32)
  // The commands run here name programs that are there, with their DLLs,
  // so only an emulator that failed to start one says so.
  if (raw == kCommandNotFound) return "cmd gave 9009, not recognized as a command";
  if (raw == kDllNotFound) return "the loader gave 0xC0000135, a DLL not found";
  if (raw == kDllInitFailed) return "the loader gave 0xC0000142, a DLL that failed to initialise";
#endif
  return {};
}

// Runs `command` through the shell with its standard output and standard
// error captured.
ToolRun RunCaptured(std::string command) {
  const ScratchDirectory capture;
  const auto outFile = capture / "stdout";
  const auto errFile = capture / "stderr";
  command += " >" + Quote(outFile.string()) + " 2>" + Quote(errFile.string());
#if defined(_WIN32)
  command = "\"" + command + "\"";  // cmd /c takes the whole line in quotes
#endif
  ToolRun run;
  run.status = RunShellCommand(command);
  run.out = ReadOutput(outFile);
  run.err = ReadOutput(errFile);
  return run;
}

}  // namespace

int RunShellCommand(const std::string& command) {
  return StartWithRetries([&command] { return std::system(command.c_str()); }, command);
}

int StartWithRetries(const std::function<int()>& start, const std::string& command, const StartRetries& retries) {
  std::string failure;
  auto pause = retries.firstPause;
  for (int tries = 1;; ++tries) {
    errno = 0;
    const int raw = start();
    failure = StartFailure(raw, errno);
    if (failure.empty()) {
#if defined(_WIN32)
      return raw;
#else
      return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    }
    if (tries >= retries.tries) break;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, retries.longestPause);
  }
  ADD_FAILURE() << "could not be started in " << retries.tries << " tries, the last: " << failure << ": " << command;
  return -1;
}

ToolRun RunTool(const std::vector<std::string>& arguments) {
  std::string command = Quote(PEVO_CATALOG_TOOL);
  for (const std::string& argument : arguments) command += " " + Quote(argument);
  return RunCaptured(std::move(command));
}

ToolRun RunToolWithin(std::uint64_t bytes, const std::vector<std::string>& arguments) {
  std::string command = "ulimit -v " + std::to_string(bytes / 1024) + " && exec " + Quote(PEVO_CATALOG_TOOL);
  for (const std::string& argument : arguments) command += " " + Quote(argument);
  return RunCaptured(std::move(command));
}

ToolRun RunToolLine(const std::string& arguments, const std::filesystem::path& workingDirectory) {
#if defined(_WIN32)
  const std::string enter = "cd /d ";
#else
  const std::string enter = "cd ";
#endif
  return RunCaptured(enter + Quote(workingDirectory.string()) + " && " + Quote(PEVO_CATALOG_TOOL) + " " + arguments);
}

ScopedEnvironment::ScopedEnvironment(std::string name, const char* value) : m_name(std::move(name)) {
  const char* previous = std::getenv(m_name.c_str());
  m_had = previous != nullptr;
  if (m_had) m_previous = previous;
  SetVariable(m_name, value);
}

ScopedEnvironment::~ScopedEnvironment() { SetVariable(m_name, m_had ? m_previous.c_str() : nullptr); }

}  // namespace pevo::catalog::test
