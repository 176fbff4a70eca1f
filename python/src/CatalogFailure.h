#pragma once
// A failure of the module's work as the Python error it raises: the name of
// a class of pevo_catalog.errors, the message and what to do about it.

#include <stdexcept>
#include <string>

#include "interface/PevoLastStatus.h"
#include "tools/pevo-catalog/common/Failure.h"

namespace pevo::python {

class CatalogFailure : public std::runtime_error {
public:
  CatalogFailure(std::string errorClass, const std::string& message, std::string advice = {});

  // "NoCatalogError", "DamagedError", ... (pevo_catalog/errors.py).
  const std::string& errorClass() const noexcept { return m_errorClass; }
  const std::string& advice() const noexcept { return m_advice; }

private:
  std::string m_errorClass;
  std::string m_advice;
};

// The failure of a query operation that returned false for another reason
// than NotFound, with the library's status message.
CatalogFailure FailureOfStatus(const PevoStatus& status);

// The failure of an engine, by its kind; a NotFound that reaches here is a
// BadArgumentError (the module turns misses into None before).
CatalogFailure FailureOfEngine(const catalog::Failure& failure);

}  // namespace pevo::python
