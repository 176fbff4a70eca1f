#pragma once
// Waiting for other threads of a test to reach a point that they count.

#include <atomic>

namespace pevo::test {

// Blocks until the counter reaches at least target. The threads that count
// must notify the counter's waiters after each step (notify_all).
inline void AwaitCount(const std::atomic<int>& counter, int target) {
  for (int seen = counter.load(); seen < target; seen = counter.load()) counter.wait(seen);
}

}  // namespace pevo::test
