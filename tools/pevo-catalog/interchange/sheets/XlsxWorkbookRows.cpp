/*
 * Reads the sheets of an XLSX workbook as table rows, matching sheets to tables by name. The
 * constructor follows the workbook's relationships to the part of each sheet and loads the shared
 * strings, which must be there before a sheet is opened because cells name them by index. Open()
 * parses one sheet through SheetReader, which collects rows as their XML elements end, and passes
 * them to SheetRows, from which a table reader draws them one at a time. The count of shared text
 * copied into cells runs across the sheets opened from one workbook object.
 */
#include "tools/pevo-catalog/interchange/sheets/XlsxWorkbookRows.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>

#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/interchange/ids/XmlTree.h"
#include "tools/pevo-catalog/interchange/sheets/CatalogTables.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog::interchange {
namespace {

constexpr const char* kWorkbookPart = "xl/workbook.xml";
constexpr const char* kWorkbookRelsPart = "xl/_rels/workbook.xml.rels";
// Used when no relationship names a shared strings part.
constexpr const char* kDefaultSharedStringsPart = "xl/sharedStrings.xml";

// The first direct child of that name, or null. The pointer leads into `element`, which must
// outlive it.
const XmlElement* Child(const XmlElement& element, std::string_view name) {
  for (const XmlElement& child : element.children) {
    if (child.name == name) return &child;
  }
  return nullptr;
}

// The text of a shared or inline string: its <t>, or its runs' <t>s joined
// (phonetic runs left out).
std::string StringItemText(const XmlElement& item) {
  // A direct <t> wins; runs are looked at only without one.
  if (const XmlElement* text = Child(item, "t")) return text->text;
  std::string joined;
  for (const XmlElement& run : item.children) {
    if (run.name != "r") continue;
    if (const XmlElement* text = Child(run, "t")) joined += text->text;
  }
  return joined;
}

// The part a relationship's target names, from the workbook's folder.
std::string PartOfTarget(const std::string& target) {
  // A leading slash means the archive's root, and part names carry no such slash: "/xl/a.xml"
  // gives "xl/a.xml", while "a.xml" also gives "xl/a.xml".
  if (!target.empty() && target.front() == '/') return target.substr(1);
  return "xl/" + target;
}

// The column's letters of number `column` (from 0): A, B, …, Z, AA, …
std::string ColumnLetters(std::size_t column) {
  std::string letters;
  // The letters have no zero digit, hence the n - 1 in each step. Column 27 starts with n = 28: 27
  // % 26 = 1 gives B, then n = 27 / 26 = 1 gives A, so "AB".
  for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), char('A' + (n - 1) % 26));
  return letters;
}

// The column counts from 0, so B is 1.
struct SheetCell {
  std::size_t column = 0;
  CsvField value;
};

// The number counts from 1, as the spreadsheet shows it. Numbers may skip, since a sheet need not
// write its empty rows.
struct SheetRow {
  std::size_t number = 0;
  std::vector<SheetCell> cells;  // in column order, cells with a value only
};

// The rows of one sheet, "SHEET!7:7".
class SheetRowNames final : public authoring::Place::RowNames {
public:
  explicit SheetRowNames(std::string sheet) : sheet_(std::move(sheet)) {}
  std::string Name(std::uint64_t row) const override {
    return sheet_ + "!" + std::to_string(row) + ":" + std::to_string(row);
  }

private:
  std::string sheet_;
};

// Serves rows already read, in two modes. Until NameColumns is called, a row is as wide as its
// last value, which lets the header set the width. After that, rows are filled up to the header's
// width, because a sheet leaves out empty cells while TableReader refuses a row of another width.
class SheetRows final : public TableRows {
public:
  SheetRows(std::string sheet, std::vector<SheetRow> rows)
      : sheet_(std::move(sheet)), rowNames_(std::make_shared<SheetRowNames>(sheet_)), rows_(std::move(rows)) {}

