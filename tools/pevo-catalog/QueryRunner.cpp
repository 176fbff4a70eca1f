/*
 * Turns a request into a single call on the query service, chosen by the request's kind, and
 * gathers the outcome in one answer. Each operation fills its own field of the answer, while its
 * success goes into `result`. A false result is passed on unexplained; RunQueryCommand then asks
 * PevoLastStatus for the reason.
 */
#include "tools/pevo-catalog/QueryRunner.h"

#include "platform/dral/StringUtil.h"

namespace pevo::catalog {

QueryAnswer RunQuery(IPevoCategoryInfoUtils& service, const QueryRequest& request) {
  QueryAnswer answer;
  // The answer carries its request along, so that printing needs the answer alone.
  answer.request = request;
  // Converted for every kind, though the discipline list and the units take no key.
  const std::wstring key = dral::StringUtil::ToWString(std::string_view(request.key));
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

}  // namespace pevo::catalog
