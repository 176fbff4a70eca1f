/*
 * Maps each operation to its service name, its kind and the data files it opens. The file list
 * builds on the tree-read test, so an operation added to that test also gets all three files.
 */
#include "bench/queries/Operation.h"

namespace pevo::bench {

std::string_view NameOf(Operation operation) {
  switch (operation) {
    case Operation::DisciplineInfoList: return "GetDisciplineInfoList";
    case Operation::DisciplineInfo: return "GetDisciplineInfo";
    case Operation::CategoryInfo: return "GetCategoryInfo";
    case Operation::CategoryInfoByMappedName: return "GetCategoryInfoByMappedName";
    case Operation::CategoryInfoByStandardCode: return "GetCategoryInfoByStandardCode";
    case Operation::PropertyInfoByStandardCode: return "GetPropertyInfoByStandardCode";
    case Operation::StandardCodeByCategoryGuid: return "GetStandardCodeByCategoryGuid";
    case Operation::StandardCodeByPropertyGuid: return "GetStandardCodeByPropertyGuid";
    case Operation::PevoUnitInformation: return "GetPevoUnitInformation";
  }
  // Reached just for a value outside the enumeration; with no default case, compilers can warn
  // about an operation left out above.
  return "?";
}

bool IsTreeRead(Operation operation) {
  switch (operation) {
    case Operation::DisciplineInfoList:
    case Operation::DisciplineInfo:
    case Operation::CategoryInfo:
    case Operation::CategoryInfoByMappedName:
    case Operation::CategoryInfoByStandardCode: return true;
    default: return false;
  }
}

// The unit query falls through to the last line with the two GUID lookups, as all three read the
// mapping file alone.
std::vector<DataFile> FilesOf(Operation operation) {
  if (IsTreeRead(operation)) return {DataFile::Category, DataFile::Property, DataFile::Mapping};
  if (operation == Operation::PropertyInfoByStandardCode) return {DataFile::Property, DataFile::Mapping};
  return {DataFile::Mapping};
}

}  // namespace pevo::bench
