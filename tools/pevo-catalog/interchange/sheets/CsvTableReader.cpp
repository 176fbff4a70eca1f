/*
 * Reads one table's CSV file and gives its cells by the table's own columns, whatever order the
 * header puts them in. The constructor reads the header and maps each column of the table to a
 * field; Next then loads one row at a time into `fields_`, and the typed getters look cells up
 * through that map. A getter therefore needs a Next that returned true: before the first one
 * `fields_` still holds the header, and after the end it is empty. Refusals name the file, and the
 * row and column where they are known.
 */
#include "tools/pevo-catalog/interchange/sheets/CsvTableReader.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/common/InputFile.h"
#include "tools/pevo-catalog/interchange/sheets/CsvTableFile.h"

namespace pevo::catalog::interchange {
namespace {

std::string FileName(const TableSpec& table) { return std::string(table.name) + ".csv"; }

// The file of `table`, opened after checking that it is a regular file (a
// FIFO in its place would be waited on, a device read without end).
std::ifstream OpenTable(const std::filesystem::path& file, const std::string& name) {
  switch (StateOfInputFile(file)) {
    case InputFileState::Regular: break;
    case InputFileState::Missing: authoring::Refuse(name, "no such file in " + PathText(file.parent_path()));
    case InputFileState::NotRegular: authoring::Refuse(name, "not a regular file in " + PathText(file.parent_path()));
  }
  // Binary mode, so that the count of bytes read can be compared with the file's size in Next.
  std::ifstream in(file, std::ios::binary);
  if (!in) authoring::Refuse(name, "cannot be read");
  return in;
}

// The size of `file` as it was opened.
std::uint64_t SizeOf(const std::filesystem::path& file, const std::string& name) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) authoring::Refuse(name, "cannot be read: " + error.message());
  return size;
}

// An empty line is read as one unquoted empty field. A line holding just `""` is not blank: in a
// table of one column it is a row with an empty text.
bool IsBlank(const std::vector<CsvField>& fields) {
  return fields.size() == 1 && !fields.front().quoted && fields.front().text.empty();
}

// Only the letters A to Z of `text` are folded, so `lower` must be in lower case already. The
// sizes are compared first because std::equal takes its length from `text` alone.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
         });
}

}  // namespace

// `fieldOfColumn_` has an entry for each column of the table, -1 until the header names it. For
// columns A, B, C and the header `C,A` it ends as 1, -1, 0. The names reach `reader_` only after
// the header has been checked, so refusals up to then give a column's number.
CsvTableReader::CsvTableReader(const std::filesystem::path& directory, const TableSpec& table,
                               std::initializer_list<int> required)
    : table_(table),
      file_(OpenTable(CsvTableFile(directory, table), FileName(table))),
      fileSize_(SizeOf(CsvTableFile(directory, table), FileName(table))),
      reader_(file_, FileName(table)),
      fieldOfColumn_(table.columns.size(), -1) {
  // One field more than the table's columns is read, to be refused by name.
  if (!reader_.Next(fields_, table.columns.size() + 1))
    authoring::Refuse(FileName(table), "no header row (expected the columns of the table)");
  std::vector<std::string> names;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const std::string& name = fields_[i].text;
    const auto known = std::find(table.columns.begin(), table.columns.end(), name);
    if (known == table.columns.end()) {
      // Spreadsheets set to some languages save CSV with semicolons or tabs.
      if (fields_.size() == 1 && name.find_first_of(";\t") != std::string::npos)
        authoring::Refuse(reader_.RowPlace(), "the header is one field: save the table with commas between fields");
      std::string expected;
      for (const std::string_view column : table.columns)
        expected += (expected.empty() ? "" : ", ") + std::string(column);
      authoring::Refuse(reader_.PlaceOf(i),
                        "unknown column " + authoring::Quoted(name) + " (the columns are " + expected + ")");
    }
    int& field = fieldOfColumn_[static_cast<std::size_t>(known - table.columns.begin())];
    // With unknown and repeated names both refused, an accepted header has at most as many fields
    // as the table has columns.
    if (field >= 0) authoring::Refuse(reader_.PlaceOf(i), "column " + authoring::Quoted(name) + " is named twice");
    field = static_cast<int>(i);
    names.push_back(name);
  }
  // Asks only that the header names the column; whether a cell may be empty is for the getters to
  // decide.
  for (const int column : required) {
    if (fieldOfColumn_[static_cast<std::size_t>(column)] < 0)
      authoring::Refuse(reader_.RowPlace(), "the header lacks the column " +
                                                authoring::Quoted(table.columns[static_cast<std::size_t>(column)]));
  }
  // Taken before `names` is moved from on the next line.
  headerWidth_ = names.size();
  reader_.NameColumns(std::move(names));
}

