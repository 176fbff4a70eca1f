#pragma once
// Exit statuses of pevo-catalog: those of results that are not failures,
// the one table that turns a failure's kind into a status, and the one
// place where a failure is told to the user.

#include <ostream>
#include <string_view>

#include "tools/pevo-catalog/common/Failure.h"

namespace pevo::catalog {

enum ExitStatus : int {
  kExitTrue = 0,                  // the operation succeeded (a query returned true)
  kExitFalse = 1,                 // a query returned false; diff found differences; search nothing; lint errors
  kExitUsage = 2,                 // a usage error, or no catalogue or source where one was named
  kExitInternal = 3,              // the add-in published no factory, or an unexpected fault
  kExitDamaged = 4,               // the catalogue is there but unreadable, damaged or being replaced
  kExitPublishedWithWarning = 5,  // a build put its catalogue in place, but a later step failed
};

// The exit status of a command that ended with a failure of `kind`.
int ExitStatusOf(FailureKind kind);

// Writes one line of the tool's own (a warning, say) on `err`, after the
// tool's prefix "pevo-catalog: ": the one place the prefix is written.
void WriteToolLine(std::string_view line, std::ostream& err);

// Writes the failure on `err`: each line of its message as WriteToolLine
// writes it, then its advice as it stands.
void WriteFailure(const Failure& failure, std::ostream& err);

}  // namespace pevo::catalog
