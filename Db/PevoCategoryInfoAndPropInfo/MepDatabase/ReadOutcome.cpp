/*
 * Turns the results of store calls into this thread's status. Store kinds are translated by
 * HostStatusKind, and the failing paths end in ReadFailed, which writes the status and returns
 * false. NothingFound and LookupFailed look at the connection's last status, so they must run
 * before another call on that connection replaces it.
 */
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReadOutcome.h"

#include "platform/dral/StringUtil.h"

namespace pevo {

bool Answered(bool found) {
  if (found) SetPevoLastStatus(PevoStatusKind::Found);
  return found;
}

PevoStatusKind HostStatusKind(qbase::StatusKind kind) {
  switch (kind) {
    case qbase::StatusKind::Ok: return PevoStatusKind::Found;
    case qbase::StatusKind::NotFound: return PevoStatusKind::NotFound;
    case qbase::StatusKind::NoSuchFile: return PevoStatusKind::NoCatalog;
    case qbase::StatusKind::Damaged:
    case qbase::StatusKind::WrongKind:
    case qbase::StatusKind::OtherDictionary: return PevoStatusKind::Damaged;
    case qbase::StatusKind::Busy: return PevoStatusKind::Busy;
    default:
      // Unreadable, and every refusal to open or read a file that is there
      // (not a regular file, say): the file stands in the way, not its
      // content.
      return PevoStatusKind::Unreadable;
  }
}

bool StoreFailed(const CQbase& db) {
  const qbase::Status& status = db.lastStatus();
  return ReadFailed(HostStatusKind(status.kind()), status.message());
}

bool FileFailed(const CQbase& db) {
  const qbase::Status& status = db.lastStatus();
  const PevoStatusKind kind = HostStatusKind(status.kind());
  // Only the kind is replaced; the message is still the one from the last status.
  return ReadFailed(kind == PevoStatusKind::NotFound ? PevoStatusKind::Damaged : kind, status.message());
}

bool NothingFound(const CQbase& db) {
  if (db.lastStatusKind() == qbase::StatusKind::NotFound) return true;
  return StoreFailed(db);
}

bool LookupFailed(const CQbase& db, const std::wstring& filePath, std::string_view what, const std::wstring& key) {
  // When NothingFound is false it has already recorded the store's reason, and the && keeps
  // KeyNotFound from overwriting it.
  return NothingFound(db) && KeyNotFound(filePath, what, key);
}

// Valid only straight after the failed read, before another helper changes the status.
bool OnlyTheRecordWasMissing() { return PevoLastStatusKind() == PevoStatusKind::NoRecord; }

bool ReadFailed(PevoStatusKind kind, std::string_view message) {
  SetPevoLastStatus(kind, message);
  return false;
}

std::string DecimalText(int number) {
  // Digits are taken from the magnitude as unsigned, so INT_MIN needs no care.
  auto magnitude = number < 0 ? 0U - static_cast<unsigned>(number) : static_cast<unsigned>(number);
  std::string digits;
  // The body runs at least once, so 0 gives "0". For -120 the digits grow as "0", "20", "120", and
  // the sign is added last.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  return number < 0 ? "-" + digits : digits;
}

bool KeyNotFound(const std::wstring& filePath, std::string_view what, const std::wstring& key) {
  return ReadFailed(PevoStatusKind::NotFound, dral::StringUtil::ToUtf8(filePath) + ": no " + std::string(what) + " \"" +
                                                  dral::StringUtil::ToUtf8(key) + "\"");
}

}  // namespace pevo
