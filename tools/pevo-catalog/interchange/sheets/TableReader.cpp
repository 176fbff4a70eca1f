/*
 * Turns rows of text fields into typed cells addressed by the column numbers of a table. The
 * constructor consumes the header row and records which field holds which column; later lookups go
 * through that map, so the header's order does not matter. Until Next() has returned true, the
 * field buffer still holds the header, so cells are to be read only after it. The typed getters
 * rest on two readings of an empty cell: OptionalText lets a quoted empty cell count as text,
 * OptionalNonEmptyText does not.
 */
#include "tools/pevo-catalog/interchange/sheets/TableReader.h"

#include <algorithm>
#include <charconv>

#include "tools/pevo-catalog/authoring/JsonFields.h"

namespace pevo::catalog::interchange {
namespace {

// A line holding just `""` is one quoted field, so it counts as a row and is not skipped.
bool IsBlank(const std::vector<CsvField>& fields) {
  return fields.size() == 1 && !fields.front().quoted && fields.front().text.empty();
}

// Folds A to Z in `text` only, so `lower` must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
         });
}

}  // namespace

TableReader::TableReader(std::unique_ptr<TableRows> rows, const TableSpec& table, std::initializer_list<int> required)
    : table_(table), rows_(std::move(rows)), fieldOfColumn_(table.columns.size(), -1) {
  // One field more than the table's columns is read, to be refused by name.
  if (!rows_->Next(fields_, table.columns.size() + 1))
    authoring::Refuse(rows_->TablePlace(), "no header row (expected the columns of the table)");
  std::vector<std::string> names;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const std::string& name = fields_[i].text;
    const auto known = std::find(table.columns.begin(), table.columns.end(), name);
    if (known == table.columns.end()) {
      // Spreadsheets set to some languages save CSV with semicolons or tabs.
      if (fields_.size() == 1 && name.find_first_of(";\t") != std::string::npos)
        authoring::Refuse(rows_->RowPlace(), "the header is one field: save the table with commas between fields");
      std::string expected;
      for (const std::string_view column : table.columns)
        expected += (expected.empty() ? "" : ", ") + std::string(column);
      authoring::Refuse(rows_->PlaceOf(i),
                        "unknown column " + authoring::Quoted(name) + " (the columns are " + expected + ")");
    }
    // The entry is still -1 unless an earlier header field claimed the column. With the units
    // header "number,text", kNumber (1) maps to field 0 and kText (0) to field 1.
    int& field = fieldOfColumn_[static_cast<std::size_t>(known - table.columns.begin())];
    if (field >= 0) authoring::Refuse(rows_->PlaceOf(i), "column " + authoring::Quoted(name) + " is named twice");
    field = static_cast<int>(i);
    names.push_back(name);
  }
  for (const int column : required) {
    if (fieldOfColumn_[static_cast<std::size_t>(column)] < 0)
      authoring::Refuse(rows_->RowPlace(), "the header lacks the column " +
                                               authoring::Quoted(table.columns[static_cast<std::size_t>(column)]));
  }
  // Each header field is by now a known column and none comes twice, so the width cannot exceed
  // the table's number of columns.
  headerWidth_ = names.size();
  rows_->NameColumns(std::move(names));
}

bool TableReader::Next() {
  const std::size_t width = headerWidth_;
  do {
    // Blank rows are dropped before the width check, which would otherwise refuse their single
    // field in a wider table.
    if (!rows_->Next(fields_, width)) return false;
  } while (IsBlank(fields_));
  if (fields_.size() != width) {
    authoring::Refuse(RowPlace(), std::to_string(fields_.size()) + (fields_.size() == 1 ? " cell" : " cells") +
                                      " where the header has " + std::to_string(width));
  }
  return true;
}

std::string TableReader::PlaceOf(int column) const {
  const int field = fieldOfColumn_[static_cast<std::size_t>(column)];
  if (field >= 0) return rows_->PlaceOf(static_cast<std::size_t>(field));
  // A column the header lacks has no field to point at, so the row's place is completed with the
  // column's name.
  return RowPlace() + ", column " + authoring::Quoted(table_.columns[static_cast<std::size_t>(column)]);
}

void TableReader::Fail(int column, const std::string& message) const { authoring::Refuse(PlaceOf(column), message); }

// The pointer leads into the row buffer and holds only until the next call of Next().
const CsvField* TableReader::Cell(int column) const {
  const int field = fieldOfColumn_[static_cast<std::size_t>(column)];
  return field < 0 ? nullptr : &fields_[static_cast<std::size_t>(field)];
}

std::optional<std::string> TableReader::OptionalText(int column) const {
  const CsvField* cell = Cell(column);
  if (cell == nullptr || (cell->text.empty() && !cell->quoted)) return std::nullopt;
  return cell->text;
}

std::optional<std::string> TableReader::OptionalNonEmptyText(int column) const {
  const CsvField* cell = Cell(column);
  if (cell == nullptr || cell->text.empty()) return std::nullopt;
  return cell->text;
}

// Despite its name this refuses nothing: an empty cell and a column missing from the header both
// give "".
std::string TableReader::RequiredText(int column) const { return OptionalText(column).value_or(""); }

std::string TableReader::RequiredNonEmptyText(int column) const {
  auto text = OptionalNonEmptyText(column);
  // Fail does not return, so the dereference below is reached only with a value.
  if (!text) Fail(column, "must not be empty");
  return *text;
}

std::optional<std::int16_t> TableReader::OptionalShort(int column) const {
  const auto text = OptionalNonEmptyText(column);
  if (!text) return std::nullopt;
  std::int16_t number = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, number);
  // from_chars stops at the first character it cannot use: "12a" yields 12 but stops short of the
  // end, and "40000" reports an error as out of range. Both are refused.
  if (error != std::errc() || stop != end)
    Fail(column, "expected an integer from -32768 to 32767, not " + authoring::Quoted(*text));
  return number;
}

std::int16_t TableReader::RequiredShort(int column) const {
  const auto number = OptionalShort(column);
  if (!number) Fail(column, "must not be empty");
  return *number;
}

bool TableReader::FlagOr(int column, bool fallback) const {
  const auto text = OptionalNonEmptyText(column);
  if (!text) return fallback;
  if (EqualsIgnoringCase(*text, kTrueText)) return true;
  if (EqualsIgnoringCase(*text, kFalseText)) return false;
  Fail(column, "expected true or false, not " + authoring::Quoted(*text));
}

}  // namespace pevo::catalog::interchange
