/*
 * Maps the kind of a failure to the exit status of the process and writes failures for the user,
 * prefixing each line of the message but not the advice.
 */
#include "tools/pevo-catalog/ExitStatus.h"

namespace pevo::catalog {

int ExitStatusOf(FailureKind kind) {
  switch (kind) {
    case FailureKind::Usage:
    case FailureKind::Missing: return kExitUsage;
    case FailureKind::NotFound:
    case FailureKind::Refused: return kExitFalse;
    case FailureKind::Damaged:
    case FailureKind::Busy: return kExitDamaged;
    case FailureKind::NotDurable: return kExitPublishedWithWarning;
    case FailureKind::Internal: return kExitInternal;
  }
  return kExitInternal;
}

void WriteToolLine(std::string_view line, std::ostream& err) { err << "pevo-catalog: " << line << "\n"; }

void WriteFailure(const Failure& failure, std::ostream& err) {
  std::string_view message = failure.what();
  // Runs at least once, so an empty message still gives a prefixed line; "a\nb" gives two, and a
  // trailing newline adds one with the prefix alone.
  while (true) {
    const std::size_t end = message.find('\n');
    WriteToolLine(message.substr(0, end), err);
    if (end == std::string_view::npos) break;
    message.remove_prefix(end + 1);
  }
  if (!failure.advice().empty()) err << failure.advice() << "\n";
}

}  // namespace pevo::catalog
