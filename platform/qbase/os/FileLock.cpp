#include "platform/qbase/os/FileLock.h"

#include <atomic>
#include <cerrno>

#include "platform/qbase/os/FaultSeam.h"

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <sys/file.h>
#endif

namespace qbase::os {
namespace {

std::atomic<LockWaitHook> g_lockWaitHook{nullptr};

}  // namespace

#if defined(_WIN32)

namespace {

// Windows locks are mandatory for the bytes they cover, so the lock sits on
// one byte far beyond any file's end, where it keeps no reader out.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

OVERLAPPED LockRange() {
  OVERLAPPED at{};
  at.Offset = 0;
  at.OffsetHigh = kLockOffsetHigh;
  return at;
}

bool Lock(NativeHandle handle, LockMode mode, DWORD flags) {
  OVERLAPPED at = LockRange();
  if (mode == LockMode::Exclusive) flags |= LOCKFILE_EXCLUSIVE_LOCK;
  return LockFileEx(handle, flags, 0, 1, 0, &at) != 0;
}

bool BlockingLock(NativeHandle handle, LockMode mode) { return Lock(handle, mode, 0); }

bool TryLockNow(NativeHandle handle, LockMode mode) { return Lock(handle, mode, LOCKFILE_FAIL_IMMEDIATELY); }

// Whether the test seam fails a lock; if so, the thread's last error says so.
bool LockFaulted() {
  if (InjectedFault(FaultPoint::Lock) == 0) return false;
  SetLastError(ERROR_LOCK_VIOLATION);
  return true;
}

}  // namespace

void ReleaseLock(NativeHandle handle) {
  OVERLAPPED at = LockRange();
  UnlockFileEx(handle, 0, 1, 0, &at);
}

#else

namespace {

bool Lock(NativeHandle handle, LockMode mode, int flags) {
  const int operation = (mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | flags;
  int rc = 0;
  do {
    rc = ::flock(handle, operation);
  } while (rc != 0 && errno == EINTR);
  return rc == 0;
}

bool BlockingLock(NativeHandle handle, LockMode mode) { return Lock(handle, mode, 0); }

bool TryLockNow(NativeHandle handle, LockMode mode) { return Lock(handle, mode, LOCK_NB); }

// Whether the test seam fails a lock; if so, errno is its error.
bool LockFaulted() {
  const int error = InjectedFault(FaultPoint::Lock);
  if (error == 0) return false;
  errno = error;
  return true;
}

}  // namespace

void ReleaseLock(NativeHandle handle) { ::flock(handle, LOCK_UN); }

#endif

bool TryLock(NativeHandle handle, LockMode mode) { return !LockFaulted() && TryLockNow(handle, mode); }

bool AcquireLock(NativeHandle handle, LockMode mode) {
  if (LockFaulted()) return false;
  if (const LockWaitHook hook = g_lockWaitHook.load(std::memory_order_acquire)) {
    if (TryLockNow(handle, mode)) return true;
    hook(handle, mode);
  }
  return BlockingLock(handle, mode);
}

LockWaitHook SetLockWaitHook(LockWaitHook hook) { return g_lockWaitHook.exchange(hook, std::memory_order_acq_rel); }

}  // namespace qbase::os
