#include "tools/pevo-catalog/QueryCommand.h"

#include <optional>
#include <string>

#include "Db/PevoCategoryInfoAndPropInfo/AddinEntry.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "interface/PevoLastStatus.h"
#include "platform/dral/StringUtil.h"
#include "tools/pevo-catalog/CatalogLocation.h"
#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/HumanOutput.h"
#include "tools/pevo-catalog/JsonOutput.h"
#include "tools/pevo-catalog/QueryRunner.h"

namespace pevo::catalog {

namespace {

// What a false answer means for the tool: its exit status, and what to
// print on standard error (nothing when the key is simply not there: the
// answer says so).
struct FalseAnswer {
  int status;
  std::optional<std::string> problem;
};

FalseAnswer ExplainFalseAnswer(const CatalogLocation& location, const PevoStatus& status) {
  const std::string reason = dral::StringUtil::ToUtf8(status.message);
  switch (status.kind) {
    case PevoStatusKind::Found:
    case PevoStatusKind::NotFound: return {kExitFalse, std::nullopt};
    case PevoStatusKind::NoCatalog: return {kExitUsage, MissingCatalogProblem(location).value_or(reason)};
    case PevoStatusKind::BadArgument: return {kExitUsage, reason};
    case PevoStatusKind::Unreadable:
    case PevoStatusKind::Damaged:
    case PevoStatusKind::Busy: return {kExitDamaged, UnreadableCatalogProblem(location, status.kind, reason)};
    case PevoStatusKind::NoRecord: return {kExitInternal, reason};
  }
  return {kExitInternal, reason};
}

}  // namespace

int RunQueryCommand(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  // A host calls the add-in's entry point; it also keeps the add-in linked
  // where only referenced libraries are loaded.
  InitializeAddin();

  const CatalogLocation location = ResolveQueryCatalog(invocation.catalog);
  if (const auto problem = MissingCatalogProblem(location)) {
    err << "pevo-catalog: " << *problem << "\n";
    return kExitUsage;
  }

  IPevoCategoryInfoFactory* factory = IPevoCategoryInfoFactory::Get();
  if (factory == nullptr) {
    err << "pevo-catalog: the add-in library published no factory\n";
    return kExitInternal;
  }
  dral::OwnerPtr<IPevoCategoryInfoUtils> service = factory->CreateCategoryInfoUtils();
  if (!service) {
    err << "pevo-catalog: the factory gave no query service\n";
    return kExitInternal;
  }

  const QueryAnswer answer = RunQuery(*service, invocation.query);
  const PevoStatus status = answer.result ? PevoStatus{} : PevoLastStatus();
  // A catalogue that is not there gives no answer to print. Otherwise JSON
  // shows the out-argument as the operation left it, whatever the result;
  // the form for a person shows an answer, or that the key is not there.
  if (status.kind != PevoStatusKind::NoCatalog) {
    if (invocation.json)
      out << AnswerJson(answer).dump(2) << "\n";
    else if (answer.result)
      PrintAnswer(answer, ReadSurroundings(*service, answer), out);
    else if (status.kind == PevoStatusKind::NotFound)
      PrintAnswer(answer, {}, out);
  }
  if (answer.result) return kExitTrue;
  const FalseAnswer explained = ExplainFalseAnswer(location, status);
  if (explained.problem) err << "pevo-catalog: " << *explained.problem << "\n";
  return explained.status;
}

}  // namespace pevo::catalog
