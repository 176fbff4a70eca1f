/*
 * Turns a query answer into a JSON object: "result" first, then one member named for the kind of
 * request. The record functions follow the answer's structure downwards, with CategoryJson and
 * CategoryListJson calling each other until a category has no sub-categories. Absent records
 * become null, empty lists become empty arrays, and texts are converted to UTF-8. Lists keep the
 * order of the containers they come from; unlike the form for a person, nothing is sorted by order
 * number.
 */
#include "tools/pevo-catalog/query/JsonOutput.h"

#include "platform/dral/StringUtil.h"
#include "schema/ParameterTypes.h"

namespace pevo::catalog {
namespace {

using Json = nlohmann::ordered_json;

std::string Utf8(const std::wstring& text) { return dral::StringUtil::ToUtf8(text); }

// Gives the stored values as they are: an empty text stays an empty string and the unit stays a
// number, with no unit text looked up.
Json PropertyJson(const IPevoPropertyInfo* property) {
  if (!property) return nullptr;
  // Made an array explicitly, because a default Json value is null and a property without values
  // would then print null in place of [].
  Json enumValues = Json::array();
  for (const auto& [number, text] : property->GetEnumValueList())
    enumValues.push_back(Json{{"number", number}, {"text", Utf8(text)}});
  // One entry per code, not per value: two codes for the number 3 give two entries that both hold
  // 3. Codes whose number has no value are kept as well.
  Json enumCodes = Json::array();
  for (const auto& [code, number] : property->GetEnumValueStandardCodeList())
    enumCodes.push_back(Json{{"code", Utf8(code)}, {"number", number}});
  // The ordered JSON type keeps members as they are inserted, so the order written here is the
  // order printed.
  return Json{{"id", Utf8(property->GetId())},
              {"name", Utf8(property->GetName())},
              {"groupName", Utf8(property->GetGroupName())},
              {"desc", Utf8(property->GetDesc())},
              {"storageType", property->GetStorageType()},
              {"unitType", property->GetUnitType()},
              {"displayType", property->GetDisplayType()},
              {"parameterType", schema::ParameterTypeName(property->GetParameterType())},
              {"editableInPP", property->IsEditableInPP()},
              {"visibleInPP", property->IsVisibleInPP()},
              {"instanceParam", property->IsInstanceParam()},
              {"basicProperty", property->IsBasicProperty()},
              {"standardCode", Utf8(property->GetStandardCode())},
              {"mappedId", Utf8(property->GetMappedId())},
              {"order", property->GetOrder()},
              {"enumValues", std::move(enumValues)},
              {"enumValueStandardCodes", std::move(enumCodes)}};
}

// Declared ahead because CategoryJson needs it for the sub-categories, while its own definition
// calls CategoryJson.
Json CategoryListJson(const std::map<std::wstring, const IPevoCategoryInfo*>& categories);

// Writes the whole sub-tree, with the full property records at every level and not just for the
// category asked about.
Json CategoryJson(const IPevoCategoryInfo* category) {
  if (!category) return nullptr;
  Json properties = Json::array();
  for (const auto& [id, property] : category->GetPropertyInfoList()) properties.push_back(PropertyJson(property));
  return Json{{"id", Utf8(category->GetId())},
              {"parentId", Utf8(category->GetParentId())},
              {"code", Utf8(category->GetCode())},
              {"name", Utf8(category->GetName())},
              {"desc", Utf8(category->GetDesc())},
              {"mappedId", Utf8(category->GetMappedId())},
              {"standardCode", Utf8(category->GetStandardCode())},
              {"order", category->GetOrder()},
              {"technicalCurve", category->GetTechnicalCurve()},
              {"computeSpecification", category->GetComputeSpecification()},
              {"categories", CategoryListJson(category->GetCategoryInfoList())},
              {"properties", std::move(properties)}};
}

Json CategoryListJson(const std::map<std::wstring, const IPevoCategoryInfo*>& categories) {
  Json list = Json::array();
  // A null entry becomes a null element and is not skipped, so the array is as long as the map.
  // Elements follow the map's keys; a reader who wants the catalogue's order can sort by "order".
  for (const auto& [id, category] : categories) list.push_back(CategoryJson(category));
  return list;
}

// Carries the categories in full, so a list of disciplines holds each one's entire tree.
Json DisciplineJson(const IPevoDisciplineInfo* discipline) {
  if (!discipline) return nullptr;
  return Json{{"id", Utf8(discipline->GetId())},
              {"code", Utf8(discipline->GetCode())},
              {"name", Utf8(discipline->GetName())},
              {"desc", Utf8(discipline->GetDesc())},
              {"standardCode", Utf8(discipline->GetStandardCode())},
              {"order", discipline->GetOrder()},
              {"categories", CategoryListJson(discipline->GetCategoryInfoList())}};
}

}  // namespace

nlohmann::ordered_json AnswerJson(const QueryAnswer& answer) {
  // The nested braces make an object with one member, to which the switch adds. The member for the
  // kind is added even when the result is false, so a reader should look at "result" first.
  Json json{{"result", answer.result}};
  switch (answer.request.kind) {
    case QueryKind::Disciplines: {
      Json list = Json::array();
      // Taken in the container's order; the "order" member of each discipline tells its place in
      // the catalogue.
      for (const auto& [code, discipline] : answer.disciplines) list.push_back(DisciplineJson(discipline.get()));
      json["disciplines"] = std::move(list);
      break;
    }
    case QueryKind::Discipline: json["discipline"] = DisciplineJson(answer.discipline.get()); break;
    case QueryKind::Category:
    case QueryKind::CategoryByMappedName:
    case QueryKind::CategoryByStandardCode: json["category"] = CategoryJson(answer.category.get()); break;
    case QueryKind::PropertyByStandardCode: json["property"] = PropertyJson(answer.property.get()); break;
    // Both kinds answer with a bare text, so they share one member, which is an empty string when
    // the answer holds no code.
    case QueryKind::CodeOfCategory:
    case QueryKind::CodeOfProperty: json["code"] = Utf8(answer.code); break;
    case QueryKind::Units: {
      Json list = Json::array();
      // Each unit is an object with its text and number, so neither has to serve as a JSON key.
      for (const auto& [text, number] : answer.units) list.push_back(Json{{"text", Utf8(text)}, {"number", number}});
      json["units"] = std::move(list);
      break;
    }
  }
  return json;
}

}  // namespace pevo::catalog
