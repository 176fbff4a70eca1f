// CSV text as RFC 4180 writes it, read back field by field, and the faults
// of hostile text refused at their row and column.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/pevo-catalog/interchange/sheets/CsvRecords.h"
#include "tools/pevo-catalog/authoring/SourceError.h"

namespace pevo::catalog::interchange {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Reads records until Next returns false and keeps their texts, not whether a field was quoted.
// The same field list is handed to Next for every record. A fault leaves as the reader's
// exception, and the records read before it are lost.
Records ReadAll(const std::string& text, std::size_t maxFields = 8) {
  std::istringstream in(text);
  CsvReader reader(in, "t.csv");
  Records records;
  std::vector<CsvField> fields;
  while (reader.Next(fields, maxFields)) {
    auto& record = records.emplace_back();
    for (const CsvField& field : fields) record.push_back(field.text);
  }
  return records;
}

// Gives the message of the refusal, or "(read)" for text that was accepted, which matches no
// expected message.
std::string Refusal(const std::string& text, std::size_t maxFields = 8) {
  try {
    ReadAll(text, maxFields);
  } catch (const SourceError& error) {
    return error.what();
  }
  return "(read)";
}

TEST(CsvRecords, ReadsWhatRfc4180Allows) {
  // U+FF21 is EF BC A1 and the byte order mark EF BB BF: a reader that judged by the first byte
  // would eat a character. Two commas alone make three empty fields, while an empty text makes no
  // record.
  const struct {
    std::string text;
    Records records;
  } cases[] = {
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},  // LF alone, no break at the end
      {"\xEF\xBB\xBF"
       "a,b\n",
       {{"a", "b"}}},                                 // a byte order mark
      {"\xEF\xBC\xA1,b\n", {{"\xEF\xBC\xA1", "b"}}},  // U+FF21, which starts as a mark does
      {"\"x, y\",\"say \"\"hi\"\"\"\n", {{"x, y", "say \"hi\""}}},
      {"\"two\r\nlines\",z\r\n", {{"two\r\nlines", "z"}}},  // a break inside quotes is text
      {",,\n", {{"", "", ""}}},
      {" a , b \n", {{" a ", " b "}}},  // spaces are text
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.text), c.records) << c.text;
}

TEST(CsvRecords, TellsAnEmptyTextFromAnEmptyCell) {
  // Both cells have the text "", so the quoted flag is all that tells them apart.
  std::istringstream in("\"\",\n");
  CsvReader reader(in, "t.csv");
  std::vector<CsvField> fields;
  ASSERT_TRUE(reader.Next(fields, 2));
  // Fatal, because the lines below index both fields.
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_TRUE(fields[0].quoted);
  EXPECT_FALSE(fields[1].quoted);
}

// The place the model keeps of a row reads as the row's place did when it
// was read, after the reader has moved on and is gone.
TEST(CsvRecords, AKeptRowPlaceReadsAsTheRowPlace) {
  // Declared outside the block, so that the places outlive the reader and its stream.
  std::vector<authoring::Place> kept;
  std::vector<std::string> texts;
  {
    std::istringstream in("a\n\"two\nlines\"\nc\n");
    CsvReader reader(in, "values.csv");
    std::vector<CsvField> fields;
    while (reader.Next(fields, 1)) {
      kept.push_back(reader.KeptRowPlace());
      texts.push_back(reader.RowPlace());
    }
  }
  // Rows count records, not lines: the break inside the quotes adds none, so "c" is row 3 although
  // it stands on the fourth line.
  ASSERT_EQ(texts, (std::vector<std::string>{"values.csv, row 1", "values.csv, row 2", "values.csv, row 3"}));
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].Text(), texts[i]);
  // A place made from a text gives that text back, and a default one is empty.
  EXPECT_EQ(authoring::Place("Properties[2].AllowedValues[0]").Text(), "Properties[2].AllowedValues[0]");
  EXPECT_EQ(authoring::Place().Text(), "");
}

TEST(CsvRecords, WrittenRecordsReadBackAsTheyWere) {
  // The flag is false even for texts that must be quoted for their comma, quote or line break; the
  // writer finds that from the text. It is set for one of the two empty fields, which is then
  // written as two quotes.
  const std::vector<CsvField> fields = {{"plain", false}, {"a,b", false}, {"\"quoted\"", false}, {"line\nbreak", false},
                                        {"", true},       {"", false},    {"Ø 暖通", false}};
  std::string text;
  AppendCsvRecord(text, fields);
  // A second record in the same string shows that the writer appends and does not overwrite.
  AppendCsvRecord(text, fields);
  // Cuts out the first record. The break inside a field is LF alone, so the first CRLF is the
  // record's end.
  EXPECT_EQ(text.substr(0, text.find("\r\n") + 2), "plain,\"a,b\",\"\"\"quoted\"\"\",\"line\nbreak\",\"\",,Ø 暖通\r\n");
  std::istringstream in(text);
  CsvReader reader(in, "t.csv");
  std::vector<CsvField> read;
  for (int record = 0; record < 2; ++record) {
    ASSERT_TRUE(reader.Next(read, 8));
    ASSERT_EQ(read.size(), fields.size());
    // Compares the texts; the flags are checked just for the two empty fields, where they carry
    // meaning.
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(read[i].text, fields[i].text) << i;
    EXPECT_TRUE(read[4].quoted);
    EXPECT_FALSE(read[5].quoted);
  }
  // The CRLF at the end does not start a third, empty record.
  EXPECT_FALSE(reader.Next(read, 8));
}

TEST(CsvRecords, RefusesFaultsAtTheirRowAndColumn) {
  // An unclosed quote is reported where it opens, not where the text ends. The case with U+0000
  // gives its length, 6, since a plain literal would end at the zero byte. In C3 28 the second
  // byte cannot continue the first.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"a,b\n\"open,c\nd\n", "t.csv, row 2, column 1: the quote that opens this field does not close"},
      {"a,\"b\"c\n", "t.csv, row 1, column 2: text after the quote that closes this field"},
      {"a\nb,c\"d\n", "t.csv, row 2, column 2: a quote inside a field that does not start with one"},
      {"a,\xC3\x28\n", "t.csv, row 1, column 2: the text is not UTF-8"},
      {"a,\xED\xA0\x80\n", "t.csv, row 1, column 2: the text is not UTF-8"},  // a surrogate
      {"a,\xC0\xAF\n", "t.csv, row 1, column 2: the text is not UTF-8"},      // overlong
      {std::string("a,b\0c\n", 6), "t.csv, row 1, column 2: a text must not contain U+0000"},
      {"a,b,c,d\n", "t.csv, row 1, column 4: more fields than the 3 columns of the table"},
      {"a\n" + std::string(kMaxCsvFieldBytes + 1, 'x'), "t.csv, row 2, column 1: a field longer than"},
      {"a\n\"" + std::string(kMaxCsvFieldBytes + 1, 'x'), "t.csv, row 2, column 1: a field longer than"},
  };
  for (const auto& c : cases) {
    // With 3 columns the fourth field of "a,b,c,d" is refused, while the other cases stay within
    // the limit.
    const std::string refusal = Refusal(c.text, 3);
    // Compares the start, which lets a case leave out the size limit that ends its message. The
    // text shown is cut because two cases are longer than the largest field.
    EXPECT_EQ(refusal.substr(0, c.message.size()), c.message) << c.text.substr(0, 40);
  }
}

}  // namespace
}  // namespace pevo::catalog::interchange
