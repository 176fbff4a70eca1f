/*
 * Forwards a reader's warning to the platform's debug message manager, with file and line from the
 * source location and tag and date from the check.
 */
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReaderWarnings.h"

#include "platform/dral/DebugMessageMgr.h"

namespace pevo {

void ShowReaderWarning(const char* function, const wchar_t* message, const ReaderCheck& check,
                       std::source_location where) {
  dral::DebugMessageMgr::GetDebugMessageMgr().ShowDebugWarn(where.file_name(), static_cast<int>(where.line()), function,
                                                            message, check.tag, check.date);
}

}  // namespace pevo
