#pragma once
// Interrupts held back around a publish: the tool's one use of signals.

#if !defined(_WIN32)
#  include <signal.h>
#endif

namespace pevo::catalog {

// Holds back SIGINT and SIGTERM while it lives, so that an interrupted
// build first lets its publish finish, which removes its temporaries on
// every path; a signal that came meanwhile takes effect when the guard
// goes. On Windows an interrupt ends the process, and the next publish
// removes its temporaries, whose locks went with it.
class InterruptsHeldBack {
public:
  InterruptsHeldBack();
  ~InterruptsHeldBack();
  InterruptsHeldBack(const InterruptsHeldBack&) = delete;
  InterruptsHeldBack& operator=(const InterruptsHeldBack&) = delete;

private:
#if !defined(_WIN32)
  sigset_t m_before{};
#endif
};

}  // namespace pevo::catalog