  bool Next(std::vector<CsvField>& fields, std::size_t maxFields) override {
    if (next_ == rows_.size()) return false;
    const SheetRow& row = rows_[next_++];
    current_ = row.number;
    // Cleared so that the resize below makes empty fields instead of keeping values of the row
    // before.
    fields.clear();
    if (row.cells.empty()) {
      fields.emplace_back();  // a row of no values is a blank one
      return true;
    }
    // Cells are stored in rising column order, so the last one is the rightmost.
    const std::size_t last = row.cells.back().column;
    // Under a header of two columns, a value in C has last = 2 and is refused by its place. The
    // header itself is cut to maxFields instead; TableReader asks for one field more than the
    // table has and refuses the surplus.
    if (named_ && last >= maxFields) authoring::Refuse(CellPlace(last), "a value right of the header's last column");
    // With a header of four columns, a row holding A and C becomes four fields, B and D empty.
    fields.resize(named_ ? maxFields : std::min(last + 1, maxFields));
    for (const SheetCell& cell : row.cells) {
      if (cell.column < fields.size()) fields[cell.column] = cell.value;
    }
    return true;
  }
  // The names themselves are not needed, as places use column letters; the call just marks the
  // header as read.
  void NameColumns(std::vector<std::string>) override { named_ = true; }
  std::string TablePlace() const override { return "sheet " + authoring::Quoted(sheet_); }
  std::string RowPlace() const override { return rowNames_->Name(current_); }
  authoring::Place KeptRowPlace() const override { return {rowNames_, current_}; }
  std::string PlaceOf(std::size_t index) const override { return CellPlace(index); }

private:
  std::string CellPlace(std::size_t column) const {
    return sheet_ + "!" + ColumnLetters(column) + std::to_string(current_);
  }

  std::string sheet_;
  std::shared_ptr<const SheetRowNames> rowNames_;
  std::vector<SheetRow> rows_;
  std::size_t next_ = 0;
  std::size_t current_ = 0;
  bool named_ = false;
};

// Reads the rows of one sheet's XML, each row let go of once it is read.
class SheetReader {
public:
  // `sharedTextRead` counts the bytes that cells take from the shared
  // strings, over every sheet of the workbook.
  SheetReader(std::string sheet, const std::vector<std::string>& sharedStrings, std::uint64_t& sharedTextRead)
      : sheet_(std::move(sheet)), sharedStrings_(sharedStrings), sharedTextRead_(sharedTextRead) {}

  // Called as each element ends: takes a <row> of the <sheetData>, and
  // lets go of it and of all else but the sheet data's open elements.
  bool Ended(const std::vector<XmlElement*>& path) {
    // A path of two is a direct child of the root, and returning true drops the element that
    // ended. The sheet data is spared.
    if (path.size() == 2) return path[1]->name != "sheetData";
    if (path[1]->name != "sheetData") return true;
    // Cells and their values end before their row does, so they must stay in the tree until
    // TakeRow has read them.
    if (path.size() > 3) return false;  // a row's cells: read with their row
    if (path[2]->name == "row") TakeRow(*path[2]);
    return true;
  }

  std::vector<SheetRow> Take() { return std::move(rows_); }

private:
  void TakeRow(const XmlElement& element) {
    SheetRow row;
    // A row without a number follows the one before it. The same value is the lowest a given
    // number may have: after row 5, "9" is accepted and "5" refused.
    row.number = rows_.empty() ? 1 : rows_.back().number + 1;
    if (row.number > kMaxXlsxRow)
      authoring::Refuse(sheet_ + ", line " + std::to_string(element.line), "a row past the last");
    if (const std::string* number = element.Attribute("r")) {
      std::size_t given = 0;
      const auto [stop, error] = std::from_chars(number->data(), number->data() + number->size(), given);
      if (error != std::errc() || stop != number->data() + number->size() || given == 0 || given > kMaxXlsxRow)
        authoring::Refuse(sheet_ + ", line " + std::to_string(element.line),
                          "not a row number: " + authoring::Quoted(*number));
      if (given < row.number)
        authoring::Refuse(sheet_ + "!" + *number + ":" + *number, "the row comes twice or out of order");
      row.number = given;
    }
    // Both the column of a cell without a reference and the lowest column the next cell may take.
    // This keeps the cells in the rising order that SheetRows::Next relies on.
    std::size_t nextColumn = 0;
    for (const XmlElement& cell : element.children) {
      if (cell.name != "c") continue;
      std::size_t column = nextColumn;
      if (const std::string* reference = cell.Attribute("r")) column = ColumnOf(*reference, row.number, cell.line);
      if (column < nextColumn)
        authoring::Refuse(sheet_ + "!" + ColumnLetters(column) + std::to_string(row.number),
                          "the cell comes twice or out of order");
      // ColumnOf already bounds cells that carry a reference; this catches those without one that
      // are counted past the last column.
      if (column >= kMaxXlsxColumn)
        authoring::Refuse(sheet_ + ", line " + std::to_string(cell.line), "a column past the last");
      // Moves on even for a cell with no value, which still takes up its place.
      nextColumn = column + 1;
      if (auto value = ValueOf(cell, sheet_ + "!" + ColumnLetters(column) + std::to_string(row.number)))
        row.cells.push_back({column, std::move(*value)});
    }
    // A row without values is kept too, and SheetRows later presents it as a blank one.
    rows_.push_back(std::move(row));
  }

