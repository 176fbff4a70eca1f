// What the explore commands and the reproducible build cost: the share of
// a publish's encoding that deriving the generation from the content takes
// (hashing every file and sealing it again), and `info`, which reads the
// store whole as `verify` does, against `verify` itself.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/tool/GeneratedCatalog.h"
#include "platform/qbase/files/FileEncoder.h"
#include "platform/qbase/files/ReadStore.h"
#include "platform/qbase/files/VerifyStore.h"
#include "platform/qbase/format/Checksum.h"
#include "platform/qbase/format/FileLayout.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/explore/StoreInfo.h"

namespace pevo::bench {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The store content of the generated catalogue, as its build published it.
qbase::StoreContent ContentOf(const ToolCatalog& generated) {
  qbase::ReadBack back;
  (void)qbase::ReadStore(generated.directory, schema::CatalogFiles(), back);
  return back.content;
}

void BM_EncodeStore(benchmark::State& state) {
  const qbase::StoreContent content = ContentOf(ToolCatalogOf(static_cast<std::size_t>(state.range(0))));
  const qbase::StoreLayout layout = schema::CatalogLayout();
  qbase::files::EncodedStore encoded;
  const auto start = Clock::now();
  for (auto _ : state) {
    encoded = qbase::files::EncodeStore(layout, content);
    benchmark::DoNotOptimize(encoded.generation);
  }
  const double encoding = SecondsSince(start) / static_cast<double>(state.iterations());
  // What deriving the generation adds to laying the files out once: the
  // hash of every image and sealing the data files again with it.
  double deriving = 0;
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::vector<std::uint8_t>> images = encoded.data;
    const auto derive = Clock::now();
    std::uint64_t generation = qbase::format::Hash64(encoded.dictionary, 0);
    for (const auto& image : images) generation = qbase::format::Hash64(image, generation);
    for (auto& image : images) qbase::format::StampPublish(image, encoded.fingerprint, generation);
    deriving += SecondsSince(derive);
    benchmark::DoNotOptimize(images);
  }
  std::uint64_t bytes = encoded.dictionary.size();
  for (const auto& image : encoded.data) bytes += image.size();
  state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.counters["generation_share"] = deriving / kRounds / encoding;
}

void BM_Info(benchmark::State& state) {
  const ToolCatalog& generated = ToolCatalogOf(static_cast<std::size_t>(state.range(0)));
  const catalog::CatalogLocation location{generated.directory, "the benchmark"};
  const auto start = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(catalog::ReadStoreInfo(location));
  const double info = SecondsSince(start) / static_cast<double>(state.iterations());
  const auto verifyStart = Clock::now();
  benchmark::DoNotOptimize(qbase::VerifyStore(generated.directory, schema::CatalogFiles()));
  state.counters["x_verify"] = info / SecondsSince(verifyStart);
}

BENCHMARK(BM_EncodeStore)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Info)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pevo::bench
