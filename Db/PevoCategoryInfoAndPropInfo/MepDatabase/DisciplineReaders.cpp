// Discipline lookups: one discipline by code, or every discipline, each with
// the categories its "DIS" record lists.
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/CategoryRead.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReadOutcome.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReaderConnections.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReaderWarnings.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/RecordFactory.h"
#include "schema/CatalogSchema.h"

namespace pevo {
namespace {

// Function names for the warnings; the category loop shared by both lookups gets one of them, so a
// warning names the lookup that was running.
constexpr const char* kReadOne = "MepCategoryQbaseUtil::readDisciplineInfo";
constexpr const char* kReadList = "MepCategoryQbaseUtil::readDisciplineInfoList";

}  // namespace

// Reads the listed categories in turn and adds each one that could be filled to the discipline. It
// leaves qb on some category's record or on a failed fetch, so a caller that still needs the
// discipline's record must fetch it again.
bool MepCategoryQbaseUtil::readDisciplineCategories(CQbase* qb, CQbase* qb_Property, CQbase* qb_map,
                                                    IPevoDisciplineInfo& discipline, const CWszArray& categoryIds,
                                                    bool numberCategories, const char* function,
                                                    CategoryRead& read) const {
  for (int i = 0; i < categoryIds.length(); ++i) {
    dral::OwnerPtr<IPevoCategoryInfo> newCategory = NewCategoryRecord();
    if (!newCategory) {
      ShowReaderWarning(function, L"newCategory为空", kArgumentChecks);
      continue;
    }
    // The order is the position in the list, not a count of the categories added: if the second of
    // three ids has no record, the other two get orders 0 and 2.
    if (numberCategories) newCategory->SetOrder(i);
    const wchar_t* id = categoryIds.wszAt(i);
    if (!qb->fetchEqualRec(schema::kCategoryClass.data(), id != nullptr ? id : L"")) {
      // A listed id without a record is skipped, while any other fetch failure ends the read.
      if (!NothingFound(*qb)) return false;
      continue;
    }
    // read is shared by all the categories: properties decoded for one are reused by the next, and
    // its path is empty again after each call because every step taken down is undone.
    if (read_category_att(qb, qb_Property, qb_map, newCategory, read))
      discipline.AddCategoryInfo(std::move(newCategory));
    else if (!OnlyTheRecordWasMissing())
      return false;  // a file stood in the way: the discipline would be incomplete
  }
  return true;
}

// Finds one discipline by its code and fills the record the caller supplies. Unlike the list read,
// it fetches no mapping record for the discipline, sets no standard code and leaves its categories
// unnumbered.
bool MepCategoryQbaseUtil::readDisciplineInfo(std::wstring categoryFilePath, std::wstring ddqFilePath,
                                              std::wstring propertyFilePath, std::wstring mappingFilePath,
                                              std::wstring code,
                                              dral::OwnerPtr<IPevoDisciplineInfo>& discipline) const {
  if (!discipline) return ReadFailed(PevoStatusKind::NoRecord, "the factory gave no discipline record");
  ReaderConnections connections(*this);
  const auto stores = connections.openCategoryStores(categoryFilePath, ddqFilePath, propertyFilePath, mappingFilePath);
  if (!stores) return false;
  CQbase* qb = stores->category;
  qb->resetFilters();
  qb->setFilter(schema::kAttrCode, "=", code);
  if (!qb->fetchFirstMember(schema::kDisciplineClass.data()))
    return LookupFailed(*qb, categoryFilePath, "discipline with code", code);

  std::wstring id;
  qb->getObjId(id);
  discipline->SetId(id);
  std::wstring text;
  if (readText(qb, schema::kAttrCode, text)) discipline->SetCode(text);
  if (readText(qb, schema::kAttrName, text)) discipline->SetName(text);
  if (readText(qb, schema::kAttrDescription, text)) discipline->SetDesc(text);
  short order = 0;
  if (qb->getShort(schema::kAttrOrder, order)) discipline->SetOrder(order);

  CWszArray categoryIds;
  CategoryRead read;
  // A discipline without a category list succeeds at once, as the second operand runs only when
  // the list was read. Nothing is read from qb afterwards, so it is not moved back to the
  // discipline.
  return connections.Outcome(
      !qb->getWszArray(schema::kAttrChildren, categoryIds, 100, -1) ||
      readDisciplineCategories(qb, stores->property, stores->mapping, *discipline, categoryIds, false, kReadOne, read));
}

// Walks every discipline record and collects the results by code. False can come with a partly
// filled map, since disciplines stored before the failure stay in it.
bool MepCategoryQbaseUtil::readDisciplineInfoList(
    std::wstring categoryFilePath, std::wstring ddqFilePath, std::wstring propertyFilePath,
    std::wstring mappingFilePath, std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>>& disciplines) const {
  ReaderConnections connections(*this);
  const auto stores = connections.openCategoryStores(categoryFilePath, ddqFilePath, propertyFilePath, mappingFilePath);
  if (!stores) return false;
  CQbase* qb = stores->category;
  CQbase* qb_map = stores->mapping;
  // Cleared only once the stores are open, so a failed opening leaves the caller's map as it was.
  disciplines.clear();

  CategoryRead read;  // one for every discipline: they share properties
  // qb serves both as the cursor of this walk and as the reader of the categories. Each continue
  // below comes before the categories are read, while qb still stands on the discipline's record,
  // so the next step is taken from the right place.
  for (bool found = qb->fetchFirstMember(schema::kDisciplineClass.data()); found; found = qb->fetchNextMember()) {
    dral::OwnerPtr<IPevoDisciplineInfo> discipline = NewDisciplineRecord();
    if (!discipline) {
      ShowReaderWarning(kReadList, L"discip为空", kArgumentChecks);
      continue;
    }
    std::wstring id;
    qb->getObjId(id);
    discipline->SetId(id);
    std::wstring text;
    if (readText(qb, schema::kAttrCode, text)) discipline->SetCode(text);

    qb_map->resetFilters();
    // Filtered anew for each discipline, because reading categories leaves the filter of the last
    // category on this connection.
    qb_map->setFilter(schema::kAttrMappedObject, "=", id);
    if (qb_map->fetchFirstMember(schema::kMappingClass.data())) {
      if (readText(qb_map, schema::kAttrStandardCode, text)) discipline->SetStandardCode(text);
    } else if (!NothingFound(*qb_map)) {
      return false;
    }

    if (!readText(qb, schema::kAttrName, text)) continue;  // a discipline without a name is left out
    discipline->SetName(text);
    if (readText(qb, schema::kAttrDescription, text)) discipline->SetDesc(text);
    short order = 0;
    if (qb->getShort(schema::kAttrOrder, order)) discipline->SetOrder(order);

    CWszArray categoryIds;
    if (qb->getWszArray(schema::kAttrChildren, categoryIds, 100, -1)) {
      if (!readDisciplineCategories(qb, stores->property, qb_map, *discipline, categoryIds, true, kReadList, read))
        return false;
      // Back onto the discipline's record, so that the walk goes on from it.
      if (!qb->fetchEqualRec(schema::kDisciplineClass.data(), id)) return StoreFailed(*qb);
    }
    // The key is what the record returns as its code, so disciplines without one share the
    // record's default as key. When the code is already in the map, try_emplace moves nothing and
    // the later discipline is dropped with its categories.
    disciplines.try_emplace(discipline->GetCode(), std::move(discipline));  // the first of a code stays
  }
  // The walk ends on a failed fetch, which means either no more records or a store error; only the
  // first counts as success. A catalogue without disciplines thus gives true and an empty map.
  return connections.Outcome(NothingFound(*qb));
}

}  // namespace pevo
