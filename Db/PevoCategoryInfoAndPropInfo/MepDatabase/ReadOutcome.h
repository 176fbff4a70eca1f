#pragma once
// Why a store reader returned false, kept in this thread's status
// (interface/PevoLastStatus.h). Each helper that records a reason returns
// false, so that a reader's failing path reads `return ...Failed(...)`.
// Nothing is put into words unless a read fails.

#include <string>
#include <string_view>

#include "interface/PevoLastStatus.h"
#include "platform/qbase/CQbase.h"

namespace pevo {

// An operation's result as the host gets it: on true this thread's status
// becomes Found; on false it keeps the reason that the reader recorded.
bool Answered(bool found);

// The host's kind of a store failure.
PevoStatusKind HostStatusKind(qbase::StatusKind kind);

// Records the reason of db's last failed call, as the store gave it; false.
bool StoreFailed(const CQbase& db);

// A read through db met a file in the way (a damaged page, a read error)
// that the reader went past: records the store's reason, as damage when a
// later miss has taken its place; false.
bool FileFailed(const CQbase& db);

// After a fetch on db found nothing: true when no record met the request
// (the reader goes on without it); otherwise the store's reason (a damaged
// or unreadable file) is recorded and the result is false.
bool NothingFound(const CQbase& db);

// After a lookup of key on db found nothing: records why, NotFound as
// `FILE: no WHAT "KEY"` or the store's reason when a file stood in the way;
// false.
bool LookupFailed(const CQbase& db, const std::wstring& filePath, std::string_view what, const std::wstring& key);

// Whether the read that just failed failed only because the factory gave no
// record to fill: the item is then left out and the read goes on.
bool OnlyTheRecordWasMissing();

// Records a reason of the reader's own; false.
bool ReadFailed(PevoStatusKind kind, std::string_view message);

// The decimal text of a number. The add-in writes its numbers with this,
// not std::to_string, whose digit table the store's library would bind to
// here and so keep the add-in loaded after its host unloads it.
std::string DecimalText(int number);

// Records NotFound for a key that a file does not hold; false. The message
// reads `FILE: no WHAT "KEY"`.
bool KeyNotFound(const std::wstring& filePath, std::string_view what, const std::wstring& key);

}  // namespace pevo
