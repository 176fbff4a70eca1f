#include "tests/tool/ToolRunner.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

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

#if defined(_WIN32)
constexpr int kCommandNotFound = 9009;
#endif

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
  int raw = std::system(command.c_str());
  ToolRun run;
#if defined(_WIN32)
  // 9009 is cmd's "not recognized as a command": the tool is always there,
  // so only an emulator that failed to start it under load says so. Tried
  // again a few times before it counts.
  for (int retry = 0; raw == kCommandNotFound && retry < 3; ++retry) raw = std::system(command.c_str());
  run.status = raw;
#else
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
  run.out = ReadOutput(outFile);
  run.err = ReadOutput(errFile);
  return run;
}

}  // namespace

ToolRun RunTool(const std::vector<std::string>& arguments) {
  std::string command = Quote(PEVO_CATALOG_TOOL);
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
