#pragma once
// Exit statuses of pevo-catalog.

namespace pevo::catalog {

enum ExitStatus : int {
  kExitTrue = 0,      // the operation succeeded (a query returned true)
  kExitFalse = 1,     // a query returned false; a build, dump or verify failed
  kExitUsage = 2,     // a usage error, or no catalogue or source where one was named
  kExitInternal = 3,  // the add-in published no factory, or an unexpected fault
  kExitDamaged = 4,   // the catalogue is there but unreadable or damaged
  kExitPublishedWithWarning = 5,  // a build put its catalogue in place, but a later step failed
};

}  // namespace pevo::catalog
