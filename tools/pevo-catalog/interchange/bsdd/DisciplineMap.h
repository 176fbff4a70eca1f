#pragma once
// Which disciplines an imported dictionary's top-level classes go under: a
// small JSON file that names disciplines and the top-level classes each one
// holds, for dictionaries whose top level is not a set of disciplines (a
// flat list of classes, or one root class per table).
//
//   { "disciplines": [
//       { "code": "HVAC", "name": "Heating, ventilation and air conditioning",
//         "classes": ["Pr_60", "Pr_65"] },
//       { "code": "OTHER", "name": "Other products", "rest": true } ] }

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog::interchange {

// One discipline of the map, and the codes of the top-level classes that
// become its top-level categories.
struct DisciplinePlacement {
  authoring::DisciplineDef discipline;  // its code, name, description and standard code
  std::vector<std::string> classes;
  std::vector<std::string> classPlaces;  // where each code is written in the map
  bool rest = false;                     // it also takes every top-level class no discipline names
};

// The placements of the map `document`. Throws SourceError naming the
// place of a missing or unknown field, a value of the wrong type, or a
// second discipline with `rest`.
std::vector<DisciplinePlacement> ReadDisciplineMap(const nlohmann::json& document);

}  // namespace pevo::catalog::interchange
