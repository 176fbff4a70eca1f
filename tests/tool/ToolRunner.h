#pragma once
// Runs the built pevo-catalog binary through the shell, its standard output
// and standard error captured in temporary files.

#include <filesystem>
#include <string>
#include <vector>

namespace pevo::catalog::test {

struct ToolRun {
  int status = -1;  // exit status; -1 when the tool did not exit normally
  std::string out;
  std::string err;
};

// pevo-catalog ARGS... (each argument passed as it stands, UTF-8).
ToolRun RunTool(const std::vector<std::string>& arguments);

// pevo-catalog ARGUMENTS, the text given to the shell as it stands (quotes
// and redirections included), run in `workingDirectory`.
ToolRun RunToolLine(const std::string& arguments, const std::filesystem::path& workingDirectory);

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
