/*
 * Generates a synthetic catalogue model from a seeded random generator and keeps one per category
 * count for the life of the process, along with its source document and built directory on disk.
 * GenerateToolCatalog draws the property pool first, because categories refer to properties out of
 * it, then grows category trees discipline by discipline until the count is spent. One Rng runs
 * through all of this, so adding, dropping or reordering a draw changes what is generated after
 * it. ToolCatalogOf wraps the generator: it makes the model in memory on the first request for a
 * count, and writes and builds the files when no stamp shows them finished.
 */
#include "bench/tool/GeneratedCatalog.h"

#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench/queries/Rng.h"
#include "tools/pevo-catalog/authoring/AuthoringWriter.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::bench {
namespace {

using namespace catalog::authoring;

// Raised whenever the generator's output changes, so that an older build
// under the build tree is not reused.
constexpr int kGeneratorVersion = 2;

constexpr std::array<const char*, 8> kDisciplines = {"HVAC", "PLMB", "ELEC", "FIRE", "GAS", "DATA", "LIFT", "SOLAR"};
constexpr std::array<const char*, 24> kNouns = {"pump",     "fan",     "valve",     "duct",   "pipe",   "damper",
                                                "boiler",   "chiller", "coil",      "filter", "sensor", "switch",
                                                "cable",    "tray",    "panel",     "heater", "meter",  "grille",
                                                "diffuser", "tank",    "sprinkler", "alarm",  "socket", "luminaire"};
constexpr std::array<const char*, 16> kAdjectives = {
    "centrifugal",  "axial",     "inline", "submersible", "circular",   "flexible", "rigid",   "electric",
    "thermostatic", "motorized", "manual", "insulated",   "galvanized", "copper",   "plastic", "stainless"};
constexpr std::array<const char*, 12> kQuantities = {"flow",    "pressure", "power",  "diameter",
                                                     "length",  "width",    "height", "temperature",
                                                     "voltage", "current",  "speed",  "efficiency"};
constexpr std::array<const char*, 6> kUnits = {"m3/h", "Pa", "kW", "mm", "°C", "V"};
constexpr std::array<const char*, 5> kParameterTypes = {"Length", "Number", "Area", "Float", "YesNo"};

// Makes one draw from a word table. Callers keep to one draw per expression, because C++ leaves
// the evaluation order of the operands of + open and two draws could swap between compilers.
std::string Word(Rng& rng, const auto& words) { return words[rng.Index(words.size())]; }

// `value` in decimal, padded with zeros to `width` digits.
std::string Number(std::size_t value, std::size_t width) {
  const std::string text = std::to_string(value);
  // A value wider than the field keeps all its digits: Number(7, 3) gives "007", Number(1234, 3)
  // gives "1234". The comparison also keeps the unsigned subtraction from wrapping.
  return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
}

// A text of the form of a UUID: the prefix names the kind of item.
std::string Id(std::string_view prefix, std::size_t number) {
  // Prefix "a0000000" and number 42 give "a0000000-0000-4000-8000-000000000042". Properties,
  // categories and disciplines pass different prefixes, so equal numbers do not collide.
  return std::string(prefix) + "-0000-4000-8000-" + Number(number, 12);
}

std::vector<PropertyDef> GenerateProperties(Rng& rng, std::size_t count) {
  std::vector<PropertyDef> properties;
  for (std::size_t i = 0; i < count; ++i) {
    PropertyDef property;
    // Drawn once and reused, so that key, name and description speak of the same quantity. The
    // index added to key and name keeps properties distinct when the words repeat.
    const std::string quantity = Word(rng, kQuantities);
    property.key = quantity + "_" + Number(i, 5);
    property.id = Id("b0000000", i);
    property.name = Word(rng, kAdjectives) + " " + quantity + " " + Number(i, 5);
    property.group = "Group " + std::to_string(i % 12);
    property.description = "The " + quantity + " of the " + Word(rng, kNouns) + " as designed";
    // The index is split into hundreds and rest: property 1234 gets "49-012 34".
    property.mapping.standardCode = "49-" + Number(i / 100, 3) + " " + Number(i % 100, 2);
    if (i % 4 == 0) {
      property.parameterType = "ValueList";
      property.storageType = 5;
      const int values = rng.Between(2, 8);
      // Values are numbered from 1 and there are at least two, which MakeCategory relies on when
      // it restricts a use to values 1 and 2.
      for (int v = 1; v <= values; ++v) {
        ValueDef value;
        value.number = static_cast<std::int16_t>(v);
        value.text = Word(rng, kAdjectives) + " " + std::to_string(v);
        value.mapping.standardCode = "V" + Number(i, 5) + "." + std::to_string(v);
        property.values.push_back(std::move(value));
      }
    } else {
      property.parameterType = Word(rng, kParameterTypes);
      property.storageType = 3;
      property.unitType.unitText = Word(rng, kUnits);
    }
    properties.push_back(std::move(property));
  }
  return properties;
}

// Holds the generator and the property pool by reference, so both must outlive it and the pool
// must not change while trees grow. One instance serves all disciplines, so m_next numbers
// categories across the whole catalogue and their ids do not repeat.
class TreeGenerator {
public:
  TreeGenerator(Rng& rng, const std::vector<PropertyDef>& properties) : m_rng(rng), m_properties(properties) {}

