// info [DIR] [--json]

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "platform/qbase/files/StoreHeads.h"
#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/ReadableCatalog.h"
#include "tools/pevo-catalog/TextTable.h"
#include "tools/pevo-catalog/authoring/StorageTypes.h"
#include "tools/pevo-catalog/common/Counted.h"
#include "tools/pevo-catalog/explore/ExploreCommands.h"
#include "tools/pevo-catalog/explore/StoreInfo.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog {
namespace {

struct InfoOptions {
  std::optional<std::string> directory;
  bool json = false;
};

// What a person calls the records of a class, one and many.
struct ClassLabel {
  // The views point into string literals, so the table owns nothing and stays valid for the whole
  // run.
  std::string_view recordClass, one, many;
};
constexpr ClassLabel kClassLabels[] = {
    {"DIS", "discipline", "disciplines"},   {"CAT", "category", "categories"},
    {"PRT", "property", "properties"},      {"PMD", "code mapping", "code mappings"},
    {"PUM", "unit", "units"},
};

// "3 disciplines (DIS), 1 category (CAT)"; a class of no known name by its
// name alone ("XYZ 2").
std::string CountList(const std::vector<std::pair<std::string, std::uint64_t>>& counts) {
  std::string list;
  for (const auto& [recordClass, count] : counts) {
    // The bare form is the starting value and a matching label replaces it, so a record class
    // missing from the table is still listed.
    std::string item = recordClass + " " + std::to_string(count);
    for (const ClassLabel& label : kClassLabels)
      if (label.recordClass == recordClass)
        item = Counted(count, label.one, label.many) + " (" + recordClass + ")";
    list += (list.empty() ? "" : ", ") + item;
  }
  // Empty for an empty list, as in the table row of the dictionary file, which has no counts.
  return list;
}

nlohmann::ordered_json CountsJson(const std::vector<std::pair<std::string, std::uint64_t>>& counts) {
  // Made an object at once, since a json value that is never filled would print as null instead of
  // {}. The ordered type keeps the classes in the order of `counts`, where the plain one would
  // sort them.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [recordClass, count] : counts) json[recordClass] = count;
  return json;
}

// "34 number (3), 2 of type 2"; "none" for a catalogue without properties.
std::string StorageTypeList(const std::vector<std::pair<std::int16_t, std::uint64_t>>& counts) {
  std::string list;
  for (const auto& [number, count] : counts) {
    const std::string type = ReadableStorageType(number);
    // StorageTypeOfNumber gives null for a number without a name; the words "of type" then keep
    // the count and the number apart.
    list += (list.empty() ? "" : ", ") + std::to_string(count) + " " +
            (StorageTypeOfNumber(number) ? type : "of type " + type);
  }
  return list.empty() ? "none" : list;
}

// [{"number": 3, "name": "number", "properties": 34}, ...]; "name" only
// where the number has one.
nlohmann::ordered_json StorageTypesJson(const std::vector<std::pair<std::int16_t, std::uint64_t>>& counts) {
  // Starts as an array, so that a catalogue without properties gives [] and not null.
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  for (const auto& [number, count] : counts) {
    nlohmann::ordered_json item = {{"number", number}};
    // The name is added between the other two keys because the ordered type writes keys in the
    // order they were added.
    if (const StorageTypeName* named = StorageTypeOfNumber(number)) item["name"] = named->name;
    item["properties"] = count;
    json.push_back(std::move(item));
  }
  return json;
}

nlohmann::ordered_json InfoJson(const StoreInfo& info, const std::string& directory) {
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (const StoreFileInfo& file : info.files)
    files.push_back({{"name", file.name}, {"bytes", file.bytes}, {"records", CountsJson(file.records)}});
  // Generation and fingerprint pass through GenerationText, as in PrintInfo, so both outputs show
  // the same text. Many JSON readers hold numbers as doubles, which are exact only up to 2^53,
  // less than these 64-bit values can reach. The total "records" keep classes with a count of 0,
  // while the counts per file leave them out.
  return {{"directory", directory},
          {"formatVersion", info.formatVersion},
          {"generation", qbase::GenerationText(info.generation)},
          {"fingerprint", qbase::GenerationText(info.fingerprint)},
          {"placedAt", info.placedAt},
          {"records", CountsJson(info.records)},
          {"files", std::move(files)},
          {"storageTypes", StorageTypesJson(info.storageTypes)}};
}

// Takes the same StoreInfo as InfoJson, so a field added to one output usually belongs in the
// other as well.
void PrintInfo(const StoreInfo& info, const std::string& directory, std::ostream& out) {
  out << "catalogue " << directory << "\n"
      << "  format version " << info.formatVersion << ", generation " << qbase::GenerationText(info.generation)
      << ", fingerprint " << qbase::GenerationText(info.fingerprint) << "\n"
      << "  put in place " << (info.placedAt.empty() ? "-" : info.placedAt) << "\n"
      << "  records: " << CountList(info.records) << "\n"
      << "  storage types: " << StorageTypeList(info.storageTypes) << "\n";
  TextTable table({"file", "bytes", "records"});
  for (const StoreFileInfo& file : info.files)
    table.AddRow({file.name, std::to_string(file.bytes), CountList(file.records)});
  table.Print(out, "  ");
}

}  // namespace

void AddInfoCommand(CLI::App& app, ToolRun& run) {
  CLI::App* command =
      AddCommand(app, "info",
                 "What a catalogue directory holds (or the one a source document builds): record counts per "
                 "class, file sizes, format version, generation, fingerprint and when it was put in place",
                 "  pevo-catalog info\n  pevo-catalog info --json");
  // The parser writes into these fields through references when it parses, after this function has
  // returned. The shared pointer, copied into the action below, keeps them alive until then.
  auto options = std::make_shared<InfoOptions>();
  command->add_option("DIR", options->directory,
                      "catalogue directory or source document (default: the catalogue the queries read)");
  command->add_flag("--json", options->json, "print one JSON object");
  RunsWhenGiven(command, run, [options](const ToolRunContext& context) {
    // A source is told as the catalogue that building it gives.
    const CatalogLocation named = CatalogArgument(options->directory, context.catalog);
    // `named` is what the user asked for, and `catalog` gives the location that can be read, which
    // for a source document is another one. The object stays in scope until the output is written.
    const ReadableCatalog catalog(named, context.in, context.err);
    // The output names the directory of `named`, not the one that is read.
    const std::string directory = PathText(named.directory);
    // Everything is read before the first write to context.out, so a Failure thrown here leaves no
    // half-written result. It is not caught in this action.
    const StoreInfo info = ReadStoreInfo(catalog.location());
    if (options->json)
      context.out << InfoJson(info, directory).dump(2) << "\n";
    else
      PrintInfo(info, directory, context.out);
    return int{kExitTrue};
  });
}

}  // namespace pevo::catalog
