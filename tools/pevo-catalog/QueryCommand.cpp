#include "tools/pevo-catalog/QueryCommand.h"

#include "Db/PevoCategoryInfoAndPropInfo/AddinEntry.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "tools/pevo-catalog/CatalogLocation.h"
#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/HumanOutput.h"
#include "tools/pevo-catalog/JsonOutput.h"
#include "tools/pevo-catalog/QueryRunner.h"

namespace pevo::catalog {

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
  if (invocation.json)
    out << AnswerJson(answer).dump(2) << "\n";
  else
    PrintAnswer(answer, out);
  if (answer.result) return kExitTrue;
  // A false answer may come from files that cannot be read: say so.
  if (const auto damage = DamagedCatalogProblem(location)) err << "pevo-catalog: " << *damage << "\n";
  return kExitFalse;
}

}  // namespace pevo::catalog
