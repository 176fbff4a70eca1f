/*
 * Prints a query answer as text for a person. PrintAnswer prints one sentence from Question when
 * the answer's result is false, and otherwise picks the printer by the request's kind. Disciplines
 * and categories go through PrintCategoryTree, which calls itself for each level, and properties
 * through a table or a block of lines. InCatalogOrder sorts the records of trees and property
 * tables first. The records are borrowed from the answer throughout, so it must outlive the call.
 */
#include "tools/pevo-catalog/query/HumanOutput.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/dral/StringUtil.h"
#include "schema/ParameterTypes.h"
#include "tools/pevo-catalog/TextTable.h"
#include "tools/pevo-catalog/authoring/StorageTypes.h"

namespace pevo::catalog {
namespace {

std::string Utf8(const std::wstring& text) { return dral::StringUtil::ToUtf8(text); }

// Stands in for an empty text, so that a column or a labelled line is never left blank.
std::string OrDash(const std::wstring& text) { return text.empty() ? "-" : Utf8(text); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The singular is for exactly 1: a count of 0 gives "0 properties", 1 gives "1 property".
std::string Count(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The records of a map in the catalogue's own order (their order numbers, or
// those the surroundings give for their ids), which is how a person expects
// to read a tree; equal orders keep key order. Empty entries are left out.
template <class Map>
auto InCatalogOrder(const Map& records, const std::map<std::wstring, int>& orderById = {}) {
  using Record = std::remove_reference_t<decltype(*records.begin()->second)>;
  // Pairs each record with the order it is sorted by, since that number may come from orderById
  // and not from the record. The pointers are borrowed from the map.
  std::vector<std::pair<int, const Record*>> ordered;
  for (const auto& entry : records) {
    if (!entry.second) continue;
    const auto given = orderById.find(entry.second->GetId());
    // An order given for the id wins over the record's own. The &* makes a plain pointer of either
    // a raw or a smart pointer, so one template serves the maps of both kinds.
    ordered.emplace_back(given == orderById.end() ? entry.second->GetOrder() : given->second, &*entry.second);
  }
  // Compares the order numbers alone and must be stable: records a, b, c with orders 2, 1, 2 come
  // out as b, a, c, with a still before c.
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const Record*> inOrder;
  for (const auto& [order, record] : ordered) inOrder.push_back(record);
  return inOrder;
}

// Per value number, its standard codes ("49-71 05 01").
std::map<int, std::string> ValueCodes(const IPevoPropertyInfo& property) {
  // Turns the property's list of codes with their numbers round into numbers with their codes.
  // Codes that share a number are joined: codes X and Y, both for 3, give 3 the text "X, Y".
  std::map<int, std::string> codes;
  for (const auto& [code, number] : property.GetEnumValueStandardCodeList()) {
    std::string& list = codes[number];
    list += (list.empty() ? "" : ", ") + Utf8(code);
  }
  return codes;
}

// "1=Steel [30-12.20.01.1], 3=PVC"
std::string ValueList(const IPevoPropertyInfo& property) {
  // The value list decides what is shown here: a code whose number has no value is left out of
  // this text. PrintProperty lists such codes separately.
  const std::map<int, std::string> codes = ValueCodes(property);
  std::string list;
  for (const auto& [number, text] : property.GetEnumValueList()) {
    list += (list.empty() ? "" : ", ") + std::to_string(number) + "=" + Utf8(text);
    if (const auto code = codes.find(number); code != codes.end()) list += " [" + code->second + "]";
  }
  return list;
}

// The unit's text from the unit table; "-" for none (-1), the number where
// the table has no text for it.
std::string UnitOf(const IPevoPropertyInfo& property, const AnswerSurroundings& surroundings) {
  const short unit = property.GetUnitType();
  if (unit == -1) return "-";
  const auto text = surroundings.unitTexts.find(unit);
  return text == surroundings.unitTexts.end() ? std::to_string(unit) : Utf8(text->second);
}

// "instance, visible, editable, basic" as letters, a dash for each not set.
std::string Flags(const IPevoPropertyInfo& property) {
  // Each flag keeps its own position, so the column can be read downwards: an instance parameter
  // that is editable but neither visible nor basic gives "I-E-". The legend under the property
  // table explains these letters and must change with them.
  std::string flags;
  flags += property.IsInstanceParam() ? 'I' : '-';
  flags += property.IsVisibleInPP() ? 'V' : '-';
  flags += property.IsEditableInPP() ? 'E' : '-';
  flags += property.IsBasicProperty() ? 'B' : '-';
  return flags;
}

// The parameter type by name, then the display type as its bare number in parentheses, as the
// column heading "type (display)" says.
std::string TypeOf(const IPevoPropertyInfo& property) {
  return std::string(schema::ParameterTypeName(property.GetParameterType())) + " (" +
         std::to_string(property.GetDisplayType()) + ")";
}

void PrintPropertyTable(const std::map<std::wstring, const IPevoPropertyInfo*>& properties,
                        const AnswerSurroundings& surroundings, std::ostream& out, const std::string& indent) {
  // The headings and the cells added below are matched by position alone, so a column must be
  // added or moved in both.
  TextTable table({"#", "name", "id", "type (display)", "unit", "storage", "flags", "standard code", "values"});
  // No order map is passed, so properties are sorted by their own order numbers, the same numbers
  // that the "#" column shows.
  for (const IPevoPropertyInfo* property : InCatalogOrder(properties)) {
    table.AddRow({std::to_string(property->GetOrder()), Utf8(property->GetName()), Utf8(property->GetId()),
                  TypeOf(*property), UnitOf(*property, surroundings), ReadableStorageType(property->GetStorageType()),
                  Flags(*property), OrDash(property->GetStandardCode()), ValueList(*property)});
  }
  table.Print(out, indent);
  out << indent << "flags: I instance parameter, V visible, E editable, B basic property\n";
}

// One line for a category, then its sub-categories indented below it.
void PrintCategoryTree(const IPevoCategoryInfo& category, const AnswerSurroundings& surroundings, std::ostream& out,
                       const std::string& indent) {
  // A missing code shows as a dash because it leads the line, while a missing standard code drops
  // its brackets altogether.
  out << indent << OrDash(category.GetCode()) << "  " << Utf8(category.GetName());
  if (!category.GetStandardCode().empty()) out << "  [" << Utf8(category.GetStandardCode()) << "]";
  out << "  " << Count(category.GetPropertyInfoList().size(), "property", "properties") << "  (id "
      << Utf8(category.GetId()) << ")\n";
  // Each level is indented two spaces more, and a category without sub-categories ends the
  // descent. InCatalogOrder has dropped null entries, so each child can be dereferenced.
  for (const IPevoCategoryInfo* child : InCatalogOrder(category.GetCategoryInfoList(), surroundings.categoryOrder))
    PrintCategoryTree(*child, surroundings, out, indent + "  ");
}

// The discipline's line stands at the margin and its categories start two spaces in, so a list of
// several disciplines reads as one tree after another.
void PrintDiscipline(const IPevoDisciplineInfo& discipline, const AnswerSurroundings& surroundings, std::ostream& out) {
  out << OrDash(discipline.GetCode()) << "  " << Utf8(discipline.GetName());
  if (!discipline.GetStandardCode().empty()) out << "  [" << Utf8(discipline.GetStandardCode()) << "]";
  out << "  " << Count(discipline.GetCategoryInfoList().size(), "category", "categories") << "  (id "
      << Utf8(discipline.GetId()) << ", order " << discipline.GetOrder() << ")\n";
  for (const IPevoCategoryInfo* category : InCatalogOrder(discipline.GetCategoryInfoList(), surroundings.categoryOrder))
    PrintCategoryTree(*category, surroundings, out, "  ");
}

// Prints the category with its whole sub-tree first, then the details of the category itself. Its
// sub-categories show just their line with a property count; their properties are not listed.
void PrintCategory(const IPevoCategoryInfo& category, const AnswerSurroundings& surroundings, std::ostream& out) {
  PrintCategoryTree(category, surroundings, out, "");
  out << "  description: " << OrDash(category.GetDesc()) << "\n"
      << "  mapped name: " << OrDash(category.GetMappedId()) << "\n"
      << "  technical curve: " << (category.GetTechnicalCurve() ? "yes" : "no")
      << ", compute specification: " << (category.GetComputeSpecification() ? "yes" : "no") << "\n";
  const auto properties = category.GetPropertyInfoList();
  // Leaves before the heading, so that a category without properties gets neither an empty table
  // nor the legend of the flags.
  if (properties.empty()) return;
  out << "  properties:\n";
  PrintPropertyTable(properties, surroundings, out, "    ");
}

// The unit is shown twice, as text and as number, because the text may be a dash or fall back to
// the number: a property without a unit reads "unit - (-1)".
void PrintProperty(const IPevoPropertyInfo& property, const AnswerSurroundings& surroundings, std::ostream& out) {
  out << Utf8(property.GetName()) << "  (id " << Utf8(property.GetId()) << ")\n"
      << "  group: " << OrDash(property.GetGroupName()) << "\n"
      << "  description: " << OrDash(property.GetDesc()) << "\n"
      << "  type: " << TypeOf(property) << ", unit " << UnitOf(property, surroundings) << " (" << property.GetUnitType()
      << "), storage type " << ReadableStorageType(property.GetStorageType()) << "\n"
      << "  standard code: " << OrDash(property.GetStandardCode())
      << ", mapped name: " << OrDash(property.GetMappedId()) << "\n";
  const auto values = property.GetEnumValueList();
  // A copy that is used up: each code shown beside its value is erased, so what remains belongs to
  // no listed value. With values 1 and 2 and codes for 1 and 5, the first table shows the code of
  // 1 and the second table the code of 5.
  std::map<int, std::string> codes = ValueCodes(property);
  if (!values.empty()) {
    out << "  values:\n";
    TextTable table({"number", "text", "standard code"});
    for (const auto& [number, text] : values) {
      const auto code = codes.find(number);
      table.AddRow({std::to_string(number), Utf8(text), code == codes.end() ? "" : code->second});
      if (code != codes.end()) codes.erase(code);
    }
    table.Print(out, "    ");
  }
  // Codes of numbers that the value list does not hold.
  if (codes.empty()) return;
  out << "  standard codes of values not in the list:\n";
  TextTable codeTable({"number", "standard code"});
  for (const auto& [number, code] : codes) codeTable.AddRow({std::to_string(number), code});
  codeTable.Print(out, "    ");
}

// A record that the operation may have left empty despite its result.
template <class Record>
void PrintRecord(const Record* record, const AnswerSurroundings& surroundings, std::ostream& out,
                 void (*print)(const Record&, const AnswerSurroundings&, std::ostream&)) {
  // The printers take references, so the null case has to be caught here before the record is
  // dereferenced.
  if (record)
    print(*record, surroundings, out);
  else
    out << "(the operation gave no record)\n";
}

// What was asked, for the line that says nothing was found.
std::string Question(const QueryRequest& request) {
  const std::string key = Quoted(request.key);
  // Has a sentence for each kind handled here, and the empty text after the switch is for a value
  // outside them. A new kind needs its own case, or a failed lookup prints a blank line.
  switch (request.kind) {
    case QueryKind::Disciplines: return "the discipline list could not be read";
    case QueryKind::Discipline: return "no discipline with code " + key;
    case QueryKind::Category: return "no category with id " + key;
    case QueryKind::CategoryByMappedName: return "no category with mapped name " + key;
    case QueryKind::CategoryByStandardCode: return "no category with standard code " + key;
    case QueryKind::PropertyByStandardCode: return "no property with standard code " + key;
    case QueryKind::CodeOfCategory: return "no standard code for category " + key;
    case QueryKind::CodeOfProperty:
      // A negative value number means that the property itself was asked about, so the message
      // must not name a value: -1 gives the first form, 3 the second.
      return request.valueNumber < 0
                 ? "no standard code for property " + key
                 : "no standard code for value " + std::to_string(request.valueNumber) + " of property " + key;
    case QueryKind::Units: return "the unit table could not be read";
  }
  return {};
}

}  // namespace

void PrintAnswer(const QueryAnswer& answer, const AnswerSurroundings& surroundings, std::ostream& out) {
  // Checked before the kind, so the printers below run for answers with a true result.
  if (!answer.result) {
    out << Question(answer.request) << "\n";
    return;
  }
  switch (answer.request.kind) {
    case QueryKind::Disciplines:
      // The list was read but holds nothing, which is a different answer from the false result
      // that Question words as a list that could not be read.
      if (answer.disciplines.empty()) out << "no disciplines\n";
      // Disciplines are sorted by their own order numbers; the surroundings hold orders of
      // categories, which the trees below use.
      for (const IPevoDisciplineInfo* discipline : InCatalogOrder(answer.disciplines))
        PrintDiscipline(*discipline, surroundings, out);
      break;
    case QueryKind::Discipline: PrintRecord(answer.discipline.get(), surroundings, out, PrintDiscipline); break;
    case QueryKind::Category:
    case QueryKind::CategoryByMappedName:
    case QueryKind::CategoryByStandardCode: PrintRecord(answer.category.get(), surroundings, out, PrintCategory); break;
    case QueryKind::PropertyByStandardCode: PrintRecord(answer.property.get(), surroundings, out, PrintProperty); break;
    case QueryKind::CodeOfCategory:
    // Printed bare, without a label, so the line is the code and nothing else.
    case QueryKind::CodeOfProperty: out << Utf8(answer.code) << "\n"; break;
    case QueryKind::Units: {
      TextTable table({"number", "unit"});
      // The answer pairs text with number, and the cells swap them to put the number first. Rows
      // keep the order of the answer's list.
      for (const auto& [text, number] : answer.units) table.AddRow({std::to_string(number), Utf8(text)});
      table.Print(out, "");
      break;
    }
  }
}

}  // namespace pevo::catalog
