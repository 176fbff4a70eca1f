/*
 * Wraps SQLite's C calls so that destructors free the handles and error codes become exceptions. A
 * connection must outlive its statements, which keep its raw handle. A statement goes through
 * bind, step, column reads and reset, in that order, and can then start again.
 */
#include "bench/queries/SqliteHandles.h"

#include "platform/dral/StringUtil.h"

namespace pevo::bench {

namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw SqliteError(what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

void ConfigureSqliteForThreads() {
  // SQLite accepts this setting before it is initialized; afterwards the call returns an error,
  // which throws here.
  if (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) != SQLITE_OK) throw SqliteError("cannot configure SQLite");
}

SqliteConnection::SqliteConnection(const std::string& path, int flags) {
  if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
    // The message belongs to the handle, so it is copied before the close. A constructor that
    // throws gets no destructor call, hence the close by hand.
    const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
    sqlite3_close(m_db);
    throw SqliteError("cannot open " + path + ": " + message);
  }
}

SqliteConnection::~SqliteConnection() { sqlite3_close(m_db); }

void SqliteConnection::Execute(const char* sql) const {
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(m_db, sql);
}

SqliteStatement::SqliteStatement(const SqliteConnection& connection, const char* sql) : m_db(connection.get()) {
  if (sqlite3_prepare_v2(m_db, sql, -1, &m_statement, nullptr) != SQLITE_OK) Fail(m_db, sql);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_statement); }

SqliteStatement& SqliteStatement::Bind(int index, std::string_view utf8) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, which lets the wide overload
  // pass a temporary string.
  if (sqlite3_bind_text(m_statement, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    Fail(m_db, "bind");
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::wstring& text) {
  return Bind(index, std::string_view(dral::StringUtil::ToUtf8(text)));
}

SqliteStatement& SqliteStatement::Bind(int index, int value) {
  if (sqlite3_bind_int(m_statement, index, value) != SQLITE_OK) Fail(m_db, "bind");
  return *this;
}

bool SqliteStatement::Step() {
  const int result = sqlite3_step(m_statement);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  Fail(m_db, "step");
}

void SqliteStatement::Reset() {
  // sqlite3_reset alone keeps the old parameters; the second call sets them to NULL.
  sqlite3_reset(m_statement);
  sqlite3_clear_bindings(m_statement);
}

std::string_view SqliteStatement::Utf8(int column) const {
  // Fetching the text first converts it to UTF-8, so the byte count below refers to that form. The
  // view ends with the next Step or Reset, and NULL gives an empty one.
  const auto* text = sqlite3_column_text(m_statement, column);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))};
}

std::wstring SqliteStatement::Text(int column) const { return dral::StringUtil::ToWString(Utf8(column)); }

int SqliteStatement::Int(int column) const { return sqlite3_column_int(m_statement, column); }

}  // namespace pevo::bench
