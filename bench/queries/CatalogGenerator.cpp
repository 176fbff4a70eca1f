/*
 * Assembles a catalogue in stages that build on each other: units, property pool, category trees,
 * property uses, subtree sizes. The pool needs the number of units, and the sizes need the
 * finished trees. Each random stage draws from an Rng of its own, derived from the one seed, so
 * extra draws in one stage do not shift the sequence of another.
 */
#include "bench/queries/CatalogGenerator.h"

#include "bench/queries/CategoryTreeGenerator.h"
#include "bench/queries/PropertyPoolGenerator.h"
#include "bench/queries/PropertyUseGenerator.h"
#include "bench/queries/Rng.h"

namespace pevo::bench {

namespace {

constexpr const wchar_t* kUnits[] = {L"mm",  L"cm",  L"m",   L"m²",  L"m³",  L"m/s",      L"m³/h", L"L/s",   L"Pa",
                                     L"kPa", L"MPa", L"W",   L"kW",  L"kWh", L"°C",       L"K",    L"kg",    L"kg/m³",
                                     L"A",   L"V",   L"kV",  L"kVA", L"Hz",  L"lx",       L"lm",   L"dB(A)", L"%",
                                     L"h",   L"s",   L"rpm", L"°",   L"N",   L"W/(m²·K)", L"t",    L"m²/h"};

std::vector<UnitData> UnitTable() {
  std::vector<UnitData> units;
  // Numbers follow the table from 1 (mm is 1, cm is 2), so an entry inserted in the middle
  // renumbers those after it.
  short number = 1;
  for (const auto* text : kUnits) units.push_back({text, number++});
  return units;
}

// Sizes start at 1 and are added to, so this may run only once per model. In a chain 0, 1, 2 the
// last stays 1, the middle becomes 2 and the first 3.
void CountSubtrees(CatalogModel& model) {
  // Parents come before their children, so one backward pass suffices.
  for (auto i = model.categories.size(); i-- > 0;)
    for (const auto child : model.categories[i].children)
      model.categories[i].subtreeSize += model.categories[child].subtreeSize;
}

}  // namespace

CatalogModel GenerateCatalog(std::size_t categories, std::uint64_t seed) {
  CatalogModel model;
  model.units = UnitTable();
  Rng poolRng(seed ^ 0x50524F50ull);
  // The pool grows slowly with the catalogue: 1000 categories give 200 + 83 = 283 properties.
  model.properties = GeneratePropertyPool(poolRng, 200 + categories / 12, model.units.size());
  Rng treeRng(seed ^ 0x54524545ull);
  GenerateCategoryTrees(treeRng, categories, model);
  Rng useRng(seed ^ 0x55534553ull);
  GeneratePropertyUses(useRng, model);
  CountSubtrees(model);
  return model;
}

}  // namespace pevo::bench
