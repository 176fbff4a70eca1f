#pragma once
// The status of this thread's last query operation, as errno or
// GetLastError are for system calls: every operation of the query service
// sets it before it returns, Found when it returned true and otherwise why
// it returned false. Each thread has its own, which nothing else changes
// but SetPevoLastStatus.
//
//   if (!service->GetCategoryInfo(id, category))
//     std::wcerr << pevo::PevoLastStatus().message << L"\n";

#include <string>
#include <string_view>

#include "interface/PevoInterfaceExport.h"

namespace pevo {

enum class PevoStatusKind {
  // The operation returned true.
  Found,
  // The catalogue was read and holds nothing for the key.
  NotFound,
  // A file of the catalogue, or its directory, is not there.
  NoCatalog,
  // A file is there but cannot be opened or read (permission, I/O error,
  // not a regular file).
  Unreadable,
  // A file's content is damaged, of another kind or format version, or was
  // built with another dictionary.
  Damaged,
  // A publish of the catalogue did not finish within the wait a reader
  // allows it; asking again later may succeed.
  Busy,
  // An argument that no catalogue can answer (a value number above 32767,
  // an out-argument left empty where a record was expected).
  BadArgument,
  // The factory gave no record object to fill.
  NoRecord,
};

struct PevoStatus {
  PevoStatusKind kind = PevoStatusKind::Found;
  // What went wrong, naming the file where one is at fault; empty for Found.
  std::wstring message;
};

// This thread's last status; Found with an empty message before any
// operation ran on the thread.
PEVO_INTERFACE_API PevoStatus PevoLastStatus();

// The kind alone, without the message.
PEVO_INTERFACE_API PevoStatusKind PevoLastStatusKind();

// Sets this thread's status, the message given as UTF-8 (the query service
// does this; a host may reset it). A message longer than the status keeps
// (about 2000 bytes) is cut at a character boundary.
PEVO_INTERFACE_API void SetPevoLastStatus(PevoStatusKind kind, std::string_view utf8Message = {});

// The kind as a short lower-case word ("not found", "damaged", ...).
PEVO_INTERFACE_API const char* PevoStatusKindName(PevoStatusKind kind);

}  // namespace pevo
