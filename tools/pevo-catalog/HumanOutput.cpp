/*
 * Writes the answer to a query as text for a person to read. PrintAnswer is the way in: a false
 * result becomes the one line from Question, and otherwise the kind of the request picks the field
 * of the answer to print and the helper for it. Disciplines print their categories, which recurse
 * into sub-categories; only a category asked for by itself also gets a table of its properties.
 * Records kept in maps pass through InCatalogOrder first, while enum values, their codes and units
 * keep the order of their containers.
 */
#include "tools/pevo-catalog/HumanOutput.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/dral/StringUtil.h"
#include "schema/ParameterTypes.h"
#include "tools/pevo-catalog/TextTable.h"

namespace pevo::catalog {
namespace {

std::string Utf8(const std::wstring& text) { return dral::StringUtil::ToUtf8(text); }

std::string OrDash(const std::wstring& text) { return text.empty() ? "-" : Utf8(text); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Zero takes the plural: "0 categories", "1 category", "2 categories".
std::string Count(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The records of a map in the catalogue's own order (their order numbers),
// which is how a person expects to read a tree; equal orders keep key order.
// Empty entries are left out.
template <class Map>
auto InCatalogOrder(const Map& records) {
  using Record = std::remove_reference_t<decltype(*records.begin()->second)>;
  // The result borrows the records: its pointers hold only while the owner of the records lives.
  // The decltype above is not evaluated, so an empty map is never dereferenced.
  std::vector<const Record*> ordered;
  for (const auto& entry : records)
    if (entry.second) ordered.push_back(&*entry.second);
  // The stability is what keeps key order among equals: keys a, b, c with orders 2, 1, 1 come out
  // as b, c, a.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Record* a, const Record* b) { return a->GetOrder() < b->GetOrder(); });
  return ordered;
}

// "1=Steel, 3=PVC"
std::string ValueList(const IPevoPropertyInfo& property) {
  std::string list;
  for (const auto& [number, text] : property.GetEnumValueList())
    list += (list.empty() ? "" : ", ") + std::to_string(number) + "=" + Utf8(text);
  return list;
}

// "instance, visible, editable, basic" as letters, a dash for each not set.
std::string Flags(const IPevoPropertyInfo& property) {
  // Each flag has a fixed position, so the letters line up down a table column: an instance
  // parameter that is visible but neither editable nor basic gives "IV--".
  std::string flags;
  flags += property.IsInstanceParam() ? 'I' : '-';
  flags += property.IsVisibleInPP() ? 'V' : '-';
  flags += property.IsEditableInPP() ? 'E' : '-';
  flags += property.IsBasicProperty() ? 'B' : '-';
  return flags;
}

// The schema's name for the parameter type, with the display type as a plain number in brackets.
std::string TypeOf(const IPevoPropertyInfo& property) {
  return std::string(schema::ParameterTypeName(property.GetParameterType())) + " (" +
         std::to_string(property.GetDisplayType()) + ")";
}

void PrintPropertyTable(const std::map<std::wstring, const IPevoPropertyInfo*>& properties, std::ostream& out,
                        const std::string& indent) {
  TextTable table({"#", "name", "id", "type (display)", "unit type", "storage", "flags", "standard code", "values"});
  for (const IPevoPropertyInfo* property : InCatalogOrder(properties)) {
    table.AddRow({std::to_string(property->GetOrder()), Utf8(property->GetName()), Utf8(property->GetId()),
                  TypeOf(*property), std::to_string(property->GetUnitType()),
                  std::to_string(property->GetStorageType()), Flags(*property), OrDash(property->GetStandardCode()),
                  ValueList(*property)});
  }
  table.Print(out, indent);
  // Explains the letters that Flags writes. Nothing ties the two together, so a change to one
  // needs the same change in the other.
  out << indent << "flags: I instance parameter, V visible, E editable, B basic property\n";
}

// One line for a category, then its sub-categories indented below it.
void PrintCategoryTree(const IPevoCategoryInfo& category, std::ostream& out, const std::string& indent) {
  out << indent << OrDash(category.GetCode()) << "  " << Utf8(category.GetName());
  if (!category.GetStandardCode().empty()) out << "  [" << Utf8(category.GetStandardCode()) << "]";
  // Counts the entries of the list as they stand, including an empty one that InCatalogOrder would
  // leave out.
  out << "  " << Count(category.GetPropertyInfoList().size(), "property", "properties") << "  (id "
      << Utf8(category.GetId()) << ")\n";
  // Each level adds two spaces. The recursion ends at a category without sub-categories, so a
  // category must not be among its own descendants.
  for (const IPevoCategoryInfo* child : InCatalogOrder(category.GetCategoryInfoList()))
    PrintCategoryTree(*child, out, indent + "  ");
}

// A discipline with no code and no standard code reads "-  HVAC  2 categories  (id D-1, order 1)",
// followed by its categories indented by two spaces.
void PrintDiscipline(const IPevoDisciplineInfo& discipline, std::ostream& out) {
  out << OrDash(discipline.GetCode()) << "  " << Utf8(discipline.GetName());
  if (!discipline.GetStandardCode().empty()) out << "  [" << Utf8(discipline.GetStandardCode()) << "]";
  out << "  " << Count(discipline.GetCategoryInfoList().size(), "category", "categories") << "  (id "
      << Utf8(discipline.GetId()) << ", order " << discipline.GetOrder() << ")\n";
  for (const IPevoCategoryInfo* category : InCatalogOrder(discipline.GetCategoryInfoList()))
    PrintCategoryTree(*category, out, "  ");
}

// The tree comes first and includes the sub-categories, so the details below belong to the
// category on the first line, not to the sub-category printed just above them.
void PrintCategory(const IPevoCategoryInfo& category, std::ostream& out) {
  PrintCategoryTree(category, out, "");
  out << "  description: " << OrDash(category.GetDesc()) << "\n"
      << "  mapped name: " << OrDash(category.GetMappedId()) << "\n"
      << "  technical curve: " << (category.GetTechnicalCurve() ? "yes" : "no")
      << ", compute specification: " << (category.GetComputeSpecification() ? "yes" : "no") << "\n";
  const auto properties = category.GetPropertyInfoList();
  // Without this return a category that has no properties would still get the heading and the
  // flags legend.
  if (properties.empty()) return;
  out << "  properties:\n";
  PrintPropertyTable(properties, out, "    ");
}

void PrintProperty(const IPevoPropertyInfo& property, std::ostream& out) {
  out << Utf8(property.GetName()) << "  (id " << Utf8(property.GetId()) << ")\n"
      << "  group: " << OrDash(property.GetGroupName()) << "\n"
      << "  description: " << OrDash(property.GetDesc()) << "\n"
      << "  type: " << TypeOf(property) << ", unit type " << property.GetUnitType() << ", storage type "
      << property.GetStorageType() << "\n"
      << "  standard code: " << OrDash(property.GetStandardCode())
      << ", mapped name: " << OrDash(property.GetMappedId()) << "\n";
  const auto codes = property.GetEnumValueStandardCodeList();
  const auto values = property.GetEnumValueList();
  // The two lists are looked at separately: standard codes can be there without values, and are
  // then still printed.
  if (values.empty() && codes.empty()) return;
  out << "  values:\n";
  TextTable table({"number", "text"});
  for (const auto& [number, text] : values) table.AddRow({std::to_string(number), Utf8(text)});
  table.Print(out, "    ");
  if (codes.empty()) return;
  out << "  standard codes of the values:\n";
  // These rows go from code to number, the reverse of the table above, so one number can stand
  // beside several codes.
  TextTable codeTable({"code", "number"});
  for (const auto& [code, number] : codes) codeTable.AddRow({Utf8(code), std::to_string(number)});
  codeTable.Print(out, "    ");
}

// A record that the operation may have left empty despite its result.
template <class Record>
void PrintRecord(const Record* record, std::ostream& out, void (*print)(const Record&, std::ostream&)) {
  // The printers take a reference and do not check for null, so the check is made here.
  if (record)
    print(*record, out);
  else
    out << "(the operation gave no record)\n";
}

// What was asked, for the line that says nothing was found.
std::string Question(const QueryRequest& request) {
  const std::string key = Quoted(request.key);
  switch (request.kind) {
    case QueryKind::Disciplines: return "the discipline list could not be read";
    case QueryKind::Discipline: return "no discipline with code " + key;
    case QueryKind::Category: return "no category with id " + key;
    case QueryKind::CategoryByMappedName: return "no category with mapped name " + key;
    case QueryKind::CategoryByStandardCode: return "no category with standard code " + key;
    case QueryKind::PropertyByStandardCode: return "no property with standard code " + key;
    case QueryKind::CodeOfCategory: return "no standard code for category " + key;
    case QueryKind::CodeOfProperty:
      // A negative number means the question was about the property itself; 0 and above name one
      // of its values, so 3 gives "no standard code for value 3 of property ...".
      return request.valueNumber < 0
                 ? "no standard code for property " + key
                 : "no standard code for value " + std::to_string(request.valueNumber) + " of property " + key;
    case QueryKind::Units: return "the unit table could not be read";
  }
  // Reached only when the kind holds a value that no case names; the line printed is then empty.
  return {};
}

}  // namespace

void PrintAnswer(const QueryAnswer& answer, std::ostream& out) {
  // The result decides alone: when it is false, the record fields are not looked at, even if they
  // are filled.
  if (!answer.result) {
    out << Question(answer.request) << "\n";
    return;
  }
  switch (answer.request.kind) {
    case QueryKind::Disciplines:
      // An empty list with a true result is an answer, not a failure, so it gets a line of its own
      // instead of Question's.
      if (answer.disciplines.empty()) out << "no disciplines\n";
      for (const IPevoDisciplineInfo* discipline : InCatalogOrder(answer.disciplines))
        PrintDiscipline(*discipline, out);
      break;
    case QueryKind::Discipline: PrintRecord(answer.discipline.get(), out, PrintDiscipline); break;
    case QueryKind::Category:
    case QueryKind::CategoryByMappedName:
    case QueryKind::CategoryByStandardCode: PrintRecord(answer.category.get(), out, PrintCategory); break;
    case QueryKind::PropertyByStandardCode: PrintRecord(answer.property.get(), out, PrintProperty); break;
    case QueryKind::CodeOfCategory:
    case QueryKind::CodeOfProperty: out << Utf8(answer.code) << "\n"; break;
    case QueryKind::Units: {
      TextTable table({"number", "unit"});
      // The unit text is the key, so the rows follow the order of the container and not the
      // numbers in the first column.
      for (const auto& [text, number] : answer.units) table.AddRow({std::to_string(number), Utf8(text)});
      table.Print(out, "");
      break;
    }
  }
}

}  // namespace pevo::catalog
