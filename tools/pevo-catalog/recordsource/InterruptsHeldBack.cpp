/*
 * Blocks two signals for the calling thread on construction and puts its earlier signal mask back
 * on destruction; on Windows both do nothing.
 */
#include "tools/pevo-catalog/recordsource/InterruptsHeldBack.h"

#if !defined(_WIN32)
#  include <pthread.h>
#endif

namespace pevo::catalog {

#if defined(_WIN32)
InterruptsHeldBack::InterruptsHeldBack() = default;
InterruptsHeldBack::~InterruptsHeldBack() = default;
#else
InterruptsHeldBack::InterruptsHeldBack() {
  sigset_t interrupts;
  sigemptyset(&interrupts);
  sigaddset(&interrupts, SIGINT);
  sigaddset(&interrupts, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &interrupts, &m_before);
}
// Restores the mask rather than unblocking, so a signal blocked before the guard stays blocked.
InterruptsHeldBack::~InterruptsHeldBack() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }
#endif

}  // namespace pevo::catalog
