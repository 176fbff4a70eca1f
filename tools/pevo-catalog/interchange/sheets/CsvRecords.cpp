/*
 * Writes CSV records into a string and reads them back from a stream's buffer byte by byte.
 * CsvReader::Next drives the reading: it reads a field with or without quotes, checks its text,
 * and lets the byte after it decide whether another field follows, the record ends or the text is
 * refused. Fields get their bytes through Peek and Take, which first serve those that the search
 * for a byte order mark took too early.
 */
#include "tools/pevo-catalog/interchange/sheets/CsvRecords.h"

#include <stdexcept>

#include "tools/pevo-catalog/WellFormedUtf8.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"

namespace pevo::catalog::interchange {
namespace {

using Traits = std::char_traits<char>;

// An empty text needs its quotes to be told from no value when it is read back. On a text that is
// not empty `quoted` has no effect, so `abc` read in quotes is written without them.
bool NeedsQuotes(const CsvField& field) {
  return (field.quoted && field.text.empty()) || field.text.find_first_of(",\"\r\n") != std::string::npos;
}

std::streambuf& BufferOf(std::istream& in) {
  if (in.rdbuf() == nullptr) throw std::invalid_argument("CsvReader: a stream without a buffer");
  return *in.rdbuf();
}

// The rows of one file, "FILE, row 3".
class CsvRowNames final : public authoring::Place::RowNames {
public:
  explicit CsvRowNames(std::string fileName) : fileName_(std::move(fileName)) {}
  std::string Name(std::uint64_t row) const override { return fileName_ + ", row " + std::to_string(row); }

private:
  std::string fileName_;
};

}  // namespace

void AppendCsvRecord(std::string& out, const std::vector<CsvField>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    const CsvField& field = fields[i];
    if (!NeedsQuotes(field)) {
      out += field.text;
      continue;
    }
    out += '"';
    for (const char c : field.text) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += "\r\n";
}

// The row names are shared, so that KeptRowPlace can pass them on with a row number instead of
// building a text for each row.
CsvReader::CsvReader(std::istream& in, std::string fileName)
    : in_(BufferOf(in)), rowNames_(std::make_shared<CsvRowNames>(std::move(fileName))) {}

std::string CsvReader::PlaceOf(std::size_t index) const {
  const std::string column =
      index < columnNames_.size() ? "\"" + columnNames_[index] + "\"" : std::to_string(index + 1);
  return RowPlace() + ", column " + column;
}

void CsvReader::Fail(std::size_t index, const std::string& message) const {
  authoring::Refuse(PlaceOf(index), message);
}

// Bytes that only begin like the mark belong to the text: one starting with EF BB 80 leaves EF BB
// in `pending_` and 80 in the stream. They are counted here, so Take does not count them again.
void CsvReader::SkipByteOrderMark() {
  static constexpr std::string_view kMark = "\xEF\xBB\xBF";
  for (const char expected : kMark) {
    const int c = in_.sgetc();
    if (c == Traits::eof() || Traits::to_char_type(c) != expected) return;  // pending_ keeps what was taken
    pending_ += Traits::to_char_type(in_.sbumpc());
    ++bytesRead_;
  }
  pending_.clear();
}

int CsvReader::Peek() {
  if (!pending_.empty()) return Traits::to_int_type(pending_.front());
  return in_.sgetc();
}

int CsvReader::Take() {
  if (!pending_.empty()) {
    const int c = Traits::to_int_type(pending_.front());
    pending_.erase(0, 1);
    return c;
  }
  const int c = in_.sbumpc();
  if (c != Traits::eof()) ++bytesRead_;
  return c;
}

void CsvReader::ReadQuoted(CsvField& field, std::size_t index) {
  field.quoted = true;
  Take();  // the opening quote
  for (;;) {
    const int c = Take();
    if (c == Traits::eof()) Fail(index, "the quote that opens this field does not close");
    if (c == '"') {
      // Two quotes stand for one: in `"a""b"` the second of the pair is taken here and one is
      // added below, giving `a"b`.
      if (Peek() != '"') return;
      Take();
    }
    // Checked before the byte is added, so a field of exactly kMaxCsvFieldBytes still passes.
    if (field.text.size() == kMaxCsvFieldBytes)
      Fail(index, "a field longer than " + std::to_string(kMaxCsvFieldBytes) + " bytes");
    field.text += Traits::to_char_type(c);
  }
}

void CsvReader::ReadPlain(CsvField& field, std::size_t index) {
  for (int c = Peek(); c != Traits::eof() && c != ',' && c != '\r' && c != '\n'; c = Peek()) {
    if (c == '"') Fail(index, "a quote inside a field that does not start with one (write it as \"\")");
    if (field.text.size() == kMaxCsvFieldBytes)
      Fail(index, "a field longer than " + std::to_string(kMaxCsvFieldBytes) + " bytes");
    field.text += Traits::to_char_type(Take());
  }
}

void CsvReader::CheckText(const CsvField& field, std::size_t index) const {
  // U+0000 is well-formed UTF-8, so the check below would let it through.
  if (field.text.find('\0') != std::string::npos) Fail(index, "a text must not contain U+0000");
  if (!IsWellFormedUtf8(field.text)) Fail(index, "the text is not UTF-8");
}

bool CsvReader::Next(std::vector<CsvField>& fields, std::size_t maxFields) {
  fields.clear();
  if (atStart_) {
    SkipByteOrderMark();
    atStart_ = false;
  }
  if (Peek() == Traits::eof()) return false;
  ++row_;
  for (;;) {
    const std::size_t index = fields.size();
    // With `maxFields` 2, `a,b,` is refused here: the last comma starts a third field, even though
    // it is empty.
    if (index == maxFields) Fail(index, "more fields than the " + std::to_string(maxFields) + " columns of the table");
    CsvField& field = fields.emplace_back();
    if (Peek() == '"') {
      ReadQuoted(field, index);
    } else {
      ReadPlain(field, index);
    }
    CheckText(field, index);
    const int c = Take();
    if (c == ',') continue;
    if (c == '\r' && Peek() == '\n') Take();
    if (c == '\r' || c == '\n' || c == Traits::eof()) return true;
    // Reached only after a field in quotes, as ReadPlain stops at nothing but a comma, a line
    // break or the end.
    Fail(index, "text after the quote that closes this field");
  }
}

}  // namespace pevo::catalog::interchange
