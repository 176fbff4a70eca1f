#pragma once
// The store reader: turns records of the catalogue store into record
// objects. It has no data members and one instance; every reader opens the
// store connections it needs, closes them before it returns and keeps
// nothing between calls, so any thread may call any reader at any time.
// A reader that returns false has put the reason into this thread's status
// (ReadOutcome.h): a key that is not there, or the store's reason where a
// connection failed; a store failure other than "not found" in the middle
// of a read fails the read.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/CategoryPropertyEntry.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/DecodedProperty.h"
#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoDisciplineInfo.h"
#include "interface/IPevoPropertyInfo.h"
#include "platform/dral/OwnerPtr.h"
#include "platform/qbase/CQbase.h"

namespace pevo {

class PropertyRecordCopier;

class MepCategoryQbaseUtil {
public:
  MepCategoryQbaseUtil(const MepCategoryQbaseUtil&) = delete;
  MepCategoryQbaseUtil& operator=(const MepCategoryQbaseUtil&) = delete;

  // The one instance, created on first use (thread-safe).
  static MepCategoryQbaseUtil& getInstance();

  // Opens db on the dictionary and a data file and takes the read lock.
  // False for an empty path (NoCatalog) or a null db (BadArgument), and
  // with the store's reason when it cannot open or lock (ReadOutcome.h); a
  // connection whose lock fails is closed again. On true the caller must
  // close the connection.
  bool openQbaseDatabase(std::wstring dataFilePath, std::wstring ddqFilePath, CQbase* db) const;

  // The standard code of a category (isCategory) or of a property: its own
  // when valueNumber is negative, else that of its numbered value. On false
  // code is unchanged.
  bool readStandardCode(std::wstring dataFilePath, std::wstring ddqFilePath, std::wstring guid, bool isCategory,
                        int valueNumber, std::wstring& code) const;

  // Fills retProperty from the "PRT" record current on qb and from its
  // mapping records on qb_map (or the codes the record carries of them,
  // schema/CarriedCodes.h). qb is not moved.
  bool read_property_att(CQbase* qb, CQbase* qb_map, dral::OwnerPtr<IPevoPropertyInfo>& retProperty) const;

  // Fills retCate, with its sub-tree and properties, from the "CAT" record
  // current on qb. After true, qb is back on that record.
  bool read_category_att(CQbase* qb, CQbase* qb_Property, CQbase* qb_map,
                         dral::OwnerPtr<IPevoCategoryInfo>& retCate) const;

  // Category lookups by object id, by mapped name and by standard code. They
  // fill the category that retCate owns and fail when it owns none.
  bool readCategoryInfo(std::wstring categoryFilePath, std::wstring ddqFilePath, std::wstring propertyFilePath,
                        std::wstring mappingFilePath, std::wstring id,
                        dral::OwnerPtr<IPevoCategoryInfo>& retCate) const;
  bool readCategoryInfoByMappedName(std::wstring categoryFilePath, std::wstring ddqFilePath,
                                    std::wstring propertyFilePath, std::wstring mappingFilePath,
                                    std::wstring mappedName, dral::OwnerPtr<IPevoCategoryInfo>& retCate) const;
  bool readCategoryInfoByStandardCode(std::wstring categoryFilePath, std::wstring ddqFilePath,
                                      std::wstring propertyFilePath, std::wstring mappingFilePath, std::wstring code,
                                      dral::OwnerPtr<IPevoCategoryInfo>& retCate) const;

  // The property that a standard code maps to; the category file is unused.
  bool readPropertyInfoByStandardCode(std::wstring categoryFilePath, std::wstring ddqFilePath,
                                      std::wstring propertyFilePath, std::wstring mappingFilePath, std::wstring code,
                                      dral::OwnerPtr<IPevoPropertyInfo>& retProperty) const;

