#pragma once
// The one failure type of the tool's commands and engines. A failure says
// what kind of trouble ended the work and why; the command line turns the
// kind into an exit status in one table, and front ends other than the
// command line (the Python module) into their own errors.

#include <stdexcept>
#include <string>
#include <utility>

namespace pevo::catalog {

enum class FailureKind {
  Usage,       // the caller asked for something the command does not take
  Missing,     // no catalogue, source or file where one was named
  NotFound,    // the catalogue was read and holds nothing for the key
  Refused,     // a source or catalogue that the work cannot take, or an output it cannot write, with the reason
  Damaged,     // a file of the catalogue is unreadable or its bytes are damaged
  Busy,        // the catalogue was being replaced for longer than a reader waits
  NotDurable,  // the work was done, but may not survive a crash of the system
  Internal,    // a fault of the tool or the add-in itself
};

// Thrown by engines and commands; `what()` is the message without the
// tool's prefix, which is written in one place only. A message may hold
// several lines (one error each); `advice`, when given, is what to do about
// it, told after the message as it stands ("nothing was written").
class Failure : public std::runtime_error {
public:
  Failure(FailureKind kind, const std::string& message, std::string advice = {})
      : std::runtime_error(message), kind_(kind), advice_(std::move(advice)) {}

  FailureKind kind() const noexcept { return kind_; }
  const std::string& advice() const noexcept { return advice_; }

private:
  FailureKind kind_;
  std::string advice_;
};

}  // namespace pevo::catalog
