// A driver for profilers: asks one operation of the query service over its
// benchmark keys, again and again, with nothing else in the process's time
// (no answer checks, no floors, no SQLite). Usage:
//   pevo-query-drive SIZE OPERATION CALLS [--pevo_codes_not_carried]
// e.g. pevo-query-drive 1k GetCategoryInfoByStandardCode 20000, under
// perf record, valgrind --tool=callgrind or strace -c. Prints the
// allocations per call.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "Db/PevoCategoryInfoAndPropInfo/AddinEntry.h"
#include "bench/queries/AllocationCounter.h"
#include "bench/queries/BenchCatalog.h"
#include "bench/queries/Operation.h"
#include "bench/queries/OperationRunner.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "interface/PevoCategoryInfoFilePath.h"

namespace pevo::bench {
namespace {

int Drive(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: pevo-query-drive SIZE OPERATION CALLS [--pevo_codes_not_carried]\n");
    return 2;
  }
  const std::string_view size = argv[1];
  const std::string_view name = argv[2];
  const long calls = std::strtol(argv[3], nullptr, 10);
  const bool carried = !(argc > 4 && std::string_view(argv[4]) == "--pevo_codes_not_carried");
  const CatalogSize* chosen = nullptr;
  for (const auto& candidate : kCatalogSizes)
    if (candidate.label == size) chosen = &candidate;
  const Operation* operation = nullptr;
  for (const auto& candidate : kOperations)
    if (NameOf(candidate) == name) operation = &candidate;
  if (chosen == nullptr || operation == nullptr || calls <= 0) {
    std::fprintf(stderr, "pevo-query-drive: unknown size or operation, or no calls\n");
    return 2;
  }
  InitializeAddin();
  const auto catalog = PrepareCatalog(PEVO_BENCH_CATALOG_ROOT, std::string(chosen->label), chosen->categories,
                                      carried ? CodesWritten::Carried : CodesWritten::NotCarried);
  const OperationRunner runner(*catalog, *operation);
  PevoCategoryInfoFilePath::SetCatalogDirectory(catalog->directory.wstring());
  auto service = IPevoCategoryInfoFactory::Get()->CreateCategoryInfoUtils();
  const AllocationTally before = ThreadTally();
  long found = 0;
  for (long i = 0; i < calls; ++i)
    found += runner.Call(Variant::Ours, *service, runner.keys()[static_cast<std::size_t>(i) % runner.keys().size()]);
  const AllocationTally& after = ThreadTally();
  std::printf("%ld calls, %ld found, %.1f allocations and %.1f KB per call\n", calls, found,
              static_cast<double>(after.allocations - before.allocations) / static_cast<double>(calls),
              static_cast<double>(after.bytes - before.bytes) / 1024.0 / static_cast<double>(calls));
  return 0;
}

}  // namespace
}  // namespace pevo::bench

int main(int argc, char** argv) {
  try {
    return pevo::bench::Drive(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pevo-query-drive: %s\n", error.what());
    return 1;
  }
}
