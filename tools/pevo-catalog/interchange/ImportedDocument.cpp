#include "tools/pevo-catalog/interchange/ImportedDocument.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringParser.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"

namespace pevo::catalog::interchange {
namespace {

using nlohmann::json;

constexpr std::string_view kMemberIndent = "  ";
constexpr std::string_view kItemIndent = "    ";

// `value` as dump(2) writes it at the depth whose lines begin with
// `indent`: its lines after the first carry that indent too (a dumped text
// breaks lines only between tokens, never inside a string).
std::string DumpedAt(const json& value, std::string_view indent) {
  std::string out;
  for (const char c : value.dump(2)) {
    out += c;
    if (c == '\n') out += indent;
  }
  return out;
}

// Writes the member `name` of the document, a list of `count` items, each
// made by `item(i)`, as dump(2) writes it.
void WriteList(const TextSink& write, std::string_view name, std::size_t count,
               const std::function<json(std::size_t)>& item) {
  write(std::string(kMemberIndent) + json(name).dump() + ": ");
  if (count == 0) {
    write("[]");
    return;
  }
  write("[\n");
  for (std::size_t i = 0; i < count; ++i) {
    write(std::string(kItemIndent) + DumpedAt(item(i), kItemIndent) + (i + 1 < count ? ",\n" : "\n"));
  }
  write(std::string(kMemberIndent) + "]");
}

}  // namespace

void WriteImportedDocument(authoring::CatalogDef&& catalog, const TextSink& write, Diagnostics* check) {
  authoring::CatalogDef items = std::move(catalog);
  catalog = {};
  std::optional<authoring::AuthoringItemReader> reader;
  if (check) reader.emplace(*check);
  // The members in the order dump() writes them, that of their names.
  write("{\n");
  WriteList(write, "disciplines", items.disciplines.size(), [&](std::size_t i) {
    json item = authoring::WriteDiscipline(items.disciplines[i]);
    items.disciplines[i] = {};
    if (reader) reader->Discipline(item, i);
    return item;
  });
  write(",\n" + std::string(kMemberIndent) + "\"format\": " + json(kAuthoringFormat).dump() + ",\n");
  WriteList(write, "properties", items.properties.size(), [&](std::size_t i) {
    json item = authoring::WriteProperty(items.properties[i], items.units);
    items.properties[i] = {};
    if (reader) reader->Property(item, i);
    return item;
  });
  write(",\n");
  WriteList(write, "units", items.units.size(), [&](std::size_t i) {
    json item = authoring::WriteUnit(items.units[i]);
    if (reader) reader->Unit(item, i);
    return item;
  });
  write("\n}");
  if (reader) CheckParsedAuthoring(reader->Finish(), *check);
}

}  // namespace pevo::catalog::interchange
