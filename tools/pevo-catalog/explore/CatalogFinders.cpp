// category --path and property --id: lookups that no query operation
// offers, answered from the catalogue read whole and printed as the query
// commands print their records.

#include <optional>
#include <string>
#include <utility>

#include "Db/PevoCategoryInfoAndPropInfo/AddinEntry.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "platform/dral/StringUtil.h"
#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/HumanOutput.h"
#include "tools/pevo-catalog/JsonOutput.h"
#include "tools/pevo-catalog/QueryCommand.h"
#include "tools/pevo-catalog/explore/ExploreCommands.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/model/UnitTable.h"

namespace pevo::catalog {
namespace {

std::wstring Wide(const std::optional<std::string>& text) {
  return dral::StringUtil::ToWString(std::string_view(text.value_or("")));
}

// The catalogue that the queries read, whole; nothing after saying why not.
std::optional<LoadedCatalog> QueryCatalog(const ToolRunContext& context, int& status) {
  try {
    return LoadCatalogDirectory(ResolveQueryCatalog(context.catalog));
  } catch (const CatalogInputError& failure) {
    context.err << "pevo-catalog: " << failure.what() << "\n";
    status = failure.exitStatus();
    return std::nullopt;
  }
}

// The property as the library's record shows one found by standard code:
// the catalogue's values and their codes, the flags of no category.
void FillProperty(const authoring::PropertyDef& def, const authoring::CatalogDef& catalog, IPevoPropertyInfo& into) {
  into.SetId(Wide(def.id));
  into.SetName(Wide(def.name));
  into.SetGroupName(Wide(def.group));
  into.SetDesc(Wide(def.description));
  into.SetStorageType(def.storageType.value_or(0));
  into.SetUnitType(UnitTable(catalog).NumberOf(def).value_or(-1));
  if (def.parameterType) into.SetParameterType(Wide(def.parameterType));
  into.SetStandardCode(Wide(def.mapping.standardCode));
  into.SetMappedId(Wide(def.mapping.mappedName));
  std::map<int, std::wstring> values;
  std::map<std::wstring, int> codes;
  for (const authoring::ValueDef& value : def.values) {
    values.try_emplace(value.number, dral::StringUtil::ToWString(std::string_view(value.text)));
    if (value.mapping.standardCode) codes.try_emplace(Wide(value.mapping.standardCode), value.number);
  }
  into.SetEnumValueList(std::move(values));
  into.SetEnumValueStandardCodeList(std::move(codes));
}

// The answer of a lookup of the kind, before it is filled: false, with an
// empty record from the factory; none when the add-in gave none.
std::optional<QueryAnswer> EmptyAnswer(QueryKind kind, const std::string& key, const ToolRunContext& context) {
  InitializeAddin();
  IPevoCategoryInfoFactory* factory = IPevoCategoryInfoFactory::Get();
  QueryAnswer answer;
  answer.request = QueryRequest{kind, key, -1};
  if (factory != nullptr) {
    answer.category = factory->CreateCategoryInfo();
    answer.property = factory->CreatePropertyInfo();
  }
  if (!answer.category || !answer.property) {
    context.err << "pevo-catalog: the add-in library published no factory or gave no record\n";
    return std::nullopt;
  }
  return answer;
}

// Prints the answer, or for a person that nothing has `what`.
int PrintLookup(const QueryAnswer& answer, bool json, const std::string& what, const authoring::CatalogDef& catalog,
                const ToolRunContext& context) {
  if (json) {
    context.out << AnswerJson(answer).dump(2) << "\n";
  } else if (answer.result) {
    AnswerSurroundings surroundings;
    for (const authoring::UnitDef& unit : catalog.units)
      surroundings.unitTexts.try_emplace(unit.number, dral::StringUtil::ToWString(std::string_view(unit.text)));
    PrintAnswer(answer, surroundings, context.out);
  } else
    context.out << what << "\n";
  return answer.result ? kExitTrue : kExitFalse;
}

}  // namespace

ToolRun FindCategoryByPath(std::string codePath, bool json) {
  return [codePath = std::move(codePath), json](const ToolRunContext& context) {
    int status = kExitTrue;
    const std::optional<LoadedCatalog> loaded = QueryCatalog(context, status);
    if (!loaded) return status;
    std::optional<std::string> id;
    ForEachCategory(loaded->catalog, [&](const CategoryVisit& visit) {
      if (!id && visit.codePath == codePath) id = visit.category.id;
    });
    if (id) {
      // The category itself is read as `category ID` reads it.
      Invocation query;
      query.catalog = context.catalog;
      query.json = json;
      query.query = QueryRequest{QueryKind::Category, *id, -1};
      return RunQueryCommand(query, context.out, context.err);
    }
    const std::optional<QueryAnswer> answer = EmptyAnswer(QueryKind::Category, codePath, context);
    if (!answer) return int{kExitInternal};
    return PrintLookup(*answer, json, "no category with code path \"" + codePath + "\"", loaded->catalog, context);
  };
}

ToolRun FindPropertyById(std::string id, bool json) {
  return [id = std::move(id), json](const ToolRunContext& context) {
    int status = kExitTrue;
    const std::optional<LoadedCatalog> loaded = QueryCatalog(context, status);
    if (!loaded) return status;
    std::optional<QueryAnswer> answer = EmptyAnswer(QueryKind::PropertyByStandardCode, id, context);
    if (!answer) return int{kExitInternal};
    for (const authoring::PropertyDef& property : loaded->catalog.properties) {
      if (property.id != id) continue;
      FillProperty(property, loaded->catalog, *answer->property);
      answer->result = true;
      break;
    }
    return PrintLookup(*answer, json, "no property with id \"" + id + "\"", loaded->catalog, context);
  };
}

}  // namespace pevo::catalog
