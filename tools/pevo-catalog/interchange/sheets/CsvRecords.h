#pragma once
// Records of CSV text as RFC 4180 describes them: fields separated by
// commas, records by CRLF (LF alone is accepted too), a field in double
// quotes where it holds a comma, a quote or a line break, a quote inside
// it doubled. The text is UTF-8; a byte order mark at the start is skipped.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "tools/pevo-catalog/authoring/Place.h"

namespace pevo::catalog::interchange {

// The longest field the reader takes, in bytes. Longer fields are refused
// as they are read, so that no input makes the reader hold more.
inline constexpr std::size_t kMaxCsvFieldBytes = 1 << 20;

// One field as read: its text, and whether it was written in quotes (an
// empty field in quotes, `""`, is an empty text; one without them is no
// value at all).
struct CsvField {
  std::string text;
  bool quoted = false;
};

// Appends one record of `fields` to `out`, ending it with CRLF. A field is
// quoted where RFC 4180 needs it, and an empty field where `quoted` says so.
void AppendCsvRecord(std::string& out, const std::vector<CsvField>& fields);

// Reads the records of one CSV text from a stream. Throws SourceError
// ("FILE, row 3, column 2: ...") for a quote that does not close, text
// after a closing quote, a quote inside an unquoted field, a field longer
// than kMaxCsvFieldBytes, a record with more than its maximum of fields,
// U+0000 or bytes that are not UTF-8.
class CsvReader {
public:
  // Reads from `in`, naming `fileName` in its messages.
  CsvReader(std::istream& in, std::string fileName);

  // Reads the next record into `fields`, at most `maxFields` of them; false
  // at the end of the text. A line break at the very end starts no record.
  bool Next(std::vector<CsvField>& fields, std::size_t maxFields);

  // The number of the record last read (the first is row 1), as a
  // spreadsheet numbers its rows: a field's line breaks start no new row.
  std::size_t row() const { return row_; }

  // Names the columns, so that messages name a field by its column's name
  // instead of its number.
  void NameColumns(std::vector<std::string> names) { columnNames_ = std::move(names); }

  // The place of field `index` (from 0) of the record last read, as
  // messages name it: "FILE, row 3, column \"name\"" (or "column 2").
  std::string PlaceOf(std::size_t index) const;

  // The number of bytes taken from the stream so far. A stream buffer tells
  // a failed read from the end of its text only by this count falling short.
  std::uint64_t bytesRead() const { return bytesRead_; }

  // The place of the record last read, "FILE, row 3", as a text and as
  // the model keeps it.
  std::string RowPlace() const { return rowNames_->Name(row_); }
  authoring::Place KeptRowPlace() const { return {rowNames_, row_}; }

private:
  void SkipByteOrderMark();
  int Peek();
  int Take();
  void ReadQuoted(CsvField& field, std::size_t index);
  void ReadPlain(CsvField& field, std::size_t index);
  void CheckText(const CsvField& field, std::size_t index) const;
  [[noreturn]] void Fail(std::size_t index, const std::string& message) const;

  std::streambuf& in_;
  std::shared_ptr<const authoring::Place::RowNames> rowNames_;
  std::vector<std::string> columnNames_;
  std::string pending_;  // bytes looked at past a byte order mark that was none
  std::uint64_t bytesRead_ = 0;
  std::size_t row_ = 0;
  bool atStart_ = true;
};

}  // namespace pevo::catalog::interchange
