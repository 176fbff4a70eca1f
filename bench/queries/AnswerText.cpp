/*
 * Walks an answer from the outermost record inwards and appends each field to m_text through Line.
 * The call operators pick the starting point by the answer's type; Discipline, Category and
 * Property then go down the tree, one depth step per level. Lists are maps and come out in key
 * order, so answers with equal content give equal text. Nothing resets m_text, so a second call on
 * the same object appends to the first answer.
 */
#include "bench/queries/AnswerText.h"

namespace pevo::bench {

namespace {

std::wstring Flag(bool value) { return value ? L"1" : L"0"; }

}  // namespace

void AnswerText::operator()(const std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>>& disciplines) {
  for (const auto& [code, discipline] : disciplines) {
    // The map key is written beside the record's own code, so a record filed under a wrong key
    // shows up as a difference.
    Line(0, L"key", code);
    Discipline(*discipline, 1);
  }
}

// The owner must hold a record, since it is dereferenced untested; this goes for the category and
// property forms too.
void AnswerText::operator()(const dral::OwnerPtr<IPevoDisciplineInfo>& discipline) { Discipline(*discipline, 0); }

void AnswerText::operator()(const dral::OwnerPtr<IPevoCategoryInfo>& category) { Category(*category, 0); }

void AnswerText::operator()(const dral::OwnerPtr<IPevoPropertyInfo>& property) { Property(*property, 0); }

void AnswerText::operator()(const std::wstring& code) { Line(0, L"code", code); }

void AnswerText::operator()(const std::map<std::wstring, short>& units) {
  // The unit's text stands in the place of the field name, giving lines such as "mm=1".
  for (const auto& [text, number] : units) Line(0, text.c_str(), std::to_wstring(number));
}

// Indents by two spaces a level, so a name "Fan" at depth 1 becomes "  name=Fan". The value goes
// in as it is, without escaping.
void AnswerText::Line(int depth, const wchar_t* field, const std::wstring& value) {
  m_text.append(static_cast<std::size_t>(2 * depth), L' ').append(field).append(L"=").append(value).append(L"\n");
}

void AnswerText::Discipline(const IPevoDisciplineInfo& discipline, int depth) {
  Line(depth, L"id", discipline.GetId());
  Line(depth, L"code", discipline.GetCode());
  Line(depth, L"name", discipline.GetName());
  Line(depth, L"desc", discipline.GetDesc());
  Line(depth, L"standardCode", discipline.GetStandardCode());
  Line(depth, L"order", std::to_wstring(discipline.GetOrder()));
  for (const auto& [id, category] : discipline.GetCategoryInfoList()) Category(*category, depth + 1);
}

void AnswerText::Category(const IPevoCategoryInfo& category, int depth) {
  Line(depth, L"id", category.GetId());
  Line(depth, L"parentId", category.GetParentId());
  Line(depth, L"code", category.GetCode());
  Line(depth, L"name", category.GetName());
  Line(depth, L"desc", category.GetDesc());
  Line(depth, L"mappedId", category.GetMappedId());
  Line(depth, L"standardCode", category.GetStandardCode());
  Line(depth, L"order", std::to_wstring(category.GetOrder()));
  Line(depth, L"flags", Flag(category.GetTechnicalCurve()) + Flag(category.GetComputeSpecification()));
  for (const auto& [id, property] : category.GetPropertyInfoList()) Property(*property, depth + 1);
  // The recursion ends at categories with an empty list, so the whole subtree is rendered, each
  // category's properties ahead of its sub-categories.
  for (const auto& [id, child] : category.GetCategoryInfoList()) Category(*child, depth + 1);
}

void AnswerText::Property(const IPevoPropertyInfo& property, int depth) {
  Line(depth, L"property", property.GetId());
  Line(depth, L"name", property.GetName());
  Line(depth, L"group", property.GetGroupName());
  Line(depth, L"desc", property.GetDesc());
  // The slashes keep the numbers apart: without them 1, 12, 3 and 11, 2, 3 would both read 1123.
  Line(depth, L"types",
       std::to_wstring(property.GetStorageType()) + L"/" + std::to_wstring(property.GetUnitType()) + L"/" +
           std::to_wstring(property.GetDisplayType()));
  // One digit a flag, in the order of the calls; a property that is only visible and basic gives
  // "0101".
  Line(depth, L"flags",
       Flag(property.IsEditableInPP()) + Flag(property.IsVisibleInPP()) + Flag(property.IsInstanceParam()) +
           Flag(property.IsBasicProperty()));
  Line(depth, L"standardCode", property.GetStandardCode());
  Line(depth, L"mappedId", property.GetMappedId());
  Line(depth, L"order", std::to_wstring(property.GetOrder()));
  for (const auto& [number, text] : property.GetEnumValueList())
    Line(depth + 1, L"value", std::to_wstring(number) + L" " + text);
  for (const auto& [code, number] : property.GetEnumValueStandardCodeList())
    Line(depth + 1, L"valueCode", code + L" " + std::to_wstring(number));
}

}  // namespace pevo::bench
