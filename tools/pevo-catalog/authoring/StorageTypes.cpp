#include "tools/pevo-catalog/authoring/StorageTypes.h"

#include <vector>

#include "tools/pevo-catalog/authoring/Suggestions.h"

namespace pevo::catalog {
namespace {

// The numbers the toolkit's catalogues use, after the parameter types that
// go with them (Text and Material are text; Length, Number, Area, Angle,
// Volume, Float and Slope are numbers).
constexpr StorageTypeName kNamed[] = {
    {1, "text", "text"},
    {3, "number", "number"},
    {4, "yesNo", "yes/no"},
    {5, "valueList", "value list"},
};

}  // namespace

const StorageTypeName* StorageTypeOfNumber(std::int16_t number) {
  for (const StorageTypeName& named : kNamed)
    if (named.number == number) return &named;
  return nullptr;
}

std::optional<std::int16_t> StorageTypeNumberOf(std::string_view name) {
  for (const StorageTypeName& named : kNamed)
    if (named.name == name) return named.number;
  return std::nullopt;
}

std::string ReadableStorageType(std::int16_t number) {
  const std::string digits = std::to_string(number);
  const StorageTypeName* named = StorageTypeOfNumber(number);
  return named ? std::string(named->readable) + " (" + digits + ")" : digits;
}

std::string UnknownStorageTypeMessage(std::string_view typed) {
  std::vector<std::string> names;
  std::string list;
  for (const StorageTypeName& named : kNamed) {
    names.emplace_back(named.name);
    list += std::string(list.empty() ? "" : ", ") + "\"" + std::string(named.name) + "\" (" +
            std::to_string(named.number) + ")";
  }
  return "unknown storage type \"" + std::string(typed) + "\"" + DidYouMean(typed, names) + "; the names are " + list +
         ", and any number from -32768 to 32767 is taken as it is";
}

}  // namespace pevo::catalog
