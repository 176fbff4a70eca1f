#pragma once
// The outcome of a store operation: ok, or what kind of failure and why.
// Every failure inside the store is carried by one Status, from the call
// that found it up to the caller, with the text a person reads.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace qbase {

enum class StatusKind {
  Ok,
  // The record, class or value asked for is not there.
  NotFound,
  // A file of the store is not at its path.
  NoSuchFile,
  // A file is there but cannot be opened or read (permission, I/O error);
  // systemError holds the errno or Windows error when there is one.
  Unreadable,
  // A file's content breaks the format; the message names the file, the
  // section and what is wrong.
  Damaged,
  // A file of another kind or format version.
  WrongKind,
  // A data file built with another dictionary than the one it is read with.
  OtherDictionary,
  // A publish did not finish within the wait that a reader allows it.
  Busy,
  // Content, a layout or an argument that the store does not accept.
  Refused,
  // A file or directory could not be written, replaced or flushed;
  // systemError as for Unreadable.
  WriteFailed,
  // A publish put the new files in place, but a later step failed (the
  // directory's flush): readers are served the new catalogue, which a
  // crash of the system may still take back. systemError as above.
  NotDurable,
  // A publish put the new files in place durably, but could not remove
  // names that it leaves beside them (the old catalogue's generation
  // names, which the next publish removes): readers are served the new
  // catalogue; the message names what is left.
  LeftBehind,
};

class Status {
public:
  // Ok.
  Status() = default;
  Status(StatusKind kind, std::string message, int systemError = 0)
      : m_kind(kind), m_message(std::move(message)), m_systemError(systemError) {}

  static Status NotFound(std::string message) { return {StatusKind::NotFound, std::move(message)}; }
  static Status NoSuchFile(std::string message) { return {StatusKind::NoSuchFile, std::move(message)}; }
  static Status Unreadable(std::string message, int systemError = 0) {
    return {StatusKind::Unreadable, std::move(message), systemError};
  }
  static Status Damaged(std::string message) { return {StatusKind::Damaged, std::move(message)}; }
  static Status WrongKind(std::string message) { return {StatusKind::WrongKind, std::move(message)}; }
  static Status OtherDictionary(std::string message) { return {StatusKind::OtherDictionary, std::move(message)}; }
  static Status Busy(std::string message) { return {StatusKind::Busy, std::move(message)}; }
  static Status Refused(std::string message) { return {StatusKind::Refused, std::move(message)}; }
  static Status WriteFailed(std::string message, int systemError = 0) {
    return {StatusKind::WriteFailed, std::move(message), systemError};
  }

  bool ok() const { return m_kind == StatusKind::Ok; }
  StatusKind kind() const { return m_kind; }
  // What went wrong, for a person; empty when ok.
  const std::string& message() const { return m_message; }
  // The errno (POSIX) or Windows error behind the failure; 0 when none.
  int systemError() const { return m_systemError; }

  // The same failure with context put before its message, as in
  // "NAME.qpd: " + message.
  Status Prefixed(std::string_view context) const { return {m_kind, std::string(context) + m_message, m_systemError}; }

private:
  StatusKind m_kind = StatusKind::Ok;
  std::string m_message;
  int m_systemError = 0;
};

// A failed Status as an exception, for callers that report failures by
// throwing; the store itself never throws it. what() is the message.
class StatusError : public std::runtime_error {
public:
  explicit StatusError(Status status) : std::runtime_error(status.message()), m_status(std::move(status)) {}
  const Status& status() const { return m_status; }

private:
  Status m_status;
};

}  // namespace qbase
