#pragma once
// verify's agreement check: the codes that property records carry
// (schema/CarriedCodes.h) against the mapping records they stand for.

#include <filesystem>
#include <string>
#include <vector>

namespace pevo::catalog {

// Each disagreement of a carried code with the mapping records of the
// catalogue in `directory`, naming the file and the property; empty when
// they all agree. Throws StoreReadFailure's failure (model/StoreReader.h)
// when the catalogue cannot be read whole.
std::vector<std::string> CarriedCodeProblems(const std::filesystem::path& directory);

}  // namespace pevo::catalog
