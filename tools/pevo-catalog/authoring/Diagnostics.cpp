/*
 * Collects problems under a separate cap for errors and for warnings while counting them all, then
 * turns the errors into one exception or takes a caught exception back in. The counts of problems
 * not kept travel along, so totals stay right when results are merged or rethrown.
 */
#include "tools/pevo-catalog/authoring/Diagnostics.h"

#include <algorithm>

namespace pevo::catalog {

void Diagnostics::Error(std::string place, std::string message) {
  Add(Diagnostic{Severity::kError, std::move(place), std::move(message), {}, {}, {}});
}

void Diagnostics::Warning(std::string place, std::string message) {
  Add(Diagnostic{Severity::kWarning, std::move(place), std::move(message), {}, {}, {}});
}

void Diagnostics::Add(Diagnostic diagnostic) {
  const bool error = diagnostic.severity == Severity::kError;
  ++(error ? m_errors : m_warnings);
  std::size_t& kept = error ? m_keptErrors : m_keptWarnings;
  // The total was raised above, so a problem past the cap is still counted and only its text is
  // dropped.
  if (kept == kMaxKept) return;
  ++kept;
  m_all.push_back(std::move(diagnostic));
}

void Diagnostics::Add(const SourceError& error) { Error(error.place(), error.detail()); }

void Diagnostics::AddUnkept(Severity severity, std::size_t count) {
  (severity == Severity::kError ? m_errors : m_warnings) += count;
}

void Diagnostics::AddAll(const Diagnostics& other, std::optional<Severity> as) {
  for (Diagnostic diagnostic : other.all()) {
    if (as) diagnostic.severity = *as;
    Add(std::move(diagnostic));
  }
  // With 1200 errors in `other`, the loop adds the 1000 kept and this line counts the remaining
  // 200.
  AddUnkept(as.value_or(Severity::kError), other.m_errors - other.m_keptErrors);
  AddUnkept(as.value_or(Severity::kWarning), other.m_warnings - other.m_keptWarnings);
}

void Diagnostics::ThrowIfErrors() const {
  if (!HasErrors()) return;
  std::vector<Diagnostic> errors;
  std::copy_if(m_all.begin(), m_all.end(), std::back_inserter(errors),
               [](const Diagnostic& d) { return d.severity == Severity::kError; });
  const std::size_t kept = errors.size();
  throw SourceRefusal(std::move(errors), m_errors - kept);
}

bool ReportsInto(Diagnostics& sink, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const SourceRefusal& refusal) {
    // This handler must come first, since a SourceRefusal is also a SourceError and would
    // otherwise be reduced to its first error.
    for (const Diagnostic& error : refusal.errors()) sink.Add(error);
    sink.AddUnkept(Severity::kError, refusal.omitted());
  } catch (const SourceError& error) {
    sink.Add(error);
  }
  return false;
}

SourceRefusal::SourceRefusal(std::vector<Diagnostic> errors, std::size_t omitted)
    : SourceError(errors.front().place, errors.front().message), m_errors(std::move(errors)), m_omitted(omitted) {}

}  // namespace pevo::catalog
