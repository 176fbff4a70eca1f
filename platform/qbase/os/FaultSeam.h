#pragma once
// A seam for tests: a hook that the store's system calls consult before
// they run, so that a test can make any one of them fail (or end the
// process there) and check what that leaves. Unset, each call pays one
// relaxed atomic load.

#include <atomic>

namespace qbase::os {

// The kinds of call that consult the hook.
enum class FaultPoint {
  Write,   // creating a file for writing, and each write into it
  Sync,    // flushing a file or a directory to the disk
  Rename,  // moving a file into place (and moving one back)
  Unlink,  // removing a file
  Link,    // giving a file a second name
  Lock,    // taking a lock, waiting or not
  Read,    // each read of an open file (ReadOnlyFile::ReadAt)
};

// Called before each such call, on the calling thread. Returns 0 to let the
// call run, or the errno value (EIO, ENOSPC, EXDEV, ...) it fails with
// instead; it may also end the process. A plain function, so that a call
// under way when the hook is replaced runs code that stays valid.
using FaultHook = int (*)(FaultPoint point);

// Installs the hook (null, the default, removes it); returns the one it
// replaces. Set it while no other thread uses the store's system calls.
FaultHook SetFaultHook(FaultHook hook);

namespace detail {
extern std::atomic<FaultHook> g_faultHook;
}  // namespace detail

// The error the hook gives the call at point; 0, at once, without a hook.
inline int InjectedFault(FaultPoint point) {
  const FaultHook hook = detail::g_faultHook.load(std::memory_order_relaxed);
  return hook == nullptr ? 0 : hook(point);
}

}  // namespace qbase::os
