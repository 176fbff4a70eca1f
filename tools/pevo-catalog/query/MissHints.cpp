/*
 * Turns a missed key into at most one suggestion line. MeantIgnoringCase picks the candidate, and
 * DisciplineCodes supplies the candidates when it was a discipline's code that missed.
 */
#include "tools/pevo-catalog/query/MissHints.h"

#include <map>

#include "platform/dral/StringUtil.h"
#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/authoring/Suggestions.h"

namespace pevo::catalog {

void HintMeant(const std::string& typed, const std::vector<std::string>& candidates, std::ostream& err) {
  if (const auto meant = MeantIgnoringCase(typed, candidates)) WriteToolLine("did you mean \"" + *meant + "\"?", err);
}

std::vector<std::string> DisciplineCodes(IPevoCategoryInfoUtils& service) {
  std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>> disciplines;
  std::vector<std::string> codes;
  if (!service.GetDisciplineInfoList(disciplines)) return codes;
  // The map is sorted by code, so the candidates come in ascending order without duplicates.
  for (const auto& [code, discipline] : disciplines) codes.push_back(dral::StringUtil::ToUtf8(code));
  return codes;
}

}  // namespace pevo::catalog
