#pragma once
// verify's agreement check: the codes that property records carry
// (schema/CarriedCodes.h) against the mapping records they stand for.

#include <string>
#include <vector>

#include "platform/qbase/files/ReadStore.h"

namespace pevo::catalog {

// Each disagreement of a carried code with the mapping records of a
// catalogue's records (one list per data file, in the layout's order),
// naming the file and the property; empty when they all agree (the content
// as ReadStore and VerifyAndReadStore give it).
std::vector<std::string> CarriedCodeProblems(const qbase::StoreContent& content);

}  // namespace pevo::catalog
