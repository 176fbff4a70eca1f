#pragma once
// Advisory whole-file locks, shared or exclusive, that belong to one open
// handle: closing another handle of the same file in the process does not
// drop them (flock on POSIX, LockFileEx on Windows). One POSIX and one
// Windows branch in FileLock.cpp.

#include "platform/qbase/os/FileAccess.h"

namespace qbase::os {

enum class LockMode { Shared, Exclusive };

// Blocks until the handle holds the lock. False when locking fails.
bool AcquireLock(NativeHandle handle, LockMode mode);
// Takes the lock only if no other handle's lock stands in the way; false at
// once otherwise.
bool TryLock(NativeHandle handle, LockMode mode);
// Releases the handle's lock. Closing the handle releases it as well.
void ReleaseLock(NativeHandle handle);

// Called by AcquireLock, on the thread that asks for the lock, when the lock
// cannot be taken at once and the thread is about to wait for it: the point
// at which a test knows that a publish waits for a reader. A plain function,
// so that a call still under way when the hook is replaced runs code that
// stays valid.
using LockWaitHook = void (*)(NativeHandle handle, LockMode mode);

// Installs the hook (null, the default, removes it) and returns the one it
// replaces. Safe while other threads take locks. Without a hook, AcquireLock
// pays one atomic load for it.
LockWaitHook SetLockWaitHook(LockWaitHook hook);

}  // namespace qbase::os
