#pragma once
// What one query command asks the library's query service for.

#include <string>

namespace pevo::catalog {

// The nine query operations, one for each command form.
enum class QueryKind {
  Disciplines,             // disciplines
  Discipline,              // discipline CODE
  Category,                // category ID
  CategoryByMappedName,    // category --mapped-name NAME
  CategoryByStandardCode,  // category --standard-code CODE
  PropertyByStandardCode,  // property --standard-code CODE
  CodeOfCategory,          // code --category GUID
  CodeOfProperty,          // code --property GUID [--value N]
  Units,                   // units
};

struct QueryRequest {
  QueryKind kind = QueryKind::Disciplines;
  std::string key;       // UTF-8, as given
  int valueNumber = -1;  // CodeOfProperty only
};

}  // namespace pevo::catalog
