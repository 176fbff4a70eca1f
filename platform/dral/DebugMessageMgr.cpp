/*
 * Delivers each debug warning to the sink installed at that moment, or to standard error when
 * there is none. ShowDebugWarn copies the shared pointer under the slot's mutex and calls the sink
 * only after releasing it, so a sink may itself call SetSink without deadlock.
 */
#include "platform/dral/DebugMessageMgr.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/dral/StringUtil.h"

namespace dral {
namespace {

// The current sink, swapped as a whole so that a warning in flight keeps the
// sink it started with while another thread installs a new one.
struct SinkSlot {
  std::mutex mutex;
  std::shared_ptr<const DebugWarningSink> sink;
};

SinkSlot& Slot() {
  static SinkSlot slot;
  return slot;
}

}  // namespace

const DebugMessageMgr& DebugMessageMgr::GetDebugMessageMgr() {
  static const DebugMessageMgr instance;
  return instance;
}

void DebugMessageMgr::ShowDebugWarn(const char* file, int line, const char* function, const std::wstring& message,
                                    const std::wstring& tag, const std::wstring& date) const {
  // A null file or function becomes empty text, since a std::string must not be built from a null
  // pointer.
  const DebugWarning warning{file ? file : "", line, function ? function : "", message, tag, date};
  std::shared_ptr<const DebugWarningSink> sink;
  {
    std::lock_guard<std::mutex> lock(Slot().mutex);
    sink = Slot().sink;
  }
  if (sink && *sink)
    (*sink)(warning);
  else
    WriteToStandardError(warning);
}

DebugWarningSink DebugMessageMgr::SetSink(DebugWarningSink sink) {
  // An empty function is stored as a null pointer, which sends later warnings to standard error.
  auto next = sink ? std::make_shared<const DebugWarningSink>(std::move(sink)) : nullptr;
  std::lock_guard<std::mutex> lock(Slot().mutex);
  auto previous = std::exchange(Slot().sink, std::move(next));
  // The old sink is copied, not moved out, because a warning in flight may still be running it.
  return previous ? *previous : DebugWarningSink{};
}

void DebugMessageMgr::WriteToStandardError(const DebugWarning& warning) {
  const std::string line = "warning: " + warning.function + ": " + StringUtil::ToUtf8(warning.message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace dral
