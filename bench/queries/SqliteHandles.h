#pragma once
// RAII holders of an SQLite connection and of a prepared statement. Every
// failure throws SqliteError with SQLite's message.

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace pevo::bench {

// Turns off SQLite's memory statistics, whose one global mutex every SQLite
// allocation takes: what a program that uses SQLite from many threads does.
// Call before any other SQLite call.
void ConfigureSqliteForThreads();

class SqliteError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class SqliteConnection {
public:
  // flags as for sqlite3_open_v2 (SQLITE_OPEN_READONLY, ...).
  SqliteConnection(const std::string& path, int flags);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs statements that return no rows.
  void Execute(const char* sql) const;
  sqlite3* get() const { return m_db; }

private:
  sqlite3* m_db = nullptr;
};

class SqliteStatement {
public:
  SqliteStatement(const SqliteConnection& connection, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters are numbered from 1; texts are copied.
  SqliteStatement& Bind(int index, std::string_view utf8);
  SqliteStatement& Bind(int index, const std::wstring& text);
  SqliteStatement& Bind(int index, int value);
  // true while a row is current; false once the statement is done.
  bool Step();
  // Ready for new parameters.
  void Reset();

  // Columns of the current row, numbered from 0.
  std::string_view Utf8(int column) const;
  std::wstring Text(int column) const;
  int Int(int column) const;

private:
  sqlite3* m_db;
  sqlite3_stmt* m_statement = nullptr;
};

}  // namespace pevo::bench