  // Sub-categories of a category at `depth` (1 = top level) until `budget`
  // categories are used up.
  void Grow(std::vector<CategoryDef>& into, const std::string& codePath, int depth, std::size_t& budget) {
    const int children = depth == 1 ? m_rng.Between(4, 8) : m_rng.Between(2, 6);
    for (int c = 0; c < children && budget > 0; ++c) {
      // The size counts siblings from earlier calls too, so codes stay unique when a discipline
      // needs several rounds of top-level categories.
      CategoryDef category = MakeCategory(codePath, into.size());
      // Paid before the recursion, so that descendants share what is left. Growth is depth first:
      // a deep subtree can use up the budget and leave fewer siblings than were drawn.
      --budget;
      // m_next has already moved past this category: number 0 reads 1 and gets a limit of 4,
      // number 2 reads 3 and gets 6.
      const int maxDepth = 3 + static_cast<int>(m_next % 4);  // three to six levels
      if (depth < maxDepth) Grow(category.categories, codePath + "." + *category.code, depth + 1, budget);
      into.push_back(std::move(category));
    }
  }

private:
  // The category's code is unique among its siblings: `index` counts them.
  CategoryDef MakeCategory(const std::string& codePath, std::size_t index) {
    const std::size_t number = m_next++;
    CategoryDef category;
    category.id = Id("a0000000", number);
    // Every noun has at least three letters, so the index starts at the same place in each code,
    // as in "pum03". The noun in the name is a separate draw and may differ.
    category.code = Word(m_rng, kNouns).substr(0, 3) + Number(index, 2);
    const std::string noun = Word(m_rng, kNouns);
    category.name = Word(m_rng, kAdjectives) + " " + noun + " " + Number(number, 6);
    category.description = "A " + noun + " for " + Word(m_rng, kQuantities) + " control";
    // Category 4711 gets "23-004711", the rare code that SearchBenchmarks queries.
    category.mapping.standardCode = "23-" + Number(number, 6);
    category.mapping.mappedName = codePath + "." + *category.code + "." + Number(number, 6);
    const int uses = m_rng.Between(12, 22);
    std::vector<bool> taken(m_properties.size(), false);
    for (int u = 0; u < uses; ++u) {
      const std::size_t p = m_rng.Index(m_properties.size());
      // A property drawn twice is skipped, not drawn again, so `uses` is an upper limit on the
      // properties a category gets.
      if (taken[p]) continue;
      taken[p] = true;
      PropertyUseDef use;
      use.property = m_properties[p].ReferenceName();
      use.instance = m_rng.Chance(0.3);
      use.editable = m_rng.Chance(0.5);
      if (!m_properties[p].values.empty() && m_rng.Chance(0.3)) use.allowed = {1, 2};
      category.properties.push_back(std::move(use));
    }
    return category;
  }

  Rng& m_rng;
  const std::vector<PropertyDef>& m_properties;
  std::size_t m_next = 0;
};

}  // namespace

CatalogDef GenerateToolCatalog(std::size_t categories) {
  // The count is part of the seed, so a smaller catalogue is not simply the beginning of a larger
  // one.
  Rng rng(0x70e7a1c0 + categories);
  CatalogDef catalog;
  for (std::size_t u = 0; u < kUnits.size(); ++u)
    catalog.units.push_back(UnitDef{kUnits[u], static_cast<std::int16_t>(u + 1), ""});
  // 1,000 categories share 83 properties and 50,000 share 4,166. The floor of 40 keeps the pool
  // from being empty for small counts.
  catalog.properties = GenerateProperties(rng, std::max<std::size_t>(40, categories / 12));
  TreeGenerator trees(rng, catalog.properties);
  std::size_t budget = categories;
  for (std::size_t d = 0; d < kDisciplines.size(); ++d) {
    DisciplineDef discipline;
    discipline.code = kDisciplines[d];
    discipline.id = Id("c0000000", d);
    discipline.name = std::string("Discipline ") + kDisciplines[d];
    discipline.order = static_cast<std::int16_t>(d + 1);
    discipline.mapping.standardCode = "D-" + std::to_string(d);
    // Each discipline takes its share; the last takes what is left.
    std::size_t share = d + 1 == kDisciplines.size() ? budget : categories / kDisciplines.size();
    // Taken off before Grow counts `share` down to zero. 1,000 categories give 125 to each
    // discipline; 10 give one to each of the first seven and three to the last.
    budget -= share;
    while (share > 0) trees.Grow(discipline.categories, discipline.code, 1, share);
    catalog.disciplines.push_back(std::move(discipline));
  }
  return catalog;
}

const ToolCatalog& ToolCatalogOf(std::size_t categories) {
  static std::mutex guard;
  static std::map<std::size_t, std::unique_ptr<ToolCatalog>> made;
  // Held through generation and build, so a second caller waits for a finished catalogue instead
  // of writing the same files.
  const std::lock_guard lock(guard);
  auto& slot = made[categories];
  if (slot) return *slot;
  slot = std::make_unique<ToolCatalog>();
  // The model is generated in each process even when the files on disk are reused, since it is not
  // read back from them.
  slot->model = GenerateToolCatalog(categories);
  const std::filesystem::path root = std::filesystem::path(PEVO_BENCH_CATALOG_ROOT) / "tool";
  const std::string label = std::to_string(categories) + "-v" + std::to_string(kGeneratorVersion);
  slot->source = root / (label + ".json");
  slot->directory = root / label;
  // The stamp is written last, so a build cut short leaves none and is made again. Its existence
  // alone is checked; the generator version is in the directory's name, such as "50000-v2".
  if (!std::filesystem::exists(slot->directory / "stamp")) {
    std::filesystem::create_directories(root);
    const nlohmann::json document = WriteAuthoring(slot->model);
    std::ofstream(slot->source, std::ios::binary) << document.dump(1) << "\n";
    catalog::BuildCatalog(document, slot->directory);
    std::ofstream(slot->directory / "stamp") << label << "\n";
  }
  return *slot;
}

}  // namespace pevo::bench
