/*
 * Checks that a property record keeps, copies, moves and narrows its fields without one record
 * affecting another. Most tests build a record with Filled, act on it or on a copy, and pass both
 * to ExpectSameFields, which compares them through the interface getters. Calling Filled again
 * gives a fresh expected value, so a source that was changed by accident cannot be compared with
 * itself. Texts and lists can be set one by one or all at once, and both ways must read the same.
 */
#include "Db/PevoCategoryInfoAndPropInfo/PevoPropertyInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <typeinfo>
#include <vector>
#include <utility>

#include "platform/dral/ParameterTypeIds.h"

namespace pevo {
namespace {

// A record whose every field differs from its default and from the others.
PevoPropertyInfo Filled() {
  // The flags are the reverse of the defaults: editable and instance start false, visible and
  // basic start true. A setter that did nothing would therefore show up. The display type is not
  // set here; it follows from the parameter type.
  PevoPropertyInfo p;
  p.SetId(L"id");
  p.SetName(L"name");
  p.SetGroupName(L"group");
  p.SetDesc(L"desc");
  p.SetStorageType(1);
  p.SetUnitType(2);
  p.SetParameterType(L"Length");
  p.SetIsEditableInPP(true);
  p.SetIsVisibleInPP(false);
  p.SetIsInstanceParam(true);
  p.SetIsBasicProperty(false);
  p.SetStandardCode(L"code");
  p.SetMappedId(L"mapped");
  p.SetEnumValueList({{1, L"one"}, {2, L"two"}});
  p.SetEnumValueStandardCodeList({{L"C1", 1}, {L"C2", 2}});
  p.SetOrder(7);
  return p;
}

// Uses EXPECT rather than ASSERT so that one run reports every field that differs. A field added
// to the record needs a line here, or the copy, move and SetTexts tests will not notice when it is
// lost.
void ExpectSameFields(const IPevoPropertyInfo& actual, const IPevoPropertyInfo& expected) {
  EXPECT_EQ(actual.GetId(), expected.GetId());
  EXPECT_EQ(actual.GetName(), expected.GetName());
  EXPECT_EQ(actual.GetGroupName(), expected.GetGroupName());
  EXPECT_EQ(actual.GetDesc(), expected.GetDesc());
  EXPECT_EQ(actual.GetStorageType(), expected.GetStorageType());
  EXPECT_EQ(actual.GetUnitType(), expected.GetUnitType());
  EXPECT_EQ(actual.GetParameterType(), expected.GetParameterType());
  EXPECT_EQ(actual.GetDisplayType(), expected.GetDisplayType());
  EXPECT_EQ(actual.IsEditableInPP(), expected.IsEditableInPP());
  EXPECT_EQ(actual.IsVisibleInPP(), expected.IsVisibleInPP());
  EXPECT_EQ(actual.IsInstanceParam(), expected.IsInstanceParam());
  EXPECT_EQ(actual.IsBasicProperty(), expected.IsBasicProperty());
  EXPECT_EQ(actual.GetStandardCode(), expected.GetStandardCode());
  EXPECT_EQ(actual.GetMappedId(), expected.GetMappedId());
  EXPECT_EQ(actual.GetEnumValueList(), expected.GetEnumValueList());
  EXPECT_EQ(actual.GetEnumValueStandardCodeList(), expected.GetEnumValueStandardCodeList());
  EXPECT_EQ(actual.GetOrder(), expected.GetOrder());
}

TEST(PropertyInfo, DefaultRecordAnswersTheDefaults) {
  const PevoPropertyInfo p;
  EXPECT_EQ(p.GetId(), L"");
  EXPECT_EQ(p.GetName(), L"");
  EXPECT_EQ(p.GetGroupName(), L"");
  EXPECT_EQ(p.GetDesc(), L"");
  EXPECT_EQ(p.GetStandardCode(), L"");
  EXPECT_EQ(p.GetMappedId(), L"");
  EXPECT_EQ(p.GetStorageType(), 6);
  EXPECT_EQ(p.GetUnitType(), -1);
  EXPECT_EQ(p.GetParameterType(), dral::GetParameterTypeId_Invalid());
  EXPECT_EQ(p.GetDisplayType(), 0);
  EXPECT_FALSE(p.IsEditableInPP());
  EXPECT_TRUE(p.IsVisibleInPP());
  EXPECT_FALSE(p.IsInstanceParam());
  EXPECT_TRUE(p.IsBasicProperty());
  EXPECT_TRUE(p.GetEnumValueList().empty());
  EXPECT_TRUE(p.GetEnumValueStandardCodeList().empty());
  EXPECT_EQ(p.GetOrder(), 0);
}

TEST(PropertyInfo, FullConstructorPlacesEachArgumentAndLeavesTheRestEmpty) {
  // After the three texts come storage type 1, unit type 2 and display type 16, then editable,
  // visible, instance and basic, then the mapped id. The flags alternate, so swapping two
  // neighbours would fail. The escapes keep the non-ASCII text independent of the source file's
  // encoding.
  const PevoPropertyInfo p(L"id", L"name", L"desc", 1, 2, 16, true, false, true, false, L"\u6620\u5C04 id");
  EXPECT_EQ(p.GetId(), L"id");
  EXPECT_EQ(p.GetName(), L"name");
  EXPECT_EQ(p.GetDesc(), L"desc");
  EXPECT_EQ(p.GetStorageType(), 1);
  EXPECT_EQ(p.GetUnitType(), 2);
  EXPECT_TRUE(p.IsEditableInPP());
  EXPECT_FALSE(p.IsVisibleInPP());
  EXPECT_TRUE(p.IsInstanceParam());
  EXPECT_FALSE(p.IsBasicProperty());
  EXPECT_EQ(p.GetMappedId(), L"\u6620\u5C04 id");
  EXPECT_EQ(p.GetGroupName(), L"");
  EXPECT_EQ(p.GetStandardCode(), L"");
  EXPECT_TRUE(p.GetEnumValueList().empty());
  EXPECT_TRUE(p.GetEnumValueStandardCodeList().empty());
  EXPECT_EQ(p.GetOrder(), 0);
  // The parameter type is the all-zero identity, not the Invalid one, and
  // the stored display type (16 here) is not what GetDisplayType answers.
  EXPECT_EQ(p.GetParameterType(), dral::UniIdentity());
  EXPECT_EQ(p.GetDisplayType(), 0);
}

TEST(PropertyInfo, SettersReachTheirOwnFieldOnly) {
  const PevoPropertyInfo p = Filled();
  EXPECT_EQ(p.GetId(), L"id");
  EXPECT_EQ(p.GetName(), L"name");
  EXPECT_EQ(p.GetGroupName(), L"group");
  EXPECT_EQ(p.GetDesc(), L"desc");
  EXPECT_EQ(p.GetStorageType(), 1);
  EXPECT_EQ(p.GetUnitType(), 2);
  // Filled sets no display type; 4 is derived from the parameter type "Length".
  EXPECT_EQ(p.GetDisplayType(), 4);
  EXPECT_TRUE(p.IsEditableInPP());
  EXPECT_FALSE(p.IsVisibleInPP());
  EXPECT_TRUE(p.IsInstanceParam());
  EXPECT_FALSE(p.IsBasicProperty());
  EXPECT_EQ(p.GetStandardCode(), L"code");
  EXPECT_EQ(p.GetMappedId(), L"mapped");
  EXPECT_EQ(p.GetEnumValueList(), (std::map<int, std::wstring>{{1, L"one"}, {2, L"two"}}));
  EXPECT_EQ(p.GetEnumValueStandardCodeList(), (std::map<std::wstring, int>{{L"C1", 1}, {L"C2", 2}}));
  EXPECT_EQ(p.GetOrder(), 7);
}

TEST(PropertyInfo, ListsComeOutAsCopiesAndSettersReplaceThemWhole) {
  PevoPropertyInfo p;
  p.SetEnumValueList({{1, L"a"}, {2, L"b"}, {3, L"c"}, {4, L"d"}, {5, L"e"}});
  auto values = p.GetEnumValueList();
  // The getter hands out a map by value, so adding key 9 to it must leave the record's own five
  // entries alone.
  values[9] = L"z";
  EXPECT_EQ(p.GetEnumValueList().size(), 5u);

  // Two entries replace five under new numbers. A setter that merged would leave seven, and one
  // that overwrote in place would leave some of the old ones behind.
  p.SetEnumValueList({{7, L"x"}, {8, L"y"}});
  EXPECT_EQ(p.GetEnumValueList(), (std::map<int, std::wstring>{{7, L"x"}, {8, L"y"}}));

  p.SetEnumValueStandardCodeList({{L"A", 1}, {L"B", 2}, {L"C", 3}});
  p.SetEnumValueStandardCodeList({{L"D", 4}});
  EXPECT_EQ(p.GetEnumValueStandardCodeList(), (std::map<std::wstring, int>{{L"D", 4}}));
}

TEST(PropertyInfo, CopiesAreDeepAndIndependent) {
  const PevoPropertyInfo source = Filled();
  PevoPropertyInfo constructed(source);
  PevoPropertyInfo assigned;
  assigned = source;
  // Copy construction and copy assignment go through the same checks. The second pass also shows
  // that changing the first copy did not reach the source.
  for (PevoPropertyInfo* copy : {&constructed, &assigned}) {
    ExpectSameFields(*copy, source);
    copy->SetName(L"changed");
    copy->SetParameterType(L"Text");
    copy->SetEnumValueList({{0, L"other"}});
    copy->SetEnumValueStandardCodeList({});
  }
  // Compared with a newly built record, since both copies have been changed by now and the source
  // must still have its first values.
  ExpectSameFields(source, Filled());
}

// Fields filled at once share one block; the record and its copies still
// read and change as if each field had been set on its own.
TEST(PropertyInfo, TextsSetAtOnceReadAsTheirSettersWouldAndCopiesChangeAlone) {
  // This record, filled setter by setter, is the reference for the one whose texts are set
  // together. SetTexts covers only the texts and the two lists, so numbers, flags and order still
  // go through their own setters.
  PevoPropertyInfo filled = Filled();
  PevoPropertyInfo p;
  p.SetStorageType(1);
  p.SetUnitType(2);
  p.SetParameterType(L"Length");
  p.SetIsEditableInPP(true);
  p.SetIsVisibleInPP(false);
  p.SetIsInstanceParam(true);
  p.SetIsBasicProperty(false);
  p.SetOrder(7);
  // The order is id, mapped id, standard code, name, group name, description, then values and
  // codes. The first six are all texts, so a swapped pair would compile and only the field
  // comparison would show it.
  p.SetTexts({L"id", L"mapped", L"code", L"name", L"group", L"desc",
              ValueTexts(std::map<int, std::wstring>{{1, L"one"}, {2, L"two"}}),
              ValueTexts(std::map<std::wstring, int>{{L"C1", 1}, {L"C2", 2}})});
  ExpectSameFields(p, filled);

  // Held by pointer so that the copy can be destroyed in the middle of the test, while another
  // record still shares its texts.
  auto copy = std::make_unique<PevoPropertyInfo>(p);
  copy->SetName(L"changed");
  copy->SetEnumValueList({{0, L"other"}});
  ExpectSameFields(p, filled);
  // The other direction: emptying a text in the first record must not empty it in the copy, and
  // the neighbouring group name must stay readable.
  p.SetDesc(L"");
  EXPECT_EQ(copy->GetDesc(), L"desc");
  EXPECT_EQ(copy->GetGroupName(), L"group");
  // The block outlives the record it was set on while a copy shares it.
  PevoPropertyInfo last(*copy);
  // The copy is destroyed and the first record is overwritten with a default one, which leaves the
  // last record as the only holder. It reads an id and codes that were never set on it or on the
  // copy separately, so they must come from the shared block.
  copy.reset();
  p = PevoPropertyInfo();
  EXPECT_EQ(last.GetId(), L"id");
  EXPECT_EQ(last.GetEnumValueStandardCodeList(), (std::map<std::wstring, int>{{L"C1", 1}, {L"C2", 2}}));

  PevoPropertyInfo empty;
  // Setting nothing at once on a default record must leave it equal to a default record, with
  // empty texts and lists.
  empty.SetTexts({});
  ExpectSameFields(empty, PevoPropertyInfo());
}

// A value list narrows to the values a category allows, as the schema's
// rule says, and only the record narrowed changes.
TEST(PropertyInfo, NarrowingKeepsTheAllowedValuesOfAValueListOnly) {
  const std::map<int, std::wstring> all{{1, L"one"}, {2, L"two"}, {3, L"three"}};
  struct Case {
    const wchar_t* parameterType;
    std::vector<short> allowed;
    std::map<int, std::wstring> expected;
  };
  // In the first case 3 and 1 are allowed out of 1, 2 and 3, so value 2 goes and the rest read in
  // number order, whatever the order of the allowed list. The other cases each take a different
  // way to leave the list whole.
  const Case cases[] = {
      {L"ValueList", {3, 1}, {{1, L"one"}, {3, L"three"}}},
      {L"ValueList", {}, all},         // nothing allowed: the whole list
      {L"ValueList", {7, 8}, all},     // none of them there: the whole list
      {L"ValueList", {1, 2, 3}, all},  // as many as there are: the whole list
      {L"Text", {1}, all},             // not a value list: never narrowed
  };
  for (const Case& c : cases) {
    PevoPropertyInfo original;
    original.SetParameterType(c.parameterType);
    original.SetEnumValueList(all);
    // The copy is narrowed while the original stays alive, so the last check shows whether
    // narrowing wrote through to values that both records hold.
    PevoPropertyInfo narrowed(original);
    narrowed.NarrowEnumValueList(c.allowed);
    EXPECT_EQ(narrowed.GetEnumValueList(), c.expected) << c.parameterType << " " << c.allowed.size();
    EXPECT_EQ(original.GetEnumValueList(), all);
  }
}

TEST(PropertyInfo, MoveCarriesEveryFieldAndLeavesAUsableSourceWithEmptyLists) {
  PevoPropertyInfo source = Filled();
  PevoPropertyInfo constructed(std::move(source));
  ExpectSameFields(constructed, Filled());
  // Reading a moved-from record is deliberate. Only the two lists are promised to be empty; the
  // test says nothing about what the other fields hold after a move.
  EXPECT_TRUE(source.GetEnumValueList().empty());
  EXPECT_TRUE(source.GetEnumValueStandardCodeList().empty());

  PevoPropertyInfo assigned;
  assigned = std::move(constructed);
  ExpectSameFields(assigned, Filled());
  EXPECT_TRUE(constructed.GetEnumValueList().empty());
  EXPECT_TRUE(constructed.GetEnumValueStandardCodeList().empty());

  // A moved-from record must accept new values like any other, both for a list that the move
  // emptied and for a plain text.
  source.SetEnumValueList({{1, L"again"}});
  source.SetName(L"again");
  EXPECT_EQ(source.GetEnumValueList().at(1), L"again");
  EXPECT_EQ(source.GetName(), L"again");
}

TEST(PropertyInfo, SelfAssignmentLeavesTheRecordUnchanged) {
  PevoPropertyInfo p = Filled();
  // Going through a reference hands each assignment operator its own object. A move assignment
  // that emptied its source without checking for this would lose the two lists, since that is what
  // a move does to a different record.
  PevoPropertyInfo& alias = p;
  p = alias;
  ExpectSameFields(p, Filled());
  p = std::move(alias);
  ExpectSameFields(p, Filled());
}

TEST(PropertyInfo, CreateGivesADefaultRecordWithADeleterForItsClass) {
  const auto p = PevoPropertyInfo::Create();
  ASSERT_TRUE(p);
  ExpectSameFields(*p, PevoPropertyInfo());
  // This has to be an ASSERT: typeid of a dereferenced null pointer to a polymorphic class throws
  // std::bad_typeid, which would hide the real failure.
  ASSERT_NE(p.deleter(), nullptr);
  EXPECT_EQ(typeid(*p.deleter()), typeid(dral::OwnerPtrDeleter<PevoPropertyInfo>));
}

}  // namespace
}  // namespace pevo
