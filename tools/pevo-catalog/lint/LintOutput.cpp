/*
 * Writes a finished lint result to a stream, as lines of text or as one JSON object. Both forms go
 * through the problems in the order the result holds them and take the totals from the same
 * Diagnostics, so they agree on the counts.
 */
#include "tools/pevo-catalog/lint/LintOutput.h"

#include <string>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/common/Counted.h"
#include "tools/pevo-catalog/lint/ProblemPlaces.h"

namespace pevo::catalog {
namespace {

const char* SeverityName(Severity severity) { return severity == Severity::kError ? "error" : "warning"; }

// Lets a reader of the JSON tell a value that is not known by null, without testing for empty
// text.
nlohmann::ordered_json TextOrNull(const std::string& text) {
  return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
}

}  // namespace

void PrintLintLines(const LintResult& result, std::ostream& out) {
  for (const Diagnostic& problem : result.diagnostics.all()) out << ProblemLine(result.name, problem) << '\n';
  const Diagnostics& found = result.diagnostics;
  if (found.OmittedCount() > 0)
    out << result.name << ": " << Counted(found.OmittedCount(), "more problem", "more problems") << " not shown\n";
  out << result.name << ": ";
  // The summary line is written in either case, so even a result without problems prints
  // something.
  if (found.all().empty()) {
    out << "no problems\n";
  } else {
    out << Counted(found.ErrorCount(), "error", "errors") << ", " << Counted(found.WarningCount(), "warning", "warnings")
        << '\n';
  }
}

void PrintLintJson(const LintResult& result, std::ostream& out) {
  nlohmann::ordered_json problems = nlohmann::ordered_json::array();
  for (const Diagnostic& problem : result.diagnostics.all()) {
    // Every entry is a pair that starts with a string, which makes the library build an object
    // from the list; the ordered type keeps the keys in the order written here.
    problems.push_back({
        {"severity", SeverityName(problem.severity)},
        {"message", problem.message},
        {"pointer", JsonPointer(problem.place)},
        {"line", problem.position ? nlohmann::ordered_json(problem.position->line) : nlohmann::ordered_json(nullptr)},
        {"column",
         problem.position ? nlohmann::ordered_json(problem.position->column) : nlohmann::ordered_json(nullptr)},
        {"record", TextOrNull(problem.record)},
        {"codePath", TextOrNull(problem.codePath)},
    });
  }
  const nlohmann::ordered_json report = {{"source", result.name},
                                         {"errors", result.diagnostics.ErrorCount()},
                                         {"warnings", result.diagnostics.WarningCount()},
                                         {"omitted", result.diagnostics.OmittedCount()},
                                         {"diagnostics", std::move(problems)}};
  out << report.dump(2) << '\n';
}

}  // namespace pevo::catalog
