#pragma once
// A publish on a thread of its own, watched through the store's lock-wait
// hook, so that a test learns without sleeping when the publish begins to
// wait for a lock that a reader holds, and whether it has returned. One at a
// time in a process. Declare it before the connections that the publish
// waits for, so that they close before it is joined.

#include <atomic>
#include <functional>
#include <thread>
#include <utility>

#include "platform/qbase/os/FileLock.h"

namespace qbase::test {

class WatchedPublish {
public:
  WatchedPublish() {
    s_waits = 0;
    s_returned = false;
    os::SetLockWaitHook(&CountWait);
  }
  ~WatchedPublish() {
    if (m_thread.joinable()) m_thread.join();
    os::SetLockWaitHook(nullptr);
  }
  WatchedPublish(const WatchedPublish&) = delete;
  WatchedPublish& operator=(const WatchedPublish&) = delete;

  // Runs the publish on the thread.
  void Start(std::function<void()> publish) {
    m_thread = std::thread([publish = std::move(publish)] {
      publish();
      s_returned = true;
      Signal();
    });
  }
  // Blocks until the publish waits for a lock (true) or has returned
  // without waiting (false).
  bool AwaitLockWait() const {
    for (int seen = s_events.load();; seen = s_events.load()) {
      if (s_waits.load() > 0) return true;
      if (s_returned.load()) return false;
      s_events.wait(seen);
    }
  }
  bool Returned() const { return s_returned.load(); }
  void Join() { m_thread.join(); }

private:
  // Publishes take their locks exclusively, readers theirs shared.
  static void CountWait(os::NativeHandle /*handle*/, os::LockMode mode) {
    if (mode != os::LockMode::Exclusive) return;
    ++s_waits;
    Signal();
  }
  static void Signal() {
    ++s_events;
    s_events.notify_all();
  }

  static inline std::atomic<int> s_waits{0};
  static inline std::atomic<bool> s_returned{false};
  static inline std::atomic<int> s_events{0};
  std::thread m_thread;
};

}  // namespace qbase::test
