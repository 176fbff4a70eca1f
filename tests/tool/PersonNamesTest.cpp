// How a person reads properties and values: names, codes, never an id
// while anything else tells a property apart.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/pevo-catalog/authoring/PersonNames.h"

namespace pevo::catalog::authoring {
namespace {

// Builds one property from the parts a case gives, leaving the others unset. Each call takes the
// next number for its id, so no two properties share one. Which number a property gets depends on
// the calls made before it, so a test must read the id back from the property instead of spelling
// it out.
PropertyDef Property(std::optional<std::string> key, std::optional<std::string> name,
                     std::optional<std::string> code = std::nullopt, std::optional<std::string> mapped = std::nullopt) {
  static int made = 0;
  PropertyDef property;
  property.key = std::move(key);
  property.name = std::move(name);
  property.mapping.standardCode = std::move(code);
  property.mapping.mappedName = std::move(mapped);
  property.id = "id-" + std::to_string(++made);
  return property;
}

// The index is built over the whole list before a name is read, because what one property is
// called depends on the others. "Material" alone would do for a single property, but two of them
// need something in brackets. The names come back in the order of the properties.
std::vector<std::string> NamesOf(const std::vector<PropertyDef>& properties) {
  const PropertyNames names(properties);
  std::vector<std::string> all;
  for (std::size_t i = 0; i < names.size(); ++i) all.push_back(names[i]);
  return all;
}

TEST(PropertyNames, KeyElseNameTellsPropertiesApartWithoutTheirIds) {
  const struct {
    const char* what;
    std::vector<PropertyDef> properties;
    std::vector<std::string> names;
  } cases[] = {
      {"a key before the name", {Property("width", "Width"), Property("height", "Height")}, {"width", "height"}},
      {"a built catalogue: names",
       {Property({}, "Width"), Property({}, "Ø Nominal diameter (DN)")},
       {"Width", "Ø Nominal diameter (DN)"}},
      {"repeated names take their standard codes, else their mapped names",
       {Property({}, "Material", "49-21"), Property({}, "Material", {}, "pipe_material"), Property({}, "Width")},
       {"Material [49-21]", "Material [pipe_material]", "Width"}},
      {"an empty or missing name: the code alone",
       {Property({}, "", "49-30"), Property({}, {}, {}, "colour")},
       {"49-30", "colour"}},
      {"a name that meets a key is told apart, the key stays",
       {Property("Width", "Breadth"), Property({}, "Width", "49-11")},
       {"Width", "Width [49-11]"}},
  };
  for (const auto& c : cases) EXPECT_EQ(NamesOf(c.properties), c.names) << c.what;
}

// The first two properties share both name and code, so "Material [49-21]" would fit either, and
// their ids go in the brackets instead. The third has no key, name or code, so its id stands
// alone, without brackets.
TEST(PropertyNames, TheIdOnlyWhereNothingElseTellsThemApart) {
  std::vector<PropertyDef> properties{Property({}, "Material", "49-21"), Property({}, "Material", "49-21"),
                                      Property({}, {})};
  const PropertyNames names(properties);
  EXPECT_EQ(names[0], "Material [" + *properties[0].id + "]");
  EXPECT_EQ(names[1], "Material [" + *properties[1].id + "]");
  EXPECT_EQ(names[2], *properties[2].id);
}

// Read one list at a time and through the index of the property's values
// alike.
TEST(ValueListText, ValuesReadByTextNumbersWhereTextsRepeat) {
  PropertyDef material = Property("material", "Material");
  // The values overlap on purpose: "Steel" stands under 1 and 3, the number 2 belongs to both
  // "PVC" and "Copper", and 4 has an empty text.
  material.values = {
      {1, "Steel", {}, ""}, {2, "PVC", {}, ""}, {3, "Steel", {}, ""}, {4, "", {}, ""}, {2, "Copper", {}, ""}};
  const ValueNames names(material);
  const struct {
    std::vector<std::int16_t> numbers;
    std::string text;
  } cases[] = {
      {{2}, "PVC"},  // the first value of a number
      {{1, 2, 3}, "Steel (1), PVC, Steel (3)"},
      {{4, 9}, "4, 9"},  // an empty text, a number without a value
      {{}, ""},
  };
  // Both ways to the text must agree, so a change to how one of them words a list has to be made
  // in the other too.
  for (const auto& c : cases) {
    EXPECT_EQ(ValueListText(material, c.numbers), c.text);
    EXPECT_EQ(names.ListText(c.numbers), c.text);
  }
}

}  // namespace
}  // namespace pevo::catalog::authoring
