#pragma once
// What a query that found nothing suggests on the error stream: the
// discipline code or code path that was probably meant ("hvac" for HVAC,
// "HVAC/AIR/DUKT" for HVAC/AIR/DUCT). The answer and its exit status stay
// those of a miss.

#include <ostream>
#include <string>
#include <vector>

#include "interface/IPevoCategoryInfoUtils.h"

namespace pevo::catalog {

// Writes `pevo-catalog: did you mean "MEANT"?` on err when one of the
// candidates is what `typed` was probably meant to be (Suggestions.h:
// differing in case only, or a few edits away); nothing otherwise.
void HintMeant(const std::string& typed, const std::vector<std::string>& candidates, std::ostream& err);

// The codes of the catalogue's disciplines, through the service as a host
// reads them; none when the list cannot be read.
std::vector<std::string> DisciplineCodes(IPevoCategoryInfoUtils& service);

}  // namespace pevo::catalog
