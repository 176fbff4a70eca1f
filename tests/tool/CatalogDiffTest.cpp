// The comparison of two catalogues: the sample against copies of it with one
// edit each, as a person reads the changes and as JSON.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/diff/CatalogDiff.h"
#include "tools/pevo-catalog/diff/DiffReport.h"
#include "tools/pevo-catalog/model/CatalogInput.h"

namespace pevo::catalog {
namespace {

using authoring::CatalogDef;
using authoring::CategoryDef;
using authoring::PropertyDef;

// Loads the sample source on first use and shares it by const reference, so tests make their edits
// on copies. Lookups by code path or key throw when the target is absent, which fails the test
// instead of skipping an edit. DiffAfter turns an edit into a CatalogDiff with the sample as the
// old side, and DetailLines prints that and drops the summary. The table of edits takes this path
// and then swaps the two sides to check the counts. The remaining tests cover changed ids, recoded
// items, the whole printed text and the JSON.
const CatalogDef& Sample() {
  static const CatalogDef sample = [] {
    std::istringstream none;
    return LoadCatalogModel(PEVO_SAMPLE_SOURCE, none).catalog;
  }();
  return sample;
}

// The category at a code path ("HVAC/AIR/DUCT").
CategoryDef& CategoryAt(CatalogDef& catalog, const std::string& path) {
  // The first step is matched against the disciplines, the later ones against the categories of
  // the level reached. For "HVAC/AIR/DUCT", level moves from the categories of HVAC to those of
  // AIR, and found ends at DUCT.
  std::istringstream steps(path);
  std::string step;
  std::getline(steps, step, '/');
  std::vector<CategoryDef>* level = nullptr;
  // With no match level stays null and the loop below does not run, so an unknown discipline ends
  // in the throw.
  for (auto& discipline : catalog.disciplines)
    if (discipline.code == step) level = &discipline.categories;
  CategoryDef* found = nullptr;
  while (level && std::getline(steps, step, '/')) {
    // Cleared for each step, or a path whose last step is missing would return the parent found
    // before it.
    found = nullptr;
    for (CategoryDef& category : *level)
      if (category.code == step) found = &category;
    level = found ? &found->categories : nullptr;
  }
  // A path of a discipline alone, such as "HVAC", ends here too, since found is set by category
  // steps.
  if (!found) throw std::logic_error("no category " + path);
  // The reference points into a vector of the catalogue, so it must not be used after that vector
  // grows or loses this element.
  return *found;
}

// Gives the first property with the key, as a reference that growing catalog.properties can
// invalidate.
PropertyDef& PropertyWithKey(CatalogDef& catalog, const std::string& key) {
  for (PropertyDef& property : catalog.properties)
    if (property.key == key) return property;
  throw std::logic_error("no property " + key);
}

authoring::ValueDef Value(std::int16_t number, std::string text) {
  authoring::ValueDef value;
  value.number = number;
  value.text = std::move(text);
  return value;
}

// The lines of the details of the human form: those after the first blank line.
std::vector<std::string> DetailLines(const CatalogDiff& diff) {
  // Works on the printed text, so a case checks the comparison and its wording together. Two equal
  // catalogues print one line with no blank after it, which gives an empty result.
  std::ostringstream out;
  PrintDiff(diff, "old", "new", out);
  std::istringstream in(out.str());
  std::vector<std::string> lines;
  bool details = false;
  for (std::string line; std::getline(in, line);) {
    // The flag is tested before this line can set it, so the blank line that ends the summary is
    // itself left out.
    if (details) lines.push_back(line);
    details = details || line.empty();
  }
  return lines;
}

// The sample with `edit` made to a copy of it, compared with the sample.
CatalogDiff DiffAfter(const std::function<void(CatalogDef&)>& edit) {
  // The edit must work on a copy: Sample() is shared, and the comparison needs it unchanged as the
  // old side.
  CatalogDef edited = Sample();
  edit(edited);
  return CompareCatalogs(Sample(), edited);
}

TEST(CatalogDiff, SourceAndItsBuiltDirectoryAreTheSame) {
  std::istringstream none;
  const CatalogDiff diff = CompareCatalogs(Sample(), LoadCatalogModel(PEVO_SAMPLE_CATALOG, none).catalog);
  // The details are empty when nothing differs, and front() on an empty vector is undefined, hence
  // the condition. On a failure the first difference becomes the message.
  EXPECT_TRUE(diff.Same()) << (diff.Same() ? "" : DetailLines(diff).front());
}

TEST(CatalogDiff, EachEditIsReportedWithOldAndNew) {
  const struct {
    const char* edit;
    std::function<void(CatalogDef&)> apply;
    // Compared as a whole, so an extra line, a missing one or a different order fails the case.
    std::vector<std::string> lines;
  } cases[] = {
      {"discipline field",
       [](CatalogDef& c) { c.disciplines[1].order = 7; },
       {R"(changed discipline PLUMB order: "2" → "7")"}},
      {"discipline added",
       [](CatalogDef& c) {
         // A new item is told in one line with its name, not in a line for each field set here.
         c.disciplines.emplace_back();
         c.disciplines.back().id = "d-new";
         c.disciplines.back().code = "SEC";
         c.disciplines.back().name = "Security";
       },
       {R"(added discipline SEC: "Security")"}},
      {"category texts and codes",
       [](CatalogDef& c) {
         CategoryDef& air = CategoryAt(c, "HVAC/AIR");
         air.name = "Air";
         // An absent text prints as (none) without quotes, which keeps it apart from a text that
         // reads "(none)".
         air.description.reset();
         air.mapping.standardCode = "23-30 10 99";
         air.mapping.mappedName = "HVAC.AIRS";
         // Set last here but expected before the two codes: the lines follow the comparison's own
         // field order, not the order of the edits.
         air.technicalCurve = true;
       },
       {R"(changed category HVAC/AIR name: "Air distribution" → "Air")",
        R"(changed category HVAC/AIR description: "Luftverteilung · 风系统" → (none))",
        R"(changed category HVAC/AIR technicalCurve: "false" → "true")",
        R"(changed category HVAC/AIR standardCode: "23-30 10 00" → "23-30 10 99")",
        R"(changed category HVAC/AIR mappedName: "HVAC.AIR" → "HVAC.AIRS")"}},
      {"category added",
       [](CatalogDef& c) {
         CategoryDef added;
         added.id = "c-new";
         added.code = "NEW";
         // Quotes inside a text come out with a backslash before them, so the end of the quoted
         // text stays clear.
         added.name = "New \"quoted\" one";
         // DUCT now holds one sub-category more, yet no categoryOrder line is expected, as those
         // it had keep their order.
         CategoryAt(c, "HVAC/AIR/DUCT").categories.push_back(added);
       },
       {R"(added category HVAC/AIR/DUCT/NEW: "New \"quoted\" one")"}},
      {"category removed",
       [](CatalogDef& c) {
         CategoryDef& duct = CategoryAt(c, "HVAC/AIR/DUCT");
         // RECT has property uses of its own, and they go with it: one line for the category, none
         // for the uses.
         duct.categories.erase(duct.categories.begin());  // RECT
       },
       {R"(removed category HVAC/AIR/DUCT/RECT: "Rectangular duct")"}},
      {"sub-tree moved: only its top has a new parent",
       [](CatalogDef& c) {
         CategoryDef& air = CategoryAt(c, "HVAC/AIR");
         // Copied to its new parent before the erase below destroys the original. The paths of the
         // five under DUCT change as well, but their parent is still DUCT, so they report nothing.
         CategoryAt(c, "HVAC/AHU").categories.push_back(air.categories.front());  // DUCT and its five
         air.categories.erase(air.categories.begin());
       },
       {R"(changed category HVAC/AHU/DUCT parent: "HVAC/AIR" → "HVAC/AHU")"}},
      {"top-level category moved to another discipline",
       [](CatalogDef& c) {
         auto& hvac = c.disciplines[0].categories;
         // The last category of HVAC is HYD. It sits directly under a discipline, so the parent
         // reported is the discipline's code.
         c.disciplines[1].categories.push_back(hvac.back());
         hvac.pop_back();
       },
       {R"(changed category PLUMB/HYD parent: "HVAC" → "PLUMB")"}},
      {"category code: its sub-categories keep their parent",
       [](CatalogDef& c) { CategoryAt(c, "HVAC/AIR/DUCT").code = "DUCTS"; },
       {R"(changed category HVAC/AIR/DUCTS code: "DUCT" → "DUCTS")"}},
      {"orders: sub-categories, top-level categories, property uses",
       [](CatalogDef& c) {
         auto& ducts = CategoryAt(c, "HVAC/AIR/DUCT").categories;
         // Swapping the first two turns "RECT, ROUND, ..." into "ROUND, RECT, ...", reported on
         // DUCT, the category that holds the list.
         std::swap(ducts[0], ducts[1]);
         auto& hvac = c.disciplines[0].categories;
         std::swap(hvac[0], hvac[1]);
         // AIR stands at index 1 after the swap above, which does not matter to a lookup by code.
         auto& uses = CategoryAt(c, "HVAC/AIR").properties;
         std::swap(uses[0], uses[1]);
       },
       {R"(changed discipline HVAC categoryOrder: "AIR, AHU, HEAT, COOL, HYD" → "AHU, AIR, HEAT, COOL, HYD")",
        R"(changed category HVAC/AIR propertyOrder: "air_flow, velocity" → "velocity, air_flow")",
        R"(changed category HVAC/AIR/DUCT categoryOrder: "RECT, ROUND, OVAL, FLEX, TEXTILE" → )"
        R"("ROUND, RECT, OVAL, FLEX, TEXTILE")"}},
      {"property use flags and narrowed values",
       [](CatalogDef& c) {
         auto& uses = CategoryAt(c, "HVAC/AIR/DUCT/RECT").properties;
         uses[0].visible = false;  // width
         uses[0].basic = false;
         // The new list is out of order on purpose: the line expected names 1 before 4, as the
         // property lists its values, so what shows is the loss of 2, "Stainless steel 1.4301".
         uses[2].allowed = {4, 1};  // material, was 1, 2, 4
         // No line is expected for this, since an empty list leaves the use as it was.
         uses[6].allowed = {};      // length never narrowed
         uses[6].instance = false;
       },
       {R"(changed property use HVAC/AIR/DUCT/RECT width visible: "true" → "false")",
        R"(changed property use HVAC/AIR/DUCT/RECT width basic: "true" → "false")",
        R"(changed property use HVAC/AIR/DUCT/RECT material allowed: "Galvanised steel, Stainless steel 1.4301, Aluminium" → "Galvanised steel, Aluminium")",
        R"(changed property use HVAC/AIR/DUCT/RECT length instance: "true" → "false")"}},
      {"property use added and removed",
       [](CatalogDef& c) {
         auto& uses = CategoryAt(c, "HVAC/AIR/DUCT/RECT").properties;
         // Taking out the second use and adding another at the end gives no propertyOrder line, as
         // the uses found on both sides keep their order.
         uses.erase(uses.begin() + 1);  // height
         uses.emplace_back().property = "colour";
       },
       {R"(added property use HVAC/AIR/DUCT/RECT colour: "Colour")",
        R"(removed property use HVAC/AIR/DUCT/RECT height: "Height")"}},
      {"property fields and unit",
       [](CatalogDef& c) {
         PropertyDef& width = PropertyWithKey(c, "width");
         width.name = "Breite";
         // A storage type prints as a word with its number. The text then holds a parenthesis
         // followed by a quote, which would end a plain raw string, so the expected line uses the
         // delimiter x.
         width.storageType = 4;
         // The two units differ in text, so the line gives "mm" and "m" without their numbers.
         width.unitType.unitText = "m";
         width.mapping.mappedName.reset();
       },
       {R"(changed property width name: "Width" → "Breite")", R"x(changed property width storageType: "number (3)" → "yes/no (4)")x",
        R"(changed property width unitType: "mm" → "m")", R"(changed property width mappedName: "width" → (none))"}},
      {"property added",
       [](CatalogDef& c) {
         c.properties.emplace_back();
         c.properties.back().key = "noise";
         c.properties.back().id = "p-noise";
         c.properties.back().name = "Noise";
       },
       {R"(added property noise: "Noise")"}},
      {"values: text, code, added, removed",
       [](CatalogDef& c) {
         auto& values = PropertyWithKey(c, "material").values;
         // Values are told apart by number: a new text under 1 is a change, while 12 is an
         // addition and 3 a removal.
         values[0].text = "Galvanized steel";
         values[1].mapping.standardCode = "49-21 01 99";
         values.erase(values.begin() + 2);  // 3, no category narrows to it
         values.push_back(Value(12, "Brass"));
       },
       {R"(changed value material 1 text: "Galvanised steel" → "Galvanized steel")",
        R"(changed value material 2 standardCode: "49-21 01 02" → "49-21 01 99")",
        R"(added value material 12: "Brass")", R"(removed value material 3: "Stainless steel 1.4404")"}},
      {"value order",
       [](CatalogDef& c) {
         auto& values = PropertyWithKey(c, "protection_class").values;
         // Moves the first value to the end: I, II, III becomes II, III, I. No value differs in
         // itself, so the property alone reports it.
         std::rotate(values.begin(), values.begin() + 1, values.end());
       },
       {R"(changed property protection_class valueOrder: "Class I, Class II, Class III" → "Class II, Class III, Class I")"}},
      {"unit renamed, where its properties follow it, and added",
       [](CatalogDef& c) {
         for (auto& unit : c.units)
           if (unit.text == "h") unit.text = "hr";
         // The property names its unit by text and has to follow the new one. It then still means
         // the same unit, and no property line is expected.
         PropertyWithKey(c, "service_interval").unitType.unitText = "hr";
         c.units.emplace_back();
         c.units.back().text = "MPa";
         c.units.back().number = 30;
       },
       {R"(changed unit hr text: "h" → "hr")", R"(added unit MPa: "MPa")"}},
      {"unit renumbered: the number its properties store changes",
       [](CatalogDef& c) {
         // No property is touched here, yet service_interval reports a change, because its text
         // "h" now leads to 31 instead of 29. With the same text on both sides, the numbers are
         // added to tell them apart.
         for (auto& unit : c.units)
           if (unit.text == "h") unit.number = 31;
       },
       {R"x(changed property service_interval unitType: "h (29)" → "h (31)")x",
        R"(changed unit h number: "29" → "31")"}},
  };
  for (const auto& c : cases) {
    const CatalogDiff diff = DiffAfter(c.apply);
    EXPECT_EQ(DetailLines(diff), c.lines) << c.edit;
    // The other way round, what was added is removed and the reverse.
    CatalogDef edited = Sample();
    // The edit runs a second time, on a fresh copy, so it must not depend on state left by the
    // first run.
    c.apply(edited);
    const CatalogDiff back = CompareCatalogs(edited, Sample());
    // For the added discipline, diff counts 1 added and 0 removed, and back must count 0 added and
    // 1 removed. Changes count the same both ways.
    EXPECT_EQ(back.Count(ChangeKind::kRemoved), diff.Count(ChangeKind::kAdded)) << c.edit;
    EXPECT_EQ(back.Count(ChangeKind::kAdded), diff.Count(ChangeKind::kRemoved)) << c.edit;
    EXPECT_EQ(back.Count(ChangeKind::kChanged), diff.Count(ChangeKind::kChanged)) << c.edit;
  }
}

// Ids that changed are matched by what names the item, and nothing that
// refers to the item (a sub-category, a property use) reports a change.
TEST(CatalogDiff, ChangedIdsAreMatchedByCodePathAndKey) {
  CatalogDef edited = Sample();
  CategoryDef& duct = CategoryAt(edited, "HVAC/AIR/DUCT");
  // Copied before the assignment below overwrites it, as duct refers into the edited catalogue.
  // The dereference relies on the sample's items having ids.
  const std::string ductId = *duct.id;
  duct.id = "duct-renumbered";
  PropertyDef& width = PropertyWithKey(edited, "width");
  const std::string widthId = *width.id;
  width.id = "width-renumbered";
  edited.disciplines[0].id = "hvac-renumbered";
  const std::string hvacId = *Sample().disciplines[0].id;
  // Both the categories under DUCT and the uses of width are left as they were, so three lines are
  // all that may appear.
  EXPECT_EQ(DetailLines(CompareCatalogs(Sample(), edited)),
            (std::vector<std::string>{"changed discipline HVAC id: \"" + hvacId + "\" → \"hvac-renumbered\"",
                                      "changed category HVAC/AIR/DUCT id: \"" + ductId + "\" → \"duct-renumbered\"",
                                      "changed property width id: \"" + widthId + "\" → \"width-renumbered\""}));
}

// Items whose ids changed with their codes are found by standard code:
// told as recoded, what refers to them (a category, a property use)
// reporting nothing.
TEST(CatalogDiff, ItemsFoundByStandardCodeAreRecoded) {
  CatalogDef edited = Sample();
  edited.disciplines[1].code = "SAN";
  // With both code and id replaced, neither can match the discipline to its old self, which leaves
  // the standard code.
  edited.disciplines[1].id = "san";
  PropertyDef& width = PropertyWithKey(edited, "width");
  const std::string widthId = *width.id;
  // From here on a lookup of "width" in edited would throw, so the code goes on with the reference
  // it holds.
  width.key = "breite";
  width.id = "breite";
  // A std::function, because the lambda calls itself to go down the tree and needs a name with a
  // declared type for that.
  const std::function<void(std::vector<CategoryDef>&)> renameUses = [&](std::vector<CategoryDef>& categories) {
    for (CategoryDef& category : categories) {
      for (authoring::PropertyUseDef& use : category.properties)
        if (use.property == "width") use.property = "breite";
      renameUses(category.categories);
    }
  };
  for (auto& discipline : edited.disciplines) renameUses(discipline.categories);
  // The line for the code or key says recoded, the one for the id still says changed, and both
  // name the item by its new code or key.
  EXPECT_EQ(DetailLines(CompareCatalogs(Sample(), edited)),
            (std::vector<std::string>{R"(recoded discipline SAN code: "PLUMB" → "SAN")",
                                      "changed discipline SAN id: \"" + *Sample().disciplines[1].id + "\" → \"san\"",
                                      R"(recoded property breite key: "width" → "breite")",
                                      "changed property breite id: \"" + widthId + "\" → \"breite\""}));
}

TEST(CatalogDiff, HumanFormSummarizesBeforeTheDetails) {
  const CatalogDiff diff = DiffAfter([](CatalogDef& c) {
    CategoryAt(c, "HVAC/AIR").name = "Air";
    PropertyWithKey(c, "material").values.push_back(Value(12, "Brass"));
  });
  std::ostringstream out;
  PrintDiff(diff, "v1", "v2", out);
  // The table has rows just for the kinds of item that changed, here category and value, and its
  // cells add up to the 2 of the first line.
  EXPECT_EQ(out.str(),
            "v1 → v2: 2 differences (1 added, 0 removed, 1 changed)\n"
            "            added  removed  changed\n"
            "  category  0      0        1\n"
            "  value     1      0        0\n"
            "\n"
            "changed category HVAC/AIR name: \"Air distribution\" → \"Air\"\n"
            "added value material 12: \"Brass\"\n");
  std::ostringstream same;
  // Without differences there is no table and no blank line, just the one sentence.
  PrintDiff(CompareCatalogs(Sample(), Sample()), "v1", "v2", same);
  EXPECT_EQ(same.str(), "v1 and v2 are the same catalogue\n");
}

TEST(CatalogDiff, JsonFormGivesEveryMemberOfEachChange) {
  const CatalogDiff diff = DiffAfter([](CatalogDef& c) {
    CategoryDef& rect = CategoryAt(c, "HVAC/AIR/DUCT/RECT");
    rect.properties[0].visible = false;
    rect.description.reset();
    // Removes the last sub-category, so rect, the first, is still a valid reference.
    CategoryAt(c, "HVAC/AIR/DUCT").categories.pop_back();
  });
  const CatalogDef& sample = Sample();
  // CategoryAt takes a catalogue it may change, so the const sample is copied to look up the ids
  // and names expected.
  CatalogDef copy = sample;
  const std::string rectId = *CategoryAt(copy, "HVAC/AIR/DUCT/RECT").id;
  // The last of the unedited list, which is the one the edit above removed.
  const CategoryDef& removed = CategoryAt(copy, "HVAC/AIR/DUCT").categories.back();
  // An ordered_json keeps its members in the order given and compares them in that order, so the
  // sequence of names is checked too. Members that do not apply to a change are present as null,
  // not left out.
  const nlohmann::ordered_json expected = {{"same", false},
                                           {"old", "a"},
                                           {"new", "b"},
                                           {"summary", {{"added", 0}, {"removed", 1}, {"changed", 2}}},
                                           {"changes",
                                            {{{"kind", "changed"},
                                              {"what", "category"},
                                              {"id", rectId},
                                              {"path", "HVAC/AIR/DUCT/RECT"},
                                              {"member", nullptr},
                                              {"field", "description"},
                                              {"old", "Rechteckkanal · 矩形风管"},
                                              {"new", nullptr},
                                              {"name", "HVAC/AIR/DUCT/RECT"},
                                              {"memberName", nullptr},
                                              {"memberId", nullptr},
                                              {"oldName", "Rechteckkanal · 矩形风管"},
                                              {"newName", nullptr}},
                                             {{"kind", "removed"},
                                              {"what", "category"},
                                              {"id", *removed.id},
                                              {"path", "HVAC/AIR/DUCT/" + *removed.code},
                                              {"member", nullptr},
                                              {"field", nullptr},
                                              {"old", *removed.name},
                                              {"new", nullptr},
                                              {"name", "HVAC/AIR/DUCT/" + *removed.code},
                                              {"memberName", nullptr},
                                              {"memberId", nullptr},
                                              {"oldName", *removed.name},
                                              {"newName", nullptr}},
                                             {{"kind", "changed"},
                                              {"what", "property use"},
                                              {"id", rectId},
                                              {"path", "HVAC/AIR/DUCT/RECT"},
                                              {"member", "width"},
                                              {"field", "visible"},
                                              {"old", "true"},
                                              {"new", "false"},
                                              {"name", "HVAC/AIR/DUCT/RECT"},
                                              {"memberName", "width"},
                                              {"memberId", *PropertyWithKey(copy, "width").id},
                                              {"oldName", "true"},
                                              {"newName", "false"}}}}};
  // The property use comes last although it was edited first: changes are grouped by what they
  // concern, categories before property uses.
  EXPECT_EQ(DiffJson(diff, "a", "b"), expected);
}

}  // namespace
}  // namespace pevo::catalog
