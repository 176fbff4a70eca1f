/*
 * Spreads the requested number of categories over the fixed disciplines and grows a forest for
 * each of them. GenerateCategoryTrees sets up a discipline, lets a TreeBuilder append its
 * categories to the model's shared vector, then stores the discipline. Trees grow level by level
 * from a queue, and records refer to each other by index into that vector. A category is appended
 * before its children, so a parent's index is always the lower one, which the later counting of
 * subtrees relies on. Random draws fix the content, so changing their number or order changes the
 * catalogue that a seed gives.
 */
#include "bench/queries/CategoryTreeGenerator.h"

#include <cmath>
#include <deque>

#include "bench/queries/GeneratedText.h"

namespace pevo::bench {

namespace {

struct DisciplineSeed {
  const wchar_t* code;
  const wchar_t* name;
  // Used twice: as the discipline's own description and, in brackets, at the end of the
  // description of each of its categories.
  const wchar_t* desc;
  // Starts the standard codes: with "23" the discipline gets "23-00", and the codes of its
  // categories begin with "23-".
  const wchar_t* codePrefix;
};
// The position in this table becomes the discipline's order, from 1 for HVAC to 8 for COMM, and
// the number of rows divides the category count.
constexpr DisciplineSeed kDisciplines[] = {{L"HVAC", L"Heating, ventilation and air conditioning", L"暖通空调", L"23"},
                                           {L"PLMB", L"Water supply and drainage", L"给排水", L"22"},
                                           {L"ELEC", L"Electrical power", L"强电", L"26"},
                                           {L"FIRE", L"Fire protection", L"消防", L"21"},
                                           {L"GAS", L"Gas supply", L"燃气", L"24"},
                                           {L"CTRL", L"Building automation", L"楼宇自控", L"25"},
                                           {L"LGHT", L"Lighting", L"照明", L"27"},
                                           {L"COMM", L"Communications", L"弱电通信", L"28"}};

constexpr const wchar_t* kAdjectives[] = {L"Round",     L"Rectangular", L"Flexible", L"Stainless", L"Galvanised",
                                          L"Insulated", L"Flanged",     L"Threaded", L"Welded",    L"Motorised",
                                          L"Manual",    L"Compact",     L"矩形",     L"圆形"};
constexpr const wchar_t* kNouns[] = {L"elbow",
                                     L"tee",
                                     L"reducer",
                                     L"damper",
                                     L"diffuser",
                                     L"grille",
                                     L"fan",
                                     L"pump",
                                     L"chiller",
                                     L"boiler",
                                     L"coil",
                                     L"filter",
                                     L"silencer",
                                     L"valve",
                                     L"strainer",
                                     L"meter",
                                     L"cable tray",
                                     L"conduit",
                                     L"switch",
                                     L"socket",
                                     L"detector",
                                     L"sprinkler",
                                     L"hydrant",
                                     L"tank",
                                     L"heat exchanger",
                                     L"cooling tower",
                                     L"air handling unit",
                                     L"fan coil unit",
                                     L"VAV box",
                                     L"风管",
                                     L"阀门",
                                     L"桥架"};

// Fraction of categories below the top level that have no sub-categories
// although the tree goes deeper.
constexpr double kEarlyLeaf = 0.15;

// The branching factor b with b + b^2 + ... + b^depth = count.
double Branching(std::size_t count, int depth) {
  // The sum grows with b, so halving the interval closes in on the root; 60 steps use up the
  // precision of a double. A count of 14 at depth 3 gives 2, as 2 + 4 + 8 = 14. When count is not
  // above depth, lo never moves and the result is 1.
  double lo = 1.0;
  double hi = static_cast<double>(count);
  for (int step = 0; step < 60; ++step) {
    const double mid = (lo + hi) / 2;
    double total = 0;
    for (int level = 1; level <= depth; ++level) total += std::pow(mid, level);
    (total < static_cast<double>(count) ? lo : hi) = mid;
  }
  return lo;
}

// Grows the categories of one discipline, breadth first. m_open holds the categories still to be
// given children, and m_created measures progress towards the count passed to Build. It keeps
// references only, so the generator, model, seed and discipline must outlive it; one builder
// serves one Build call.
class TreeBuilder {
public:
  TreeBuilder(Rng& rng, CatalogModel& model, const DisciplineSeed& seed, DisciplineData& discipline)
      : m_rng(rng), m_model(model), m_seed(seed), m_discipline(discipline) {}

