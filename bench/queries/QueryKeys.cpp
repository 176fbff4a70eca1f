/*
 * Draws the keys that a benchmark passes to one operation, together with what their answers should
 * hold. MakeKeys seeds a generator for the operation and either returns a special list or mixes
 * hits from CategoryKey and PropertyKey with keys from Miss. Hits carry the model index of their
 * target, misses carry kMiss. Codes and subtree sizes are copied from the model, so it must be
 * complete before the call.
 */
#include "bench/queries/QueryKeys.h"

#include "bench/queries/GeneratedText.h"
#include "bench/queries/Rng.h"

namespace pevo::bench {

namespace {

constexpr std::size_t kKeyCount = 512;
constexpr double kMissShare = 0.2;

QueryKey CategoryKey(const CatalogModel& model, Rng& rng, Operation operation) {
  const auto index = rng.Index(model.categories.size());
  const auto& category = model.categories[index];
  QueryKey key{{}, -1, index, {}, category.subtreeSize};
  switch (operation) {
    case Operation::CategoryInfoByMappedName: key.text = category.mappedName; break;
    case Operation::CategoryInfoByStandardCode: key.text = category.standardCode; break;
    // The answer here is a code and not a tree, so the key counts 0 categories where the other
    // cases keep the subtree size.
    case Operation::StandardCodeByCategoryGuid:
      key.text = category.id;
      key.answer = category.standardCode;
      key.categories = 0;
      break;
    default: key.text = category.id; break;
  }
  return key;
}

QueryKey PropertyKey(const CatalogModel& model, Rng& rng, Operation operation) {
  const auto index = rng.Index(model.properties.size());
  const auto& property = model.properties[index];
  if (operation == Operation::PropertyInfoByStandardCode) return {property.standardCode, -1, index, {}, 0};
  QueryKey key{property.id, -1, index, property.standardCode, 0};
  // About half of the keys on properties with value codes ask for one value's code instead of the
  // property's own. The map leads from code to value number, so the number joins the key and the
  // code becomes the answer.
  if (!property.valueCodes.empty() && rng.Chance(0.5)) {
    auto code = property.valueCodes.begin();
    std::advance(code, static_cast<std::ptrdiff_t>(rng.Index(property.valueCodes.size())));
    key.valueNumber = code->second;
    key.answer = code->first;
  }
  return key;
}

QueryKey Miss(const CatalogModel& model, Rng& rng, Operation operation) {
  switch (operation) {
    case Operation::CategoryInfoByMappedName: return {L"MEP:NONE." + NewGuid(rng), -1, kMiss, {}, 0};
    case Operation::CategoryInfoByStandardCode: return {L"99-" + NewGuid(rng), -1, kMiss, {}, 0};
    case Operation::PropertyInfoByStandardCode: return {L"P-" + NewGuid(rng), -1, kMiss, {}, 0};
    case Operation::StandardCodeByPropertyGuid:
      // Half of the misses name a property but a value number it lacks.
      if (rng.Chance(0.5)) return {model.properties[rng.Index(model.properties.size())].id, 999, kMiss, {}, 0};
      return {NewGuid(rng), -1, kMiss, {}, 0};
    default: return {NewGuid(rng), -1, kMiss, {}, 0};
  }
}

// Each discipline comes once, followed by two misses, so 6 disciplines give 8 keys. The misses
// also keep size() - 1 in the shuffle from wrapping round when the model has no disciplines.
std::vector<QueryKey> DisciplineKeys(const CatalogModel& model, Rng& rng) {
  std::vector<QueryKey> keys;
  for (std::size_t i = 0; i < model.disciplines.size(); ++i)
    keys.push_back({model.disciplines[i].code, -1, i, {}, model.disciplines[i].subtreeSize});
  keys.push_back({L"NONE", -1, kMiss, {}, 0});
  keys.push_back({L"HVAC-OLD", -1, kMiss, {}, 0});
  for (std::size_t i = keys.size() - 1; i > 0; --i) std::swap(keys[i], keys[rng.Index(i + 1)]);
  return keys;
}

}  // namespace

std::vector<QueryKey> MakeKeys(const CatalogModel& model, Operation operation, std::uint64_t seed) {
  // Gives each operation its own sequence from one seed: seed 5 and operation number 3 start at 5
  // + 768 = 773.
  Rng rng(seed + 0x100u * static_cast<unsigned>(operation));
  switch (operation) {
    case Operation::DisciplineInfoList: return {{{}, -1, 0, {}, model.categories.size()}};
    case Operation::PevoUnitInformation: return {{{}, -1, 0, {}, 0}};
    case Operation::DisciplineInfo: return DisciplineKeys(model, rng);
    default: break;
  }
  std::vector<QueryKey> keys;
  keys.reserve(kKeyCount);
  const bool onProperties =
      operation == Operation::PropertyInfoByStandardCode || operation == Operation::StandardCodeByPropertyGuid;
  while (keys.size() < kKeyCount) {
    // At a share of 0.2, about 102 of the 512 keys are misses.
    if (rng.Chance(kMissShare))
      keys.push_back(Miss(model, rng, operation));
    else if (onProperties)
      keys.push_back(PropertyKey(model, rng, operation));
    else
      keys.push_back(CategoryKey(model, rng, operation));
  }
  return keys;
}

}  // namespace pevo::bench
