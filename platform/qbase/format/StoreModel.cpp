// The lookups of the store's data model.

#include "platform/qbase/format/StoreModel.h"

#include <algorithm>

namespace qbase {

// The cases follow the order of AttributeValue's alternatives, not the enum's numbers: index 0
// gives Wsz, whose value is 1.
ValueType TypeOf(const AttributeValue& value) {
  switch (value.index()) {
    case 0: return ValueType::Wsz;
    case 1: return ValueType::Short;
    case 2: return ValueType::WszArray;
    default: return ValueType::Bytes;
  }
}

// Scans in order, so the first of two equal names wins; the pointer aims into classes and dangles
// once that vector reallocates.
const ClassDef* Dictionary::FindClass(const std::string& recordClass) const {
  const auto it =
      std::find_if(classes.begin(), classes.end(), [&](const ClassDef& c) { return c.name == recordClass; });
  return it == classes.end() ? nullptr : &*it;
}

const AttributeDef* Dictionary::Find(const std::string& recordClass, short attribute) const {
  const ClassDef* classDef = FindClass(recordClass);
  // Null thus means an unknown class or an unknown number alike.
  if (classDef == nullptr) return nullptr;
  const auto it = std::find_if(classDef->attributes.begin(), classDef->attributes.end(),
                               [&](const AttributeDef& a) { return a.number == attribute; });
  return it == classDef->attributes.end() ? nullptr : &*it;
}

}  // namespace qbase
