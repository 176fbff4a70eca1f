/*
 * Generates a pool of properties with weighted parameter types, random names and groups, and codes
 * numbered by position. Value-list properties also get numbered values and a matching code for
 * each. All randomness comes from the one generator passed in, so the order of the draws is part
 * of the result: adding, removing or moving a draw changes what follows for the same seed.
 */
#include "bench/queries/PropertyPoolGenerator.h"

#include <cmath>

#include "bench/queries/GeneratedText.h"

namespace pevo::bench {

namespace {

constexpr const wchar_t* kNames[] = {L"Width",       L"Height",     L"Diameter",    L"Length",          L"Thickness",
                                     L"Material",    L"Insulation", L"Flow rate",   L"Pressure drop",   L"Power",
                                     L"Voltage",     L"Current",    L"Weight",      L"Connection type", L"Manufacturer",
                                     L"Model",       L"Colour",     L"Fire rating", L"Noise level",     L"Efficiency",
                                     L"Temperature", L"Velocity",   L"Speed",       L"Capacity",        L"Phase",
                                     L"IP rating",   L"公称直径",   L"材质",        L"保温厚度",        L"额定功率"};
constexpr const wchar_t* kGroups[] = {L"Dimensions",  L"Identity data", L"Mechanical",
                                      L"Electrical",  L"Performance",   L"Materials and finishes",
                                      L"Constraints", L"Other",         L"尺寸标注"};
constexpr const wchar_t* kMaterials[] = {L"Steel",
                                         L"Galvanised steel",
                                         L"Stainless steel 316L",
                                         L"Copper",
                                         L"PVC-U",
                                         L"PP-R",
                                         L"HDPE",
                                         L"Cast iron",
                                         L"Aluminium",
                                         L"镀锌钢板",
                                         L"不锈钢",
                                         L"铜",
                                         L"玻璃钢"};

// One row of the type table: the weight steers how often the type is picked, and the rest is
// copied to the property or decides whether it gets a unit.
struct TypeWeight {
  const wchar_t* name;
  int weight;
  short storage;
  bool hasUnit;
};
// How often each parameter type occurs in the pool (per 100).
constexpr TypeWeight kTypes[] = {{L"ValueList", 25, 1, false}, {L"Length", 20, 3, true},
                                 {L"Text", 15, 2, false},      {L"Number", 10, 1, false},
                                 {L"YesNo", 8, 1, false},      {L"Float", 4, 3, true},
                                 {L"Area", 4, 3, true},        {L"Volume", 3, 3, true},
                                 {L"Angle", 3, 3, true},       {L"Material", 3, 2, false},
                                 {L"Slope", 2, 3, true},       {L"Density", 1, 3, true},
                                 {L"Color", 1, 1, false},      {L"StandardCodeReference", 1, 2, false}};

// Walks the table, taking each weight off the roll until it falls inside one. A roll of 50 passes
// ValueList (25 left) and Length (5 left) and lands on Text, as 5 is below 15. The weights add up
// to 100, so a roll up to 99 ends inside the loop; keep that sum when changing a weight.
const TypeWeight& PickType(Rng& rng) {
  int roll = rng.Between(0, 99);
  for (const auto& type : kTypes) {
    if (roll < type.weight) return type;
    roll -= type.weight;
  }
  return kTypes[0];
}

// Number 3 gives DN25 in style 0, and number 27 gives Class B in style 2, where the letters start
// again after 26. Style 1 ignores the number and draws a material, so a text can occur twice in
// one list.
std::wstring ValueText(Rng& rng, int style, int number) {
  switch (style) {
    case 0: return L"DN" + std::to_wstring(10 + 5 * number);
    case 1: return Pick(rng, kMaterials);
    case 2: return L"Class " + std::wstring(1, static_cast<wchar_t>(L'A' + number % 26));
    default: return L"等级 " + std::to_wstring(number);
  }
}

// Most value lists are short; a few reach 40 values.
int ValueCount(Rng& rng) {
  // Squaring the draw favours short lists: 0.5 gives 2 + 9 = 11 values, and 0.99 gives 2 + 38 =
  // 40.
  const double u = rng.Unit();
  return 2 + static_cast<int>(std::floor(39.0 * u * u));
}

// The style is drawn once, so all values of a property look alike. The property's standard code
// must already be set, as it is the prefix of each value code.
void FillValues(Rng& rng, PropertyData& property) {
  const int style = rng.Between(0, 3);
  const int count = ValueCount(rng);
  int number = rng.Between(0, 1);
  for (int i = 0; i < count; ++i) {
    property.values.emplace(number, ValueText(rng, style, number));
    property.valueCodes.emplace(property.standardCode + L"." + Padded(static_cast<std::size_t>(number), 2), number);
    // Steps of 1 or 2 keep the numbers distinct but leave gaps, such as 0, 2, 3. With 40 values
    // the highest is 1 + 39 * 2 = 79, which fits the two digits of the code.
    number += rng.Between(1, 2);
  }
}

}  // namespace

std::vector<PropertyData> GeneratePropertyPool(Rng& rng, std::size_t count, std::size_t unitCount) {
  std::vector<PropertyData> pool(count);
  for (std::size_t i = 0; i < count; ++i) {
    auto& property = pool[i];
    const auto& type = PickType(rng);
    property.id = NewGuid(rng);
    property.name = Pick(rng, kNames);
    property.groupName = Pick(rng, kGroups);
    // Names repeat across the pool, so the position keeps the descriptions distinct.
    property.desc = property.name + L" — 属性说明 " + std::to_wstring(i);
    property.parameterType = type.name;
    property.storageType = type.storage;
    // Unit numbers count from 1, and -1 marks a type without a unit, for which no random number is
    // drawn.
    property.unitType = type.hasUnit ? static_cast<short>(rng.Index(unitCount) + 1) : short{-1};
    // Position 42 gives PRM_00042 and P-00042; beyond five digits the codes grow longer and stay
    // unique.
    property.mappedId = L"PRM_" + Padded(i, 5);
    property.standardCode = L"P-" + Padded(i, 5);
    // Comes after the standard code is set, because the value codes are built from it, as in
    // P-00042.07 for value 7. Other types keep both lists empty.
    if (property.parameterType == L"ValueList") FillValues(rng, property);
  }
  return pool;
}

}  // namespace pevo::bench
