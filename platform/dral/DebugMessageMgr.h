#pragma once
// The platform's debug-warning channel. Code that notices a condition a
// developer should see (a null argument, say) reports it here and goes on.
// Warnings reach one sink; the default sink writes
// "warning: FUNCTION: MESSAGE" as one line of UTF-8 to standard error.
//
// Threads: the sink runs on the thread that reports the warning, inside
// ShowDebugWarn, and no lock is held while it runs. Queries on several
// threads report at once, so the sink may run on several threads at once
// and must be safe for that. It must not throw: the exception would leave
// ShowDebugWarn into the code that reported the warning.

#include <functional>
#include <string>

#include "platform/dral/DralExport.h"

namespace dral {

// One warning as the caller gave it.
struct DebugWarning {
  std::string file;      // source file of the calling statement
  int line = 0;          // its line
  std::string function;  // qualified function name
  std::wstring message;
  std::wstring tag;   // maintainer tag
  std::wstring date;  // date of the check, e.g. "2020-10-31"
};

using DebugWarningSink = std::function<void(const DebugWarning&)>;

class DRAL_API DebugMessageMgr {
public:
  // The process-wide manager.
  static const DebugMessageMgr& GetDebugMessageMgr();

  // Reports a warning to the current sink.
  void ShowDebugWarn(const char* file, int line, const char* function, const std::wstring& message,
                     const std::wstring& tag, const std::wstring& date) const;

  // Replaces the sink (an empty function restores the default) and returns
  // the previous one; an empty function when the default was in place. Safe
  // while other threads report warnings, and from within a sink. A warning
  // already under way when it returns may still reach the previous sink.
  static DebugWarningSink SetSink(DebugWarningSink sink);

  // The default sink: one line on standard error, in a single write, so
  // that the lines of several threads do not mix.
  static void WriteToStandardError(const DebugWarning& warning);

private:
  DebugMessageMgr() = default;
};

}  // namespace dral
