// The diff command on the generated catalogue against an edited copy of it:
// the comparison alone, with its ratio to a deep copy of both catalogues
// (a floor that touches every item once), and the whole command (reading
// the built directory and the edited source, both at once, comparing,
// printing), with the share of the comparison in it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "bench/tool/GeneratedCatalog.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/diff/CatalogDiff.h"
#include "tools/pevo-catalog/diff/CatalogPair.h"
#include "tools/pevo-catalog/diff/DiffReport.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::bench {
namespace {

using catalog::authoring::CatalogDef;
using catalog::authoring::CategoryDef;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Calls `visit` for every category below `categories`, parents first.
void ForEachCategoryOf(std::vector<CategoryDef>& categories, const std::function<void(CategoryDef&)>& visit) {
  for (CategoryDef& category : categories) {
    visit(category);
    ForEachCategoryOf(category.categories, visit);
  }
}

// The catalogue with about one item in fifty edited, a mix of every kind of
// change diff reports: categories renamed, given new ids (matched by code
// path), removed and added, leaves moved to the top of their discipline,
// property uses changed, removed and added, properties renamed, values
// retexted.
CatalogDef Edited(const CatalogDef& original) {
  CatalogDef edited = original;
  std::size_t n = 0;
  for (auto& discipline : edited.disciplines) {
    std::vector<CategoryDef> moved;
    ForEachCategoryOf(discipline.categories, [&](CategoryDef& category) {
      ++n;
      if (n % 50 == 0) category.name = *category.name + " (revised)";
      if (n % 170 == 0) category.id = *category.id + "-renumbered";
      if (n % 90 == 0 && !category.properties.empty()) category.properties.front().visible = false;
      if (n % 130 == 0 && !category.properties.empty()) category.properties.pop_back();
      const std::string& extra = edited.properties[n % 7].ReferenceName();
      if (n % 110 == 0 && std::none_of(category.properties.begin(), category.properties.end(),
                                       [&extra](const auto& use) { return use.property == extra; }))
        category.properties.emplace_back().property = extra;
      auto& children = category.categories;
      if (n % 70 == 0 && !children.empty() && children.back().categories.empty()) {
        moved.push_back(std::move(children.back()));
        children.pop_back();
      } else if (n % 190 == 0 && !children.empty() && children.front().categories.empty()) {
        children.erase(children.begin());
      }
      if (n % 230 == 0) {
        CategoryDef added;
        added.id = *category.id + "-added";
        added.code = "ADDED";
        added.name = "Added below " + *category.name;
        children.push_back(std::move(added));
      }
    });
    for (CategoryDef& category : moved) discipline.categories.push_back(std::move(category));
  }
  for (std::size_t i = 0; i < edited.properties.size(); i += 20) edited.properties[i].name = "Renamed";
  for (std::size_t i = 0; i < edited.properties.size(); i += 3)
    if (!edited.properties[i].values.empty()) edited.properties[i].values.front().text += " (revised)";
  return edited;
}

void BM_CompareCatalogs(benchmark::State& state) {
  const CatalogDef& original = ToolCatalogOf(static_cast<std::size_t>(state.range(0))).model;
  const CatalogDef edited = Edited(original);
  std::size_t changes = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    const catalog::CatalogDiff diff = catalog::CompareCatalogs(original, edited);
    changes = diff.changes.size();
    benchmark::DoNotOptimize(diff);
  }
  const double compare = SecondsSince(start) / static_cast<double>(state.iterations());
  const auto floorStart = Clock::now();
  for (int i = 0; i < 3; ++i) {
    CatalogDef copies[] = {original, edited};
    benchmark::DoNotOptimize(copies);
  }
  state.counters["changes"] = static_cast<double>(changes);
  state.counters["x_copy_both"] = compare / (SecondsSince(floorStart) / 3);
}

// The edited catalogue written as an authoring source beside the generated one.
std::string EditedSource(const ToolCatalog& generated) {
  const auto path = generated.source.parent_path() / ("edited-" + generated.source.filename().string());
  std::ofstream(path, std::ios::binary) << catalog::authoring::WriteAuthoring(Edited(generated.model)).dump(1) << "\n";
  return catalog::PathText(path);
}

void BM_DiffCommand(benchmark::State& state) {
  const ToolCatalog& generated = ToolCatalogOf(static_cast<std::size_t>(state.range(0)));
  const std::string old = catalog::PathText(generated.directory);
  const std::string now = EditedSource(generated);
  double reading = 0, comparing = 0;
  for (auto _ : state) {
    std::istringstream none;
    const auto start = Clock::now();
    const catalog::CatalogPair pair = catalog::LoadCatalogPair(old, now, none);
    const auto read = Clock::now();
    std::ostringstream out;
    catalog::PrintDiff(catalog::CompareCatalogs(pair.old.catalog, pair.now.catalog), pair.old.name, pair.now.name, out);
    benchmark::DoNotOptimize(out.str().size());
    comparing += SecondsSince(read);
    reading += std::chrono::duration<double>(read - start).count();
  }
  state.counters["compare_share"] = comparing / (reading + comparing);
}

BENCHMARK(BM_CompareCatalogs)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffCommand)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pevo::bench
