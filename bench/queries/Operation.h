#pragma once
// The nine operations of the query service, and what each one reads.

#include <array>
#include <string_view>
#include <vector>

namespace pevo::bench {

enum class Operation {
  DisciplineInfoList,
  DisciplineInfo,
  CategoryInfo,
  CategoryInfoByMappedName,
  CategoryInfoByStandardCode,
  PropertyInfoByStandardCode,
  StandardCodeByCategoryGuid,
  StandardCodeByPropertyGuid,
  PevoUnitInformation,
};

inline constexpr std::array kOperations = {Operation::DisciplineInfoList,
                                           Operation::DisciplineInfo,
                                           Operation::CategoryInfo,
                                           Operation::CategoryInfoByMappedName,
                                           Operation::CategoryInfoByStandardCode,
                                           Operation::PropertyInfoByStandardCode,
                                           Operation::StandardCodeByCategoryGuid,
                                           Operation::StandardCodeByPropertyGuid,
                                           Operation::PevoUnitInformation};

// The data files of a catalogue; every connection pairs one with the dictionary.
enum class DataFile { Category, Property, Mapping };

// The operation's name on the query service, e.g. "GetCategoryInfo".
std::string_view NameOf(Operation operation);

// Tree reads return categories with their sub-trees; their cost grows with
// the number of categories they read. The others are point lookups.
bool IsTreeRead(Operation operation);

// The data files of the operation's connections, in the order it opens them.
std::vector<DataFile> FilesOf(Operation operation);

}  // namespace pevo::bench
