#pragma once
// Before anything is timed: the answers of the query service and of the
// SQLite peer to a sample of keys, compared with the answers built from the
// generated catalogue. A figure of an operation that answers wrongly means
// nothing, so every difference is reported.

#include <cstddef>
#include <string>
#include <vector>

#include "bench/queries/OperationRunner.h"
#include "interface/IPevoCategoryInfoUtils.h"

namespace pevo::bench {

// One line per key whose answer differs, naming the operation, catalogue,
// key and first differing line; empty when all agree.
std::vector<std::string> CheckAnswers(const OperationRunner& runner, IPevoCategoryInfoUtils& service,
                                      std::size_t sampleKeys);

}  // namespace pevo::bench
