#pragma once
// A source document that could not be read as JSON at all (a syntax error,
// a number out of range, a member given twice, nesting too deep): the
// refusal as one message, and as a problem at its line and column, which
// lint and build show in the form editors jump to.

#include <string>
#include <utility>

#include "tools/pevo-catalog/authoring/Diagnostics.h"

namespace pevo::catalog {

class UnreadableSource : public SourceError {
public:
  // `message` is the whole refusal ("FILE: not JSON: ..."); `problem` the
  // same without the file, with its place and position.
  UnreadableSource(const std::string& message, Diagnostic problem)
      : SourceError(message), m_problem(std::move(problem)) {}

  const Diagnostic& problem() const { return m_problem; }

private:
  Diagnostic m_problem;
};

}  // namespace pevo::catalog
