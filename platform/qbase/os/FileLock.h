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

}  // namespace qbase::os
