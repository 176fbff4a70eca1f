#pragma once
// A query answer printed for a person: trees of disciplines and categories,
// tables of properties and units.

#include <map>
#include <ostream>
#include <string>

#include "tools/pevo-catalog/query/QueryAnswer.h"

namespace pevo::catalog {

// What the form for a person shows beyond the answer itself, taken from
// other reads of the same catalogue; either may be empty.
struct AnswerSurroundings {
  // The unit table by number: property tables show a unit's text.
  std::map<short, std::wstring> unitTexts;
  // Order numbers of categories by object id, for an answer that leaves
  // them at 0 (GetDisciplineInfo): trees are listed in the catalogue's order.
  std::map<std::wstring, int> categoryOrder;
};

// Prints the answer: trees in the catalogue's order, property tables with
// unit texts and the standard codes of the values beside the values.
void PrintAnswer(const QueryAnswer& answer, const AnswerSurroundings& surroundings, std::ostream& out);

}  // namespace pevo::catalog
