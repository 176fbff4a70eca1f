/*
 * Answers catalogue queries by forwarding each one to the shared store reader. A query fetches the
 * reader, resolves the paths, prepares the out-argument where a single record is wanted, and
 * passes the reader's result through Answered to get its return value. No state is kept between
 * calls, so queries need no particular order and a changed catalogue directory is picked up by the
 * next call.
 */
#include "Db/PevoCategoryInfoAndPropInfo/PevoCategoryInfoUtils.h"

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReadOutcome.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/RecordFactory.h"
#include "interface/PevoCategoryInfoFilePath.h"

namespace pevo {

// Every operation takes the four paths from one resolution of the catalogue
// directory, so that one call never mixes two catalogues. Record-returning
// operations put a new, empty record into the out-argument before the store
// is touched. Every operation leaves this thread's status (PevoLastStatus.h)
// as Found or with the reason of its false result.

PevoCategoryInfoUtils::PevoCategoryInfoUtils() = default;
// With no data members of its own, a copied or moved service has nothing to carry over and works
// the same as a new one.
PevoCategoryInfoUtils::PevoCategoryInfoUtils(const PevoCategoryInfoUtils& other) = default;
PevoCategoryInfoUtils::PevoCategoryInfoUtils(PevoCategoryInfoUtils&& other) noexcept = default;
PevoCategoryInfoUtils& PevoCategoryInfoUtils::operator=(const PevoCategoryInfoUtils& other) = default;
PevoCategoryInfoUtils& PevoCategoryInfoUtils::operator=(PevoCategoryInfoUtils&& other) noexcept = default;

dral::OwnerPtr<IPevoCategoryInfoUtils> PevoCategoryInfoUtils::Create() {
  // The owner is first made for the concrete class and then converted. Building it from a plain
  // interface pointer would lose the concrete deleter, and deleting through an interface without a
  // virtual destructor is undefined behaviour.
  return dral::OwnerPtr<IPevoCategoryInfoUtils>(dral::MakeOwner<PevoCategoryInfoUtils>());
}

bool PevoCategoryInfoUtils::GetDisciplineInfoList(
    std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>>& disciplines) {
  const MepCategoryQbaseUtil& reader = MepCategoryQbaseUtil::getInstance();
  // The result is held in a local for the whole call. Calling Current() once per argument could
  // pick up a change of directory halfway through the list.
  const auto paths = PevoCategoryInfoFilePath::Current();
  // The answer is a whole map here, so no empty record is prepared beforehand, unlike in the
  // single-record queries.
  return Answered(reader.readDisciplineInfoList(paths.categoryQpd, paths.categoryDdq, paths.propertyQpd,
                                                paths.productDbToPevoQpd, disciplines));
}

bool PevoCategoryInfoUtils::GetDisciplineInfo(std::wstring code, dral::OwnerPtr<IPevoDisciplineInfo>& discipline) {
  const MepCategoryQbaseUtil& reader = MepCategoryQbaseUtil::getInstance();
  const auto paths = PevoCategoryInfoFilePath::Current();
  // The assignment gives up any record the caller still held in discipline, and a failed read does
  // not bring it back. Since the pointer is set on failure too, callers have to test the returned
  // bool and not the pointer.
  discipline = NewDisciplineRecord();
  return Answered(reader.readDisciplineInfo(paths.categoryQpd, paths.categoryDdq, paths.propertyQpd,
                                            paths.productDbToPevoQpd, std::move(code), discipline));
}

bool PevoCategoryInfoUtils::GetCategoryInfo(std::wstring id, dral::OwnerPtr<IPevoCategoryInfo>& category) {
  const MepCategoryQbaseUtil& reader = MepCategoryQbaseUtil::getInstance();
  const auto paths = PevoCategoryInfoFilePath::Current();
  category = NewCategoryRecord();
  // The id is moved because this is its last use; code added after this call can no longer rely on
  // its content.
  return Answered(reader.readCategoryInfo(paths.categoryQpd, paths.categoryDdq, paths.propertyQpd,
                                          paths.productDbToPevoQpd, std::move(id), category));
}

bool PevoCategoryInfoUtils::GetCategoryInfoByMappedName(std::wstring mappedName,
                                                        dral::OwnerPtr<IPevoCategoryInfo>& category) {
  const MepCategoryQbaseUtil& reader = MepCategoryQbaseUtil::getInstance();
  const auto paths = PevoCategoryInfoFilePath::Current();
  category = NewCategoryRecord();
  // The mapped name goes to its own reader operation and is not turned into an id here. The four
  // paths are passed in the same order as in the other record queries.
  return Answered(reader.readCategoryInfoByMappedName(paths.categoryQpd, paths.categoryDdq, paths.propertyQpd,
                                                      paths.productDbToPevoQpd, std::move(mappedName), category));
}

bool PevoCategoryInfoUtils::GetCategoryInfoByStandardCode(std::wstring code,
                                                          dral::OwnerPtr<IPevoCategoryInfo>& category) {
  const MepCategoryQbaseUtil& reader = MepCategoryQbaseUtil::getInstance();
  const auto paths = PevoCategoryInfoFilePath::Current();
  category = NewCategoryRecord();
  // The same code text can be asked of categories here and of properties in
  // GetPropertyInfoByStandardCode; the chosen method decides which kind is searched.
  return Answered(reader.readCategoryInfoByStandardCode(paths.categoryQpd, paths.categoryDdq, paths.propertyQpd,
                                                        paths.productDbToPevoQpd, std::move(code), category));
}

bool PevoCategoryInfoUtils::GetPropertyInfoByStandardCode(std::wstring code,
                                                          dral::OwnerPtr<IPevoPropertyInfo>& property) {
  const MepCategoryQbaseUtil& reader = MepCategoryQbaseUtil::getInstance();
  const auto paths = PevoCategoryInfoFilePath::Current();
  // A property query prepares a property record, because the out-argument's type differs from that
  // of the category queries.
  property = NewPropertyRecord();
  return Answered(reader.readPropertyInfoByStandardCode(paths.categoryQpd, paths.categoryDdq, paths.propertyQpd,
                                                        paths.productDbToPevoQpd, std::move(code), property));
}

bool PevoCategoryInfoUtils::GetStandardCodeByCategoryGuid(std::wstring guid, std::wstring& code) {
  const MepCategoryQbaseUtil& reader = MepCategoryQbaseUtil::getInstance();
  const auto paths = PevoCategoryInfoFilePath::Current();
  // The flag true asks for a category, and false in the next method asks for a property. A
  // category query has no value number to pass, so it gives the fixed -1.
  return Answered(
      reader.readStandardCode(paths.productDbToPevoQpd, paths.categoryDdq, std::move(guid), true, -1, code));
}

bool PevoCategoryInfoUtils::GetStandardCodeByPropertyGuid(std::wstring guid, std::wstring& code, int valueNumber) {
  const MepCategoryQbaseUtil& reader = MepCategoryQbaseUtil::getInstance();
  const auto paths = PevoCategoryInfoFilePath::Current();
  // The sign of valueNumber picks the question: -1 asks for the property's own code, while 0
  // already names a numbered value.
  return Answered(
      reader.readStandardCode(paths.productDbToPevoQpd, paths.categoryDdq, std::move(guid), false, valueNumber, code));
}

bool PevoCategoryInfoUtils::GetPevoUnitInformation(std::map<std::wstring, short>& units) {
  const MepCategoryQbaseUtil& reader = MepCategoryQbaseUtil::getInstance();
  const auto paths = PevoCategoryInfoFilePath::Current();
  // The reader clears units before it opens the store, so old entries are gone even when the open
  // fails. Records lacking a text or a number are skipped, and for a text stored with 1 and later
  // with 2 the map keeps 1. Both path parameters are std::wstring, so swapped arguments would
  // still compile.
  return Answered(reader.readUnitInfo(paths.productDbToPevoQpd, paths.categoryDdq, units));
}

}  // namespace pevo