  void Build(std::size_t count) {
    const int depth = m_rng.Between(3, 6);
    // Early leaves cost the tree some categories, so the factor is raised to make up for them:
    // dividing by 1 - 0.15 / 2 = 0.925 turns 2 into about 2.16.
    const double branching = Branching(count, depth) / (1.0 - kEarlyLeaf / 2);
    const auto topLevel = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(branching)));
    for (std::size_t i = 0; i < topLevel && m_created < count; ++i) AddTopLevel();
    while (m_created < count) {
      // Early leaves and the depth limit can empty the queue before count is reached. A further
      // top-level category refills it, so the loop always has something to go on with.
      if (m_open.empty()) {
        AddTopLevel();
        continue;
      }
      // Copied out of the queue, because pop_front destroys the front element.
      const auto [parent, level] = m_open.front();
      m_open.pop_front();
      // Categories at the full depth stay leaves. The level > 1 test exempts top-level categories
      // from becoming early leaves.
      if (level == depth || (level > 1 && m_rng.Chance(kEarlyLeaf))) continue;
      auto children = static_cast<std::size_t>(std::lround(branching * (0.5 + m_rng.Unit())));
      // At least one child, so rounding cannot turn an open category into a leaf, and at most what
      // is still missing, so the total lands exactly on count. With 98 of 100 created, a wish for
      // 5 children gives 2.
      children = std::min(std::max<std::size_t>(children, 1), count - m_created);
      for (std::size_t i = 0; i < children; ++i) AddChild(parent, level + 1);
    }
    m_discipline.subtreeSize = m_created;
  }

private:
  void AddTopLevel() {
    // Positions count from 1 and are taken before the new category joins the list, so siblings get
    // different codes.
    const auto position = m_discipline.categories.size() + 1;
    const auto index = NewCategory(std::wstring(m_seed.code) + L"." + Padded(position, 2),
                                   std::wstring(m_seed.codePrefix) + L"-" + Padded(position, 2));
    m_discipline.categories.push_back(index);
    m_open.emplace_back(index, 1);
  }

  void AddChild(std::size_t parent, int level) {
    const auto position = m_model.categories[parent].children.size() + 1;
    const auto index = NewCategory(m_model.categories[parent].code + L"." + Padded(position, 2),
                                   m_model.categories[parent].standardCode + L" " + Padded(position, 2));
    // The parent is looked up by index again, since NewCategory has appended to the same vector; a
    // reference held across that call would depend on the vector not having moved its elements.
    m_model.categories[parent].children.push_back(index);
    m_open.emplace_back(index, level);
  }

  std::size_t NewCategory(std::wstring code, std::wstring standardCode) {
    CategoryData category;
    category.id = NewGuid(m_rng);
    category.name = Pick(m_rng, kAdjectives) + L" " + Pick(m_rng, kNouns);
    category.desc = category.name + L" (" + m_seed.desc + L")";
    // Has to come before code is moved away in the next line.
    category.mappedName = L"MEP:" + code;
    category.code = std::move(code);
    category.standardCode = std::move(standardCode);
    category.technicalCurve = m_rng.Chance(0.1);
    category.computeSpecification = m_rng.Chance(0.2);
    m_model.categories.push_back(std::move(category));
    ++m_created;
    return m_model.categories.size() - 1;
  }

  Rng& m_rng;
  CatalogModel& m_model;
  const DisciplineSeed& m_seed;
  DisciplineData& m_discipline;
  std::deque<std::pair<std::size_t, int>> m_open;  // categories that may get children, with level
  // Counts this discipline only, whereas m_model.categories also holds those of the disciplines
  // before it.
  std::size_t m_created = 0;
};

}  // namespace

void GenerateCategoryTrees(Rng& rng, std::size_t categories, CatalogModel& model) {
  constexpr std::size_t kCount = std::size(kDisciplines);
  model.categories.reserve(categories);
  for (std::size_t d = 0; d < kCount; ++d) {
    const auto& seed = kDisciplines[d];
    DisciplineData discipline;
    discipline.id = NewGuid(rng);
    discipline.code = seed.code;
    discipline.name = seed.name;
    discipline.desc = seed.desc;
    discipline.standardCode = std::wstring(seed.codePrefix) + L"-00";
    discipline.order = static_cast<short>(d + 1);
    // The remainder goes to the first disciplines, one each, so the shares add up to categories.
    // For 1003, three disciplines get 126 and five get 125.
    const std::size_t share = categories / kCount + (d < categories % kCount ? 1 : 0);
    TreeBuilder(rng, model, seed, discipline).Build(share);
    // Stored only after Build, which fills the local record's top-level list and subtree size.
    model.disciplines.push_back(std::move(discipline));
  }
}

}  // namespace pevo::bench
