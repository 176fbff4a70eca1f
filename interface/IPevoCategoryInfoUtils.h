#pragma once
// The catalogue's query service. Every operation reads the catalogue files at
// the moment of the call (nothing is kept between calls) and returns true
// when it found and read its answer.
//
// Threads: any thread may call any operation at any time, on one service
// object or on several, while the add-in is loaded. A service holds no state
// and each call opens, locks and closes store connections of its own; calls
// that run at once must not share an out-argument. A publish of the
// catalogue waits for the calls that are reading it; a call that arrives
// while a publish waits lets it go first, for a bounded time. Every answer
// comes whole from one catalogue, and the records it holds are the caller's
// alone: nothing else refers to them.
//
// Failure: an operation returns false when the catalogue cannot be opened
// and locked for reading (a file missing, unreadable, damaged or not built
// with the dictionary beside it, or replaced by publish after publish while
// the call opens it), when nothing matches the key, when a file stands in
// the way of a record that the answer needs, or when the factory gives no
// record. What each operation leaves in its out-argument then is stated
// with it. Every operation sets this thread's status before it returns
// (PevoLastStatus.h): Found on true, else the reason, with a message naming
// the file (a few also raise a debug warning: DebugMessageMgr.h). The only
// exception that can leave an operation is std::bad_alloc.
//
// The order of the virtual operations is the binary interface: never reorder.

#include <map>
#include <string>

#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoDisciplineInfo.h"
#include "interface/IPevoPropertyInfo.h"
#include "interface/PevoInterfaceExport.h"
#include "platform/dral/OwnerPtr.h"

namespace pevo {

class PEVO_INTERFACE_API IPevoCategoryInfoUtils {
public:
  IPevoCategoryInfoUtils() = default;
  IPevoCategoryInfoUtils(const IPevoCategoryInfoUtils&) = default;
  IPevoCategoryInfoUtils(IPevoCategoryInfoUtils&&) = default;
  IPevoCategoryInfoUtils& operator=(const IPevoCategoryInfoUtils&) = default;
  IPevoCategoryInfoUtils& operator=(IPevoCategoryInfoUtils&&) = default;

  // Slot 0: every discipline with a name, keyed by code (the first of a
  // code stays), with its standard code and its categories, each ordered by
  // its place in the discipline's list. Once the catalogue is open the map's
  // old entries are destroyed and the map refilled, and the result is true,
  // with an empty map when the catalogue has no disciplines. On false the
  // map is as it was when the catalogue could not be opened, and holds the
  // disciplines read so far when a file stood in the way later.
  virtual bool GetDisciplineInfoList(std::map<std::wstring, dral::OwnerPtr<IPevoDisciplineInfo>>& disciplines) = 0;

  // Slots 1 to 5 return one record. Each first replaces its out-argument
  // with a new, empty record from the factory, destroying what it held, and
  // fills that record in place. On false the out-argument holds the new
  // record filled in part or not at all. A sub-category or property that
  // cannot be read is left out of the record that lists it, and the result
  // stays true, except as stated below; a damaged or unreadable file met on
  // the way fails the operation instead, since the record would be
  // incomplete.

  // Slot 1: the first discipline with this code, named or not, with its
  // categories. Unlike slot 0 it leaves the standard code empty and every
  // category's order 0. False when no discipline has the code.
  virtual bool GetDisciplineInfo(std::wstring code, dral::OwnerPtr<IPevoDisciplineInfo>& discipline) = 0;
  // Slot 2: the category with this object id, with its whole sub-tree and
  // the properties each category lists. False when no category has the id,
  // or when the category's own list of properties cannot be read.
  virtual bool GetCategoryInfo(std::wstring id, dral::OwnerPtr<IPevoCategoryInfo>& category) = 0;
  // Slots 3 and 4: as GetCategoryInfo, for the category that the first
  // mapping record with this mapped name, or this standard code, maps. False
  // when that record maps no category.
  virtual bool GetCategoryInfoByMappedName(std::wstring mappedName, dral::OwnerPtr<IPevoCategoryInfo>& category) = 0;
  virtual bool GetCategoryInfoByStandardCode(std::wstring code, dral::OwnerPtr<IPevoCategoryInfo>& category) = 0;
  // Slot 5: the property that the first mapping record with this standard
  // code maps. False when that record maps no property, or when the
  // property's value list cannot be read.
  virtual bool GetPropertyInfoByStandardCode(std::wstring code, dral::OwnerPtr<IPevoPropertyInfo>& property) = 0;

  // Slots 6 and 7 set code only on success: on false it is unchanged.

  // Slot 6: the standard code of the category with this GUID. False when no
  // category's mapping record has the GUID, or the first that has it holds
  // no code.
  virtual bool GetStandardCodeByCategoryGuid(std::wstring guid, std::wstring& code) = 0;
  // Slot 7: the standard code of the property with this GUID when
  // valueNumber is negative, else that of its value with that number. False
  // when no such mapping record has the GUID, or the first that has it
  // holds no code, and for any valueNumber above 32767, which no stored
  // value can carry.
  virtual bool GetStandardCodeByPropertyGuid(std::wstring guid, std::wstring& code, int valueNumber) = 0;

  // Slot 8: the unit table, unit text to unit number (the first record of a
  // text stays). The map is emptied first, on every path; false only when
  // the catalogue cannot be opened or a file stands in the way of the walk.
  virtual bool GetPevoUnitInformation(std::map<std::wstring, short>& units) = 0;

protected:
  // Objects are destroyed through their owner's deleter, which knows the
  // concrete class; the interface itself has no virtual destructor.
  ~IPevoCategoryInfoUtils() = default;
};

}  // namespace pevo