bool CsvTableReader::Next() {
  const std::size_t width = headerWidth_;
  do {
    // Rows with more fields than the header are refused inside this call. A failed read also ends
    // the rows, and shows only as a byte count short of the file's size.
    if (!reader_.Next(fields_, width)) {
      if (reader_.bytesRead() != fileSize_) authoring::Refuse(FileName(table_), "could not be read whole");
      return false;
    }
  } while (IsBlank(fields_));
  // Only a row with too few fields gets here. Refusing it keeps each index in `fieldOfColumn_`
  // within `fields_`, which Cell relies on.
  if (fields_.size() != width) {
    authoring::Refuse(RowPlace(), std::to_string(fields_.size()) + (fields_.size() == 1 ? " cell" : " cells") +
                                      " where the header has " + std::to_string(width));
  }
  return true;
}

// Uses the table's name for the column, not a field's index, so a column the header leaves out can
// be named too.
std::string CsvTableReader::PlaceOf(int column) const {
  return RowPlace() + ", column " + authoring::Quoted(table_.columns[static_cast<std::size_t>(column)]);
}

void CsvTableReader::Fail(int column, const std::string& message) const { authoring::Refuse(PlaceOf(column), message); }

// Null when the header lacks the column. The pointer is into `fields_`, which the next call of
// Next refills.
const CsvField* CsvTableReader::Cell(int column) const {
  const int field = fieldOfColumn_[static_cast<std::size_t>(column)];
  return field < 0 ? nullptr : &fields_[static_cast<std::size_t>(field)];
}

// An empty cell without quotes is no value, while `""` is an empty text; OptionalNonEmptyText
// treats both as no value.
std::optional<std::string> CsvTableReader::OptionalText(int column) const {
  const CsvField* cell = Cell(column);
  if (cell == nullptr || (cell->text.empty() && !cell->quoted)) return std::nullopt;
  return cell->text;
}

std::optional<std::string> CsvTableReader::OptionalNonEmptyText(int column) const {
  const CsvField* cell = Cell(column);
  if (cell == nullptr || cell->text.empty()) return std::nullopt;
  return cell->text;
}

// Never refuses: a cell without a value gives an empty text.
std::string CsvTableReader::RequiredText(int column) const { return OptionalText(column).value_or(""); }

std::string CsvTableReader::RequiredNonEmptyText(int column) const {
  auto text = OptionalNonEmptyText(column);
  if (!text) Fail(column, "must not be empty");
  return *text;
}

std::optional<std::int16_t> CsvTableReader::OptionalShort(int column) const {
  const auto text = OptionalNonEmptyText(column);
  if (!text) return std::nullopt;
  std::int16_t number = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, number);
  // The whole text must be the number: `12.0` stops at the point, `40000` is out of range, and a
  // leading space or plus sign is not taken.
  if (error != std::errc() || stop != end)
    Fail(column, "expected an integer from -32768 to 32767, not " + authoring::Quoted(*text));
  return number;
}

std::int16_t CsvTableReader::RequiredShort(int column) const {
  const auto number = OptionalShort(column);
  if (!number) Fail(column, "must not be empty");
  return *number;
}

// The fallback stands for a missing column and for an empty cell, in quotes or not; any other text
// must be one of the two words, in upper or lower case.
bool CsvTableReader::FlagOr(int column, bool fallback) const {
  const auto text = OptionalNonEmptyText(column);
  if (!text) return fallback;
  if (EqualsIgnoringCase(*text, kTrueText)) return true;
  if (EqualsIgnoringCase(*text, kFalseText)) return false;
  Fail(column, "expected true or false, not " + authoring::Quoted(*text));
}

}  // namespace pevo::catalog::interchange
