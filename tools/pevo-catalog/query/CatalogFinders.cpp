// category --path and property --id: lookups that no query operation
// offers, answered from the catalogue read whole and printed as the query
// commands print their records.

#include "tools/pevo-catalog/query/CatalogFinders.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Db/PevoCategoryInfoAndPropInfo/AddinEntry.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "platform/dral/StringUtil.h"
#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/PropertyRecord.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/query/HumanOutput.h"
#include "tools/pevo-catalog/query/JsonOutput.h"
#include "tools/pevo-catalog/query/MissHints.h"
#include "tools/pevo-catalog/query/OneCatalog.h"
#include "tools/pevo-catalog/query/QueryCommand.h"

namespace pevo::catalog {
namespace {

// The answer of a lookup of the kind, before it is filled: false, with an
// empty record from the factory.
QueryAnswer EmptyAnswer(QueryKind kind, const std::string& key) {
  InitializeAddin();
  IPevoCategoryInfoFactory* factory = IPevoCategoryInfoFactory::Get();
  QueryAnswer answer;
  answer.request = QueryRequest{kind, key, -1};
  if (factory != nullptr) {
    answer.category = factory->CreateCategoryInfo();
    answer.property = factory->CreatePropertyInfo();
  }
  if (!answer.category || !answer.property)
    throw Failure(FailureKind::Internal, "the add-in library published no factory or gave no record");
  return answer;
}

// Prints the answer, or for a person that nothing has `what`.
int PrintLookup(const QueryAnswer& answer, bool json, const std::string& what, const authoring::CatalogDef& catalog,
                std::ostream& out) {
  if (json) {
    out << AnswerJson(answer).dump(2) << "\n";
  } else if (answer.result) {
    AnswerSurroundings surroundings;
    for (const authoring::UnitDef& unit : catalog.units)
      surroundings.unitTexts.try_emplace(unit.number, dral::StringUtil::ToWString(std::string_view(unit.text)));
    PrintAnswer(answer, surroundings, out);
  } else
    out << what << "\n";
  return answer.result ? kExitTrue : kExitFalse;
}

}  // namespace

int FindCategoryByPath(const std::string& codePath, bool json, const ToolRunContext& context) {
  const ReadableCatalog catalog = QueryCatalog(context);
  const CatalogLocation& location = catalog.location();
  // The id is found in the catalogue read whole, and the category then read
  // as `category ID` reads it: both from one catalogue.
  return ReadFromOneCatalog(location, context.out, [&](const CatalogLocation& pinned, std::ostream& out) {
    const LoadedCatalog loaded = LoadCatalogDirectory(pinned);
    std::optional<std::string> id;
    std::vector<std::string> codePaths;
    ForEachCategory(loaded.catalog, [&](const CategoryVisit& visit) {
      if (!id && visit.codePath == codePath) id = visit.category.id;
      if (!id) codePaths.push_back(visit.codePath);
    });
    if (id) return AnswerQuery(QueryRequest{QueryKind::Category, *id, -1}, json, location, out, context.err);
    HintMeant(codePath, codePaths, context.err);
    return PrintLookup(EmptyAnswer(QueryKind::Category, codePath), json,
                       "no category with code path \"" + codePath + "\"", loaded.catalog, out);
  });
}

int FindPropertyById(const std::string& id, bool json, const ToolRunContext& context) {
  const LoadedCatalog loaded = LoadCatalogDirectory(ResolveQueryCatalog(context.catalog));
  QueryAnswer answer = EmptyAnswer(QueryKind::PropertyByStandardCode, id);
  for (const authoring::PropertyDef& property : loaded.catalog.properties) {
    if (property.id != id) continue;
    FillPropertyRecord(property, loaded.catalog, *answer.property);
    answer.result = true;
    break;
  }
  return PrintLookup(answer, json, "no property with id \"" + id + "\"", loaded.catalog, context.out);
}

}  // namespace pevo::catalog
