/*
 * Gives every category a random set of distinct properties from the model's pool, each with its
 * own flags and sometimes a narrowed value list. All choices come from the one Rng in a fixed
 * order, so adding, removing or reordering a draw changes the rest of the catalogue for the same
 * seed. The property pool must be filled before this runs.
 */
#include "bench/queries/PropertyUseGenerator.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "schema/AllowedValues.h"
#include "schema/ParameterTypes.h"

namespace pevo::bench {

namespace {

// Some of the values of a list, in random order, as an allowed-values text.
std::string AllowedText(Rng& rng, const std::map<int, std::wstring>& values) {
  // Needs at least two values, which NewUse ensures. After the shuffle the cut keeps at most size
  // - 1 numbers, so a list of 5 keeps no more than 4.
  std::vector<std::int16_t> numbers;
  for (const auto& entry : values) numbers.push_back(static_cast<std::int16_t>(entry.first));
  for (std::size_t i = numbers.size() - 1; i > 0; --i) std::swap(numbers[i], numbers[rng.Index(i + 1)]);
  numbers.resize(static_cast<std::size_t>(rng.Between(1, static_cast<int>(numbers.size()) - 1)));
  return schema::AllowedValuesText(numbers);
}

bool IsValueList(const std::wstring& parameterType) {
  const schema::ParameterType* type = schema::FindParameterType(std::wstring_view(parameterType));
  return type != nullptr && type->displayType == schema::kValueListDisplayType;
}

PropertyUse NewUse(Rng& rng, const CatalogModel& model, std::size_t property) {
  const auto& data = model.properties[property];
  PropertyUse use;
  use.property = property;
  use.instance = rng.Chance(0.3);
  use.visible = rng.Chance(0.9);
  use.editable = rng.Chance(0.5);
  use.basic = rng.Chance(0.7);
  if (data.values.size() >= 2 && rng.Chance(0.5)) use.allowed = AllowedText(rng, data.values);
  auto values = data.values;
  schema::NarrowValueList(values, IsValueList(data.parameterType), schema::ParseAllowedValues(use.allowed));
  // Narrowed data is stored only when the list really changed. The numbers are read before the map
  // is moved away.
  if (values != data.values) {
    for (const auto& value : values) use.narrowedNumbers.push_back(static_cast<short>(value.first));
    use.narrowedValues = std::move(values);
  }
  return use;
}

}  // namespace

void GeneratePropertyUses(Rng& rng, CatalogModel& model) {
  for (auto& category : model.categories) {
    const auto count = static_cast<std::size_t>(rng.Between(5, 30));
    std::vector<std::size_t> chosen;
    // Repeated picks are drawn again, so the pool must hold at least count properties for the loop
    // to end.
    while (chosen.size() < count) {
      const auto property = rng.Index(model.properties.size());
      if (std::find(chosen.begin(), chosen.end(), property) == chosen.end()) chosen.push_back(property);
    }
    for (const auto property : chosen) category.properties.push_back(NewUse(rng, model, property));
  }
}

}  // namespace pevo::bench
