// Every contradiction the compiler refuses, with the place it names: one
// change to the small catalogue per case.

#include <functional>

#include <gtest/gtest.h>

#include "tests/authoring/SmallCatalog.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/SourceError.h"

namespace pevo::catalog {
namespace {

using nlohmann::json;

// Each row of a table makes one change to a fresh small catalogue, which is then compiled and must
// be refused with a SourceError whose text matches the row. The text holds the path of the
// offending member as well as the reason, so the table pins both, and rewording a refusal means
// changing its row. Rows reach the parameterised test through the instantiation below it, which
// also names each test after its row. The last test stands outside the table because its input is
// built in a loop and it checks the exception in its own way.
struct RefusalCase {
  const char* name;
  // Edits the catalogue in place. A row should break one rule only, since the test sees just the
  // one error that is thrown.
  std::function<void(json&)> change;
  const char* message;  // the whole message, or its beginning when it ends in "..."
};

// These helpers return references into the document, so an edit through them changes the catalogue
// itself. Their fixed indexes are the ones the expected paths spell out: Duct is
// disciplines[0].categories[0]. Reordering the small catalogue breaks both.
json& Duct(json& source) { return source["disciplines"][0]["categories"][0]; }
json& Round(json& source) { return Duct(source)["categories"][0]; }
// The only ValueList property of the small catalogue, with values numbered 1, 2 and 3 at indexes
// 0, 1 and 2.
json& Material(json& source) { return source["properties"][2]; }

// Where two items clash, the message names the one met second, which need not be the one the row
// changed: ValueCodeOfDiscipline edits a property value, yet disciplines[0] is named, because
// property codes are met before those of disciplines. NulInText passes the length 6 to
// std::string, as the text would otherwise end at the NUL and be the valid "Wid".
const RefusalCase kCases[] = {
    {"WrongFormat", [](json& s) { s["format"] = "pevo-catalog/1"; },
     "format: expected \"pevo-catalog-authoring/1\", not \"pevo-catalog/1\""},
    {"UnknownTopLevelField", [](json& s) { s["categories"] = json::array(); }, "unknown field \"categories\""},
    {"UnknownDisciplineField", [](json& s) { s["disciplines"][0]["colour"] = "red"; },
     "disciplines[0]: unknown field \"colour\""},
    {"UnknownUseField", [](json& s) { Duct(s)["properties"][1]["hidden"] = true; },
     "disciplines[0].categories[0].properties[1]: unknown field \"hidden\""},
    {"MissingDisciplineCode", [](json& s) { s["disciplines"][0].erase("code"); },
     "disciplines[0]: missing field \"code\""},
    {"EmptyId", [](json& s) { Round(s)["id"] = ""; },
     "disciplines[0].categories[0].categories[0].id: must not be empty"},
    {"CategoryWithoutCodeOrId", [](json& s) { Round(s).erase("code"), Round(s).erase("id"); },
     "disciplines[0].categories[0].categories[0]: a category needs a \"code\" or an \"id\""},
    {"PropertyWithoutKeyOrId", [](json& s) { s["properties"][0].erase("key"); },
     "properties[0]: a property needs a \"key\" or an \"id\""},
    {"TextForOrder", [](json& s) { s["disciplines"][0]["order"] = "1"; },
     "disciplines[0].order: expected an integer from -32768 to 32767"},
    {"ValueNumberOutOfRange", [](json& s) { Material(s)["values"][1]["number"] = 40000; },
     "properties[2].values[1].number: expected an integer from -32768 to 32767"},
    {"NumberForFlag", [](json& s) { Round(s)["technicalCurve"] = 1; },
     "disciplines[0].categories[0].categories[0].technicalCurve: expected true or false"},
    {"ObjectForName", [](json& s) { s["properties"][0]["name"] = json::object(); },
     "properties[0].name: expected a string"},
    {"NulInText", [](json& s) { s["properties"][0]["name"] = std::string("Wid\0th", 6); },
     "properties[0].name: a text must not contain U+0000"},
    {"CategoriesNotAList", [](json& s) { Duct(s)["categories"] = json::object(); },
     "disciplines[0].categories[0].categories: expected an array"},
    {"BooleanUnitType", [](json& s) { s["properties"][0]["unitType"] = true; },
     "properties[0].unitType: expected an integer or the text of a unit"},
    {"UnknownParameterType", [](json& s) { s["properties"][0]["parameterType"] = "length"; },
     "properties[0].parameterType: unknown parameter type \"length\" (did you mean \"Length\"?)"},
    {"UseOfANumber", [](json& s) { Duct(s)["properties"].push_back(5); },
     "disciplines[0].categories[0].properties[2]: expected a property key or an object"},
    {"UndefinedProperty", [](json& s) { Duct(s)["properties"].push_back("nozzle"); },
     "disciplines[0].categories[0].properties[2]: property \"nozzle\" is not defined"},
    {"ValueListWithoutValues", [](json& s) { Material(s).erase("values"); },
     "properties[2]: property \"material\" of parameter type \"ValueList\" has no values"},
    {"IdOfTwoItems", [](json& s) { Round(s)["id"] = "P-DIA"; },
     "disciplines[0].categories[0].categories[0]: identifier \"P-DIA\" is also that of "
     "properties[1]"},
    {"SiblingsWithOneCode",
     [](json& s) {
       // Neither DUCT has an id, so both derive one from the same code path and collide. The
       // message quotes that derived identifier, and the row stops just before it with "...".
       s["disciplines"][0]["categories"].push_back(json{{"code", "DUCT"}});
     },
     "disciplines[0].categories[1]: identifier \"..."},
    {"DisciplineCodeTwice",
     [](json& s) {
       // The id of its own keeps the two disciplines from clashing over an identifier, so the
       // refusal is about the code.
       s["disciplines"].push_back(json{{"code", "HVAC"}, {"name", "x"}, {"id", "D"}});
     },
     "disciplines[1].code: discipline code \"HVAC\" is also that of disciplines[0]"},
    {"PropertyKeyTwice", [](json& s) { s["properties"][1]["key"] = "width"; },
     "properties[1].key: property key \"width\" is also that of properties[0]"},
    {"PropertyIdTooLong", [](json& s) { s["properties"][1]["id"] = std::string(41, 'p'); },
     "properties[1].id: property id \"ppppppppppppppppppppppppppppppppppppppppp\" is longer than 40 "
     "bytes"},
    {"ValueNumberTwice", [](json& s) { Material(s)["values"][2]["number"] = 1; },
     "properties[2].values[2].number: value number 1 is also that of properties[2].values[0]"},
    {"ValueTextTooLong", [](json& s) { Material(s)["values"][0]["text"] = std::string(257, 'x'); },
     "properties[2].values[0].text: value text is longer than 256 bytes"},
    {"UnitTwice", [](json& s) { s["units"][1]["text"] = "mm"; }, "units[1].text: unit \"mm\" is also that of units[0]"},
    {"UnitTypeNotInTable", [](json& s) { s["properties"][0]["unitType"] = "cm"; },
     "properties[0].unitType: unit \"cm\" is not in the unit table (did you mean \"mm\"?)"},
    {"PropertyUsedTwice", [](json& s) { Duct(s)["properties"].push_back("width"); },
     "disciplines[0].categories[0].properties[2]: property \"width\" is also that of "
     "disciplines[0].categories[0].properties[0]"},
    {"AllowedOnPlainProperty",
     [](json& s) {
       // The plain key "width" becomes an object because only that form can carry "allowed". Width
       // has the parameter type Length, so the list is refused as a whole and the path has no
       // index after "allowed".
       Duct(s)["properties"][0] = json{{"property", "width"}, {"allowed", {1}}};
     },
     "disciplines[0].categories[0].properties[0].allowed: allowed values for property \"width\", which "
     "is not a \"ValueList\""},
    {"AllowedNotAValue",
     [](json& s) {
       // Replaces the list [3, 1]. The 1 is a value of the material and passes; the 4 is not, so
       // the path ends in index 1.
       Duct(s)["properties"][1]["allowed"] = {1, 4};
     },
     "disciplines[0].categories[0].properties[1].allowed[1]: allowed value 4 is not a value of property "
     "\"material\""},
    {"AllowedTwice",
     [](json& s) {
       // Both entries are existing values, which leaves the repetition as the only fault; the
       // second one is named.
       Duct(s)["properties"][1]["allowed"] = {1, 1};
     },
     "disciplines[0].categories[0].properties[1].allowed[1]: allowed value 1 is given twice"},
    {"CategoryCodeOfProperty", [](json& s) { Duct(s)["standardCode"] = "23-90 10 10"; },
     "disciplines[0].categories[0].standardCode: standard code \"23-90 10 10\" is also that of properties[0]"},
    {"CategoriesWithOneCode", [](json& s) { Round(s)["standardCode"] = "23-30 10 00"; },
     "disciplines[0].categories[0].categories[0].standardCode: standard code \"23-30 10 00\" is also that of "
     "disciplines[0].categories[0]"},
    {"ValueCodeOfDiscipline", [](json& s) { Material(s)["values"][1]["standardCode"] = "23-30 00 00"; },
     "disciplines[0].standardCode: standard code \"23-30 00 00\" is also that of properties[2].values[1]"},
    {"ValueCodesWithinOneProperty", [](json& s) { Material(s)["values"][2]["standardCode"] = "23-90 20 01"; },
     "properties[2].values[2].standardCode: standard code \"23-90 20 01\" is also that of "
     "properties[2].values[0]"},
    {"EmptyStandardCode", [](json& s) { Round(s)["standardCode"] = ""; },
     "disciplines[0].categories[0].categories[0].standardCode: must not be empty"},
    {"MappedNameTwice", [](json& s) { Round(s)["mappedName"] = "MAT"; },
     "disciplines[0].categories[0].categories[0].mappedName: mapped name \"MAT\" is also that of "
     "properties[2]"},
};

// Carries the row and nothing else. The instantiated tests run in the suite Compile/RefusalTest,
// so the plain TEST further down, under the bare name, is a separate suite that does not use this
// class.
class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, NamesThePlace) {
  // Built anew for every row, so no change leaks into another case.
  json source = test::SmallCatalog();
  GetParam().change(source);
  try {
    CompileAuthoringSource(source);
    // Reached only when the compiler returns normally. An exception of another type is not caught
    // below, so it fails the test too.
    FAIL() << "accepted";
  } catch (const SourceError& error) {
    std::string expected = GetParam().message;
    const std::string actual = error.what();
    // A trailing "..." asks for a match of the beginning only. It is cut off first, so
    // SiblingsWithOneCode compares everything up to and including the quote after "identifier".
    if (expected.ends_with("...")) {
      expected.resize(expected.size() - 3);
      // When the actual message is shorter than the prefix, substr returns all of it and the
      // comparison fails without throwing. The whole message is printed, since the compared part
      // may hide the difference.
      EXPECT_EQ(actual.substr(0, expected.size()), expected) << actual;
    } else {
      EXPECT_EQ(actual, expected);
    }
  }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// every row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Compile, RefusalTest, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The digits alone take 40 * 5 = 200 bytes, which is not yet more than 200; the separators push
// the list over the limit. The numbers stay below 32767, so the range check does not refuse them
// first.
TEST(RefusalTest, AllowedValuesLongerThanTheirEntry) {
  json source = test::SmallCatalog();
  json values = json::array();
  json allowed = json::array();
  for (int number = 10000; number < 10040; ++number) {  // 40 numbers of 5 digits and ";"
    // Every number goes into both lists once, so no entry is refused as undefined or repeated
    // before the length is looked at.
    values.push_back(json{{"number", number}, {"text", "v"}});
    allowed.push_back(number);
  }
  Material(source)["values"] = values;
  // The values and the allowed list have to be replaced together: the old entries 3 and 1 are no
  // longer values of the material.
  Duct(source)["properties"][1]["allowed"] = allowed;
  EXPECT_THROW(
      {
        try {
          CompileAuthoringSource(source);
        } catch (const SourceError& error) {
          // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
          EXPECT_STREQ(error.what(),
                       "disciplines[0].categories[0].properties[1].allowed: the allowed values take "
                       "more than 200 bytes");
          // Passes the error on to EXPECT_THROW, which would otherwise report that nothing was
          // thrown.
          throw;
        }
      },
      SourceError);
}

}  // namespace
}  // namespace pevo::catalog