  // The column of reference `reference` ("B7"), which must lie in row `row`.
  std::size_t ColumnOf(const std::string& reference, std::size_t row, std::size_t line) const {
    // Letters are read as a number in base 26 with A as 1: "AB7" gives 1 * 26 + 2 = 28, returned
    // as 27. At most three are taken, which keeps the number small; a fourth is left to
    // from_chars, which refuses it as no digit.
    std::size_t letters = 0, column = 0;
    while (letters < reference.size() && letters < 3 && reference[letters] >= 'A' && reference[letters] <= 'Z')
      column = column * 26 + static_cast<std::size_t>(reference[letters++] - 'A' + 1);
    std::size_t number = 0;
    const char* digits = reference.data() + letters;
    const auto [stop, error] = std::from_chars(digits, reference.data() + reference.size(), number);
    if (letters == 0 || error != std::errc() || stop != reference.data() + reference.size() || number != row ||
        column > kMaxXlsxColumn)
      authoring::Refuse(sheet_ + ", line " + std::to_string(line),
                        "not a cell reference of row " + std::to_string(row) + ": " + authoring::Quoted(reference));
    // At least one letter was read, so `column` is 1 or more and the subtraction cannot wrap.
    return column - 1;
  }

  // The value of a cell; none for a cell with no value.
  std::optional<CsvField> ValueOf(const XmlElement& cell, const std::string& place) const {
    // A cell without a type is a number. Texts are returned as quoted and numbers and flags as
    // unquoted, so that TableReader::OptionalText can tell an empty text from an empty cell.
    const std::string* type = cell.Attribute("t");
    const XmlElement* value = Child(cell, "v");
    const std::string kind = type ? *type : "n";
    // Comes before the check for <v>, because an inline string keeps its text in <is>.
    if (kind == "inlineStr") {
      const XmlElement* item = Child(cell, "is");
      return CsvField{item ? StringItemText(*item) : std::string(), true};
    }
    // A cell may be written for its formatting alone; it then counts as absent.
    if (value == nullptr) return std::nullopt;
    if (kind == "s") {
      std::size_t index = 0;
      const std::string& text = value->text;
      const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), index);
      if (error != std::errc() || stop != text.data() + text.size() || index >= sharedStrings_.size())
        authoring::Refuse(place, "no shared string " + authoring::Quoted(text));
      // A shared text is copied into each cell that names it: a few bytes
      // of a sheet could otherwise name a long text without end.
      sharedTextRead_ += sharedStrings_[index].size();
      // Checked before the copy is made, so the refused text is never added to the row.
      if (sharedTextRead_ > kMaxXlsxPartBytes)
        authoring::Refuse(place, "the cells' shared texts come to more than the " +
                                     std::to_string(kMaxXlsxPartBytes >> 20) + " MiB a part may hold");
      return CsvField{sharedStrings_[index], true};
    }
    // The text result of a formula. The export writes an empty text as such a formula, and the
    // quoted mark lets it read back as an empty text.
    if (kind == "str") return CsvField{value->text, true};
    if (kind == "b") {
      if (value->text != "0" && value->text != "1")
        authoring::Refuse(place, "not a flag: " + authoring::Quoted(value->text));
      // Turned into the words that TableReader::FlagOr takes, so a flag cell and a typed "true"
      // read alike.
      return CsvField{std::string(value->text == "1" ? kTrueText : kFalseText), false};
    }
    // The number stays in the spelling the sheet has, without a detour through floating point, and
    // is parsed by the typed getters.
    if (kind == "n") return CsvField{value->text, false};
    if (kind == "e") authoring::Refuse(place, "the cell holds an error, " + authoring::Quoted(value->text));
    authoring::Refuse(place, "unknown cell type " + authoring::Quoted(kind));
  }

  std::string sheet_;
  // This and the count below belong to the workbook, which must outlive the reader.
  const std::vector<std::string>& sharedStrings_;
  std::uint64_t& sharedTextRead_;
  std::vector<SheetRow> rows_;
};

}  // namespace