  // One discipline by code, with its categories (orders left at 0, no
  // standard code).
  bool readDisciplineInfo(std::wstring categoryFilePath, std::wstring ddqFilePath, std::wstring propertyFilePath,
                          std::wstring mappingFilePath, std::wstring code,
                          dral::OwnerPtr<IPevoDisciplineInfo>& discipline) const;
  // Every discipline, keyed by code (the first of a code stays), with
  // standard codes and numbered categories. The map is emptied once the
  // stores are open and refilled; untouched when they cannot be opened.
  bool readDisciplineInfoList(std::wstring categoryFilePath, std::wstring ddqFilePath, std::wstring propertyFilePath,
                              std::wstring mappingFilePath,
                              std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>>& disciplines) const;

  // The unit table: unit text to number, the first record of a text stays.
  // units is emptied first, on every path.
  bool readUnitInfo(std::wstring dataFilePath, std::wstring ddqFilePath, std::map<std::wstring, short>& units) const;

private:
  MepCategoryQbaseUtil() = default;
  ~MepCategoryQbaseUtil() = default;

  // What one read keeps while it runs (CategoryRead.h): the read path,
  // which guards against sub-category cycles and runaway depth, and the
  // properties decoded so far.
  struct CategoryRead;
  // A property as one read knows it (CategoryRead.h).
  struct KnownProperty;

  // read_category_att within a read.
  bool read_category_att(CQbase* qb, CQbase* qb_Property, CQbase* qb_map, dral::OwnerPtr<IPevoCategoryInfo>& retCate,
                         CategoryRead& read) const;

  // Reads the sub-category at an index of parent's list into parent; false
  // when the factory gives no category for it or a file stands in the way
  // (the whole read then fails).
  bool readSubCategory(CQbase* qb, CQbase* qb_Property, CQbase* qb_map, IPevoCategoryInfo& parent, const wchar_t* subId,
                       int index, CategoryRead& read) const;

  // read_property_att with the enumeration narrowed to the values a
  // category allows (schema::NarrowValueList).
  bool read_property_att(CQbase* qb, CQbase* qb_map, dral::OwnerPtr<IPevoPropertyInfo>& retProperty,
                         const std::vector<short>& allowedValues) const;

  // The "PRT" record current on qb, with the codes it carries or, where it
  // carries none, its mapping records on qb_map; nothing when a file stood
  // in the way of the mapping records (the reason is in this thread's
  // status).
  std::optional<DecodedProperty> decodeProperty(CQbase* qb, CQbase* qb_map) const;

  // Reads the properties listed by the category current on qb into category,
  // each property decoded once per read.
  bool readCategoryProperties(CQbase* qb, CQbase* qb_Property, CQbase* qb_map, IPevoCategoryInfo& category,
                              CategoryRead& read) const;

  // The property with that object id as this read knows it, decoded (and,
  // with a copier, its record filled) when the read first meets it; null
  // when a file stood in the way (the reason is in this thread's status).
  const KnownProperty* knownProperty(CQbase* qb_Property, CQbase* qb_map, const EntryPropertyId& propertyId,
                                     PropertyRecordCopier* copier, CategoryRead& read) const;

  // Looks a category up through the first mapping record whose attribute
  // equals key (1507 mapped name, 1509 standard code).
  bool readCategoryInfoByMapping(std::wstring categoryFilePath, std::wstring ddqFilePath, std::wstring propertyFilePath,
                                 std::wstring mappingFilePath, short attribute, std::wstring key,
                                 dral::OwnerPtr<IPevoCategoryInfo>& retCate) const;

  // Reads the categories listed in attribute 1603 of the discipline current
  // on qb into discipline; numbered by list index when numberCategories.
  // False when a file stood in the way.
  bool readDisciplineCategories(CQbase* qb, CQbase* qb_Property, CQbase* qb_map, IPevoDisciplineInfo& discipline,
                                const CWszArray& categoryIds, bool numberCategories, const char* function,
                                CategoryRead& read) const;

  // The first text attribute of the current record read as a string.
  bool readText(CQbase* qb, short attribute, std::wstring& text) const;
  // The same into an optional, which keeps what it held when the record
  // has no such text.
  bool readText(CQbase* qb, short attribute, std::optional<std::wstring>& text) const;
};

}  // namespace pevo
