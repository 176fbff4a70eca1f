/*
 * Serves one table's CSV file as a source of rows behind the TableRows interface. OpenCsvTableRows
 * builds an object that checks and opens the file, records its size, and leaves the parsing and
 * the naming of places to its CsvReader. The recorded size is compared with the bytes read once
 * the rows have run out.
 */
#include "tools/pevo-catalog/interchange/sheets/CsvFileRows.h"

#include <fstream>
#include <system_error>

#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/common/InputFile.h"
#include "tools/pevo-catalog/interchange/sheets/CsvTableFile.h"

namespace pevo::catalog::interchange {
namespace {

// The file of `table`, opened after checking that it is a regular file (a
// FIFO in its place would be waited on, a device read without end).
std::ifstream OpenTable(const std::filesystem::path& file, const std::string& name) {
  switch (StateOfInputFile(file)) {
    case InputFileState::Regular: break;
    case InputFileState::Missing: authoring::Refuse(name, "no such file in " + PathText(file.parent_path()));
    case InputFileState::NotRegular: authoring::Refuse(name, "not a regular file in " + PathText(file.parent_path()));
  }
  // Binary mode keeps line breaks as they stand in the file: were CRLF turned into LF, the bytes
  // read would fall short of the file's size.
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

class CsvFileRows final : public TableRows {
public:
  // Relies on the order in which the members are declared: `name_` is filled before a refusal uses
  // it, and `file_` is open before `reader_` keeps a reference to its buffer.
  CsvFileRows(const std::filesystem::path& file, std::string name)
      : name_(std::move(name)), file_(OpenTable(file, name_)), fileSize_(SizeOf(file, name_)), reader_(file_, name_) {}

  bool Next(std::vector<CsvField>& fields, std::size_t maxFields) override {
    if (reader_.Next(fields, maxFields)) return true;
    // A failed read looks like the end of the text. If a file of 100 bytes stops after 60, the
    // rows before that have already been handed out, so a caller learns of it only by reading
    // until the end.
    if (reader_.bytesRead() != fileSize_) authoring::Refuse(name_, "could not be read whole");
    return false;
  }
  void NameColumns(std::vector<std::string> names) override { reader_.NameColumns(std::move(names)); }
  std::string TablePlace() const override { return name_; }
  std::string RowPlace() const override { return reader_.RowPlace(); }
  authoring::Place KeptRowPlace() const override { return reader_.KeptRowPlace(); }
  std::string PlaceOf(std::size_t index) const override { return reader_.PlaceOf(index); }

private:
  std::string name_;
  std::ifstream file_;
  std::uint64_t fileSize_;
  CsvReader reader_;
};

}  // namespace

std::unique_ptr<TableRows> OpenCsvTableRows(const std::filesystem::path& directory, const TableSpec& table) {
  return std::make_unique<CsvFileRows>(CsvTableFile(directory, table), std::string(table.name) + ".csv");
}

}  // namespace pevo::catalog::interchange
