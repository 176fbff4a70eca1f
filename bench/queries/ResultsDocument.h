#pragma once
// bench/results.md: the machine, the catalogues, the answer check and the
// figures of one run.

#include <string>
#include <vector>

#include "bench/queries/BenchCatalog.h"
#include "bench/queries/ResultTable.h"

namespace pevo::bench {

std::string ResultsDocument(const std::vector<const BenchCatalog*>& catalogs,
                            const std::vector<std::string>& differences, const ResultTable& table, double runMinutes,
                            double startPeakMB);

}  // namespace pevo::bench
