#pragma once
// New, empty records from the published factory. Each is empty when no
// factory is published, which the readers treat as the factory giving none.

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/DecodedProperty.h"
#include "interface/IPevoCategoryInfo.h"
#include "interface/IPevoCategoryInfoFactory.h"
#include "interface/IPevoDisciplineInfo.h"
#include "interface/IPevoPropertyInfo.h"
#include "platform/dral/OwnerPtr.h"

namespace pevo {

dral::OwnerPtr<IPevoDisciplineInfo> NewDisciplineRecord();
dral::OwnerPtr<IPevoCategoryInfo> NewCategoryRecord();
dral::OwnerPtr<IPevoPropertyInfo> NewPropertyRecord();

// A factory that copies the property records it makes, the copy sharing the
// original's texts and value lists until either is changed: a tree read
// that meets one property in many categories fills it once and copies it.
// The add-in's factory is one; a factory that stands in for it need not be.
class PropertyRecordCopier {
public:
  // A new record equal to property; empty when property is not a record of
  // this factory's making.
  virtual dral::OwnerPtr<IPevoPropertyInfo> CopyPropertyInfo(const IPevoPropertyInfo& property) = 0;
  // A copy as CopyPropertyInfo makes, its value list narrowed to the values
  // a category allows (schema::NarrowValueList; none: the whole list),
  // copying only the values kept.
  virtual dral::OwnerPtr<IPevoPropertyInfo> CopyNarrowedPropertyInfo(const IPevoPropertyInfo& property,
                                                                     const std::vector<short>& allowedValues) = 0;
  // A new record filled from decoded (ApplyDecodedProperty, nothing
  // narrowed), its texts and value lists moved in rather than copied; empty
  // when the enumeration was unreadable or no record could be made.
  virtual dral::OwnerPtr<IPevoPropertyInfo> MakePropertyInfo(DecodedProperty&& decoded) = 0;

protected:
  PropertyRecordCopier() = default;
  PropertyRecordCopier(const PropertyRecordCopier&) = default;
  PropertyRecordCopier& operator=(const PropertyRecordCopier&) = default;
  ~PropertyRecordCopier() = default;
};

// The published factory as a PropertyRecordCopier; null when no factory is
// published or the published one copies no records.
inline PropertyRecordCopier* PublishedPropertyCopier() {
  return dynamic_cast<PropertyRecordCopier*>(IPevoCategoryInfoFactory::Get());
}

}  // namespace pevo
