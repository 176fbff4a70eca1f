/*
 * Takes the disagreements found by the derivation of carried codes and puts the property file's
 * name before each, so that a printed line says where the problem lies.
 */
#include "tools/pevo-catalog/verify/CarriedCodesCheck.h"

#include <string>

#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/recordsource/CarriedCodeDerivation.h"

namespace pevo::catalog {

std::vector<std::string> CarriedCodeProblems(const qbase::StoreContent& content) {
  std::vector<std::string> problems = CarriedCodeDisagreements(content);
  // The loop rewrites the strings in place, which keeps their order and leaves an empty list
  // empty.
  for (std::string& problem : problems) problem = std::string(schema::kPropertyFile) + ": " + problem;
  return problems;
}

}  // namespace pevo::catalog
