#include "tools/pevo-catalog/query/QueryCommand.h"

#include <string>

#include "Db/PevoCategoryInfoAndPropInfo/AddinEntry.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "interface/PevoCategoryInfoFilePath.h"
#include "interface/PevoLastStatus.h"
#include "platform/dral/StringUtil.h"
#include "tools/pevo-catalog/CatalogLocation.h"
#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/query/HumanOutput.h"
#include "tools/pevo-catalog/query/JsonOutput.h"
#include "tools/pevo-catalog/query/MissHints.h"
#include "tools/pevo-catalog/query/OneCatalog.h"
#include "tools/pevo-catalog/query/QueryRunner.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog {

namespace {

// The failure that a false answer for a reason other than "not found" is.
Failure FailureOfFalseAnswer(const CatalogLocation& location, const PevoStatus& status) {
  const std::string reason = dral::StringUtil::ToUtf8(status.message);
  switch (status.kind) {
    case PevoStatusKind::Found:
    case PevoStatusKind::NotFound: break;
    case PevoStatusKind::NoCatalog:
      return Failure(FailureKind::Missing, MissingCatalogProblem(location).value_or(reason));
    case PevoStatusKind::BadArgument: return Failure(FailureKind::Usage, reason);
    case PevoStatusKind::Unreadable:
    case PevoStatusKind::Damaged:
      return Failure(FailureKind::Damaged, UnreadableCatalogProblem(location, status.kind, reason));
    case PevoStatusKind::Busy:
      return Failure(FailureKind::Busy, UnreadableCatalogProblem(location, status.kind, reason));
    case PevoStatusKind::NoRecord: break;
  }
  return Failure(FailureKind::Internal, reason);
}

}  // namespace

int AnswerQuery(const QueryRequest& request, bool json, const CatalogLocation& location, std::ostream& out,
                std::ostream& err) {
  // A host calls the add-in's entry point; it also keeps the add-in linked
  // where only referenced libraries are loaded.
  InitializeAddin();

  IPevoCategoryInfoFactory* factory = IPevoCategoryInfoFactory::Get();
  if (factory == nullptr) throw Failure(FailureKind::Internal, "the add-in library published no factory");
  dral::OwnerPtr<IPevoCategoryInfoUtils> service = factory->CreateCategoryInfoUtils();
  if (!service) throw Failure(FailureKind::Internal, "the factory gave no query service");

  const QueryAnswer answer = RunQuery(*service, request);
  const PevoStatus status = answer.result ? PevoStatus{} : PevoLastStatus();
  // A catalogue that is not there gives no answer to print. Otherwise JSON
  // shows the out-argument as the operation left it, whatever the result;
  // the form for a person shows an answer, or that the key is not there.
  if (status.kind != PevoStatusKind::NoCatalog) {
    if (json)
      out << AnswerJson(answer).dump(2) << "\n";
    else if (answer.result)
      PrintAnswer(answer, ReadSurroundings(*service, answer), out);
    else if (status.kind == PevoStatusKind::NotFound)
      PrintAnswer(answer, {}, out);
  }
  if (answer.result) return kExitTrue;
  if (status.kind == PevoStatusKind::Found || status.kind == PevoStatusKind::NotFound) {
    if (request.kind == QueryKind::Discipline) HintMeant(request.key, DisciplineCodes(*service), err);
    return kExitFalse;
  }
  throw FailureOfFalseAnswer(location, status);
}

ReadableCatalog QueryCatalog(const ToolRunContext& context) {
  ReadableCatalog catalog(ResolveQueryCatalog(context.catalog), context.in, context.err);
  RequireCatalogThere(catalog.location());
  if (catalog.built()) PevoCategoryInfoFilePath::SetCatalogDirectory(WideFromPath(catalog.location().directory));
  return catalog;
}

int RunQueryCommand(const QueryRequest& request, bool json, const ToolRunContext& context) {
  const ReadableCatalog catalog = QueryCatalog(context);
  const CatalogLocation& location = catalog.location();
  // JSON is one operation's answer, one read; the form for a person adds
  // the reads of what surrounds the record.
  if (json) return AnswerQuery(request, json, location, context.out, context.err);
  return ReadFromOneCatalog(location, context.out, [&](const CatalogLocation&, std::ostream& out) {
    return AnswerQuery(request, json, location, out, context.err);
  });
}

}  // namespace pevo::catalog
