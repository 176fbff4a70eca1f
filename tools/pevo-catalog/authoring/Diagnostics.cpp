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
  if (diagnostic.severity == Severity::kError) ++m_errors;
  m_all.push_back(std::move(diagnostic));
}

void Diagnostics::Add(const SourceError& error) { Error(error.place(), error.detail()); }

void Diagnostics::AddAll(const Diagnostics& other, std::optional<Severity> as) {
  for (Diagnostic diagnostic : other.all()) {
    if (as) diagnostic.severity = *as;
    Add(std::move(diagnostic));
  }
}

void Diagnostics::ThrowIfErrors() const {
  if (!HasErrors()) return;
  std::vector<Diagnostic> errors;
  std::copy_if(m_all.begin(), m_all.end(), std::back_inserter(errors),
               [](const Diagnostic& d) { return d.severity == Severity::kError; });
  throw SourceRefusal(std::move(errors));
}

bool ReportsInto(Diagnostics& sink, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const SourceRefusal& refusal) {
    for (const Diagnostic& error : refusal.errors()) sink.Add(error);
  } catch (const SourceError& error) {
    sink.Add(error);
  }
  return false;
}

SourceRefusal::SourceRefusal(std::vector<Diagnostic> errors)
    : SourceError(errors.front().place, errors.front().message), m_errors(std::move(errors)) {}

}  // namespace pevo::catalog