XlsxWorkbookRows::XlsxWorkbookRows(const std::filesystem::path& file, std::string name)
    : archive_(file, std::move(name)) {
  // These two parts are required: a zip archive lacking either is refused as no workbook.
  const XmlElement workbook = ReadXmlPart(kWorkbookPart, true);
  const XmlElement relations = ReadXmlPart(kWorkbookRelsPart, true);
  std::string sharedStringsPart = kDefaultSharedStringsPart;
  // The targets by relation id, the first of an id kept, looked up once
  // for each sheet.
  std::unordered_map<std::string_view, const std::string*> targets;
  for (const XmlElement& relation : relations.children) {
    const std::string* type = relation.Attribute("Type");
    const std::string* target = relation.Attribute("Target");
    // Only the end of the type is compared, so the address in front of it may differ. Where
    // several relationships match, the last one counts.
    if (type && target && type->ends_with("/sharedStrings")) sharedStringsPart = PartOfTarget(*target);
    const std::string* id = relation.Attribute("Id");
    // The keys and the pointers lead into `relations`, which therefore has to stay unchanged until
    // the sheets below are resolved.
    if (relation.name == "Relationship" && id && target) targets.try_emplace(*id, target);
  }
  if (const XmlElement* sheets = Child(workbook, "sheets")) {
    for (const XmlElement& sheet : sheets->children) {
      const std::string* sheetName = sheet.Attribute("name");
      const std::string* id = sheet.Attribute("id");
      const auto target = id ? targets.find(*id) : targets.end();
      // A sheet without a name or a known target is passed over, so Open() reports it as not
      // there.
      if (sheet.name != "sheet" || !sheetName || target == targets.end()) continue;
      sheets_.push_back({*sheetName, PartOfTarget(*target->second)});
    }
  }
  // The part is optional, as a workbook without shared texts may lack it. Each <si> is a child of
  // the root; its inner elements are kept until it ends, then its text is added and the element
  // dropped. The order of adding is the index that cells use.
  ReadXmlPart(sharedStringsPart, false, [&](const std::vector<XmlElement*>& path) {
    if (path.size() != 2) return false;
    if (path.back()->name == "si") sharedStrings_.push_back(StringItemText(*path.back()));
    return true;
  });
}

// Without `ended` the whole tree is kept, as the constructor needs for the workbook and its
// relationships. An optional part that is missing gives an empty element.
XmlElement XlsxWorkbookRows::ReadXmlPart(const std::string& part, bool required, const XmlElementEnded& ended) {
  const std::optional<std::string> bytes = archive_.ReadPart(part);
  if (!bytes) {
    if (required) authoring::Refuse(archive_.name(), "not an XLSX workbook (it has no " + part + ")");
    return {};
  }
  try {
    return ReadXmlTree(*bytes, ended);
  } catch (const SourceError& refusal) {
    // The parser names a line; the message names the part too.
    if (!refusal.place().starts_with("line ")) throw;
    throw SourceError(archive_.name() + ", part " + part + ", " + refusal.place(), refusal.detail());
  }
}

// The whole sheet is read and checked here, so a malformed cell in its last row is refused before
// the first row is served. The rows returned own their data and do not depend on this object.
// Opening a sheet again reads its part again and adds to the archive's total.
std::unique_ptr<TableRows> XlsxWorkbookRows::Open(const TableSpec& table) {
  const auto sheet = std::find_if(sheets_.begin(), sheets_.end(), [&](const Sheet& s) { return s.name == table.name; });
  if (sheet == sheets_.end()) {
    // The first sheets by name: enough to see a misnamed one, and a
    // message of bounded length however many sheets a workbook names.
    constexpr std::size_t kNamedSheets = 12;
    std::string there;
    for (std::size_t i = 0; i < sheets_.size() && i < kNamedSheets; ++i)
      there += (there.empty() ? "" : ", ") + authoring::Quoted(sheets_[i].name);
    // Fourteen sheets give twelve names followed by ", ... (14 sheets in all)".
    if (sheets_.size() > kNamedSheets) there += ", ... (" + std::to_string(sheets_.size()) + " sheets in all)";
    authoring::Refuse(archive_.name(), "the workbook has no sheet " + authoring::Quoted(table.name) +
                                           (there.empty() ? " (it has none)" : " (its sheets are " + there + ")"));
  }
  SheetReader reader(sheet->name, sharedStrings_, sharedTextRead_);
  ReadXmlPart(sheet->part, true, [&](const std::vector<XmlElement*>& path) { return reader.Ended(path); });
  return std::make_unique<SheetRows>(sheet->name, reader.Take());
}

authoring::CatalogDef ReadXlsxWorkbook(const std::filesystem::path& file, std::vector<std::string>* warnings) {
  XlsxWorkbookRows workbook(file, PathText(file));
  // The opener refers to the local workbook, so it is usable only during this call. The tables
  // thus share one archive, one list of shared strings and one set of limits.
  return ReadTables([&](const TableSpec& table) { return workbook.Open(table); }, warnings);
}

bool XlsxImportAvailable() { return true; }

}  // namespace pevo::catalog::interchange
