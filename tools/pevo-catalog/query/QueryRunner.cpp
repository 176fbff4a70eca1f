/*
 * Puts one request to the query service and, in a second step, reads what is shown beside the
 * answer. RunQuery chooses the operation by the request's kind and fills the matching member of
 * the QueryAnswer. ReadSurroundings takes that finished answer, whose copy of the request tells it
 * which further operations to call.
 */
#include "tools/pevo-catalog/query/QueryRunner.h"

#include "platform/dral/StringUtil.h"

namespace pevo::catalog {
namespace {

// Records the order number of every category in the tree by its id, a parent before its
// sub-categories. An id met again keeps its first number.
void CollectOrders(const std::map<std::wstring, const IPevoCategoryInfo*>& categories,
                   std::map<std::wstring, int>& orders) {
  for (const auto& [id, category] : categories) {
    // A null entry is skipped together with whatever would be below it.
    if (category == nullptr) continue;
    orders.emplace(category->GetId(), category->GetOrder());
    CollectOrders(category->GetCategoryInfoList(), orders);
  }
}

}  // namespace

QueryAnswer RunQuery(IPevoCategoryInfoUtils& service, const QueryRequest& request) {
  QueryAnswer answer;
  answer.request = request;
  const std::wstring key = dral::StringUtil::ToWString(std::string_view(request.key));
  // There is no default case, so a compiler that warns of unhandled enumerators points here when a
  // kind is added.
  switch (request.kind) {
    case QueryKind::Disciplines: answer.result = service.GetDisciplineInfoList(answer.disciplines); break;
    case QueryKind::Discipline: answer.result = service.GetDisciplineInfo(key, answer.discipline); break;
    case QueryKind::Category: answer.result = service.GetCategoryInfo(key, answer.category); break;
    case QueryKind::CategoryByMappedName:
      answer.result = service.GetCategoryInfoByMappedName(key, answer.category);
      break;
    case QueryKind::CategoryByStandardCode:
      answer.result = service.GetCategoryInfoByStandardCode(key, answer.category);
      break;
    case QueryKind::PropertyByStandardCode:
      answer.result = service.GetPropertyInfoByStandardCode(key, answer.property);
      break;
    case QueryKind::CodeOfCategory: answer.result = service.GetStandardCodeByCategoryGuid(key, answer.code); break;
    case QueryKind::CodeOfProperty:
      answer.result = service.GetStandardCodeByPropertyGuid(key, answer.code, request.valueNumber);
      break;
    case QueryKind::Units: answer.result = service.GetPevoUnitInformation(answer.units); break;
  }
  return answer;
}

AnswerSurroundings ReadSurroundings(IPevoCategoryInfoUtils& service, const QueryAnswer& answer) {
  AnswerSurroundings surroundings;
  switch (answer.request.kind) {
    case QueryKind::Category:
    case QueryKind::CategoryByMappedName:
    case QueryKind::CategoryByStandardCode:
    case QueryKind::PropertyByStandardCode: {
      // The service maps text to number; the lookup needed is the reverse. Where texts share a
      // number, the first in map order stays: "a" and "b" both at 3 give "a" for 3.
      std::map<std::wstring, short> units;
      if (service.GetPevoUnitInformation(units))
        for (const auto& [text, number] : units) surroundings.unitTexts.try_emplace(number, text);
      break;
    }
    case QueryKind::Discipline: {
      std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>> disciplines;
      // Without a record there is no code to look up, and the list is not read.
      if (!answer.discipline || !service.GetDisciplineInfoList(disciplines)) break;
      const auto listed = disciplines.find(answer.discipline->GetCode());
      if (listed != disciplines.end() && listed->second)
        CollectOrders(listed->second->GetCategoryInfoList(), surroundings.categoryOrder);
      break;
    }
    default: break;
  }
  return surroundings;
}

}  // namespace pevo::catalog
