/*
 * Turns the two forms of failure the module meets, the status left by a query and the Failure
 * thrown by an engine, into one exception that carries its Python error class as text. Both
 * mappings start from InternalError and have no default label, so a kind without a case of its own
 * still leaves as InternalError. Advice comes only with engine failures; the status path leaves it
 * empty.
 */
#include "python/src/CatalogFailure.h"

#include <utility>

#include "platform/dral/StringUtil.h"

namespace pevo::python {

CatalogFailure::CatalogFailure(std::string errorClass, const std::string& message, std::string advice)
    : std::runtime_error(message), m_errorClass(std::move(errorClass)), m_advice(std::move(advice)) {}

CatalogFailure FailureOfStatus(const PevoStatus& status) {
  const char* errorClass = "InternalError";  // NoRecord, or a false result without a reason
  switch (status.kind) {
    case PevoStatusKind::NoCatalog: errorClass = "NoCatalogError"; break;
    case PevoStatusKind::Unreadable: errorClass = "UnreadableError"; break;
    case PevoStatusKind::Damaged: errorClass = "DamagedError"; break;
    case PevoStatusKind::Busy: errorClass = "BusyError"; break;
    case PevoStatusKind::BadArgument: errorClass = "BadArgumentError"; break;
    // A false result whose status says Found contradicts itself, so it counts as internal; Found()
    // has already answered NotFound before it calls this.
    case PevoStatusKind::Found:
    case PevoStatusKind::NotFound:
    case PevoStatusKind::NoRecord: break;
  }
  std::string message = dral::StringUtil::ToUtf8(status.message);
  // A status without text is shown by its kind's name, so the Python error does not arrive blank.
  if (message.empty()) message = PevoStatusKindName(status.kind);
  return CatalogFailure(errorClass, message);
}

CatalogFailure FailureOfEngine(const catalog::Failure& failure) {
  const char* errorClass = "InternalError";
  switch (failure.kind()) {
    case catalog::FailureKind::Usage:
    case catalog::FailureKind::NotFound: errorClass = "BadArgumentError"; break;
    case catalog::FailureKind::Missing: errorClass = "NoCatalogError"; break;
    case catalog::FailureKind::Refused: errorClass = "RefusedError"; break;
    case catalog::FailureKind::Damaged: errorClass = "DamagedError"; break;
    case catalog::FailureKind::Busy: errorClass = "BusyError"; break;
    case catalog::FailureKind::NotDurable: errorClass = "NotDurableError"; break;
    case catalog::FailureKind::Internal: break;
  }
  return CatalogFailure(errorClass, failure.what(), failure.advice());
}

}  // namespace pevo::python
