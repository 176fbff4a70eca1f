// The dictionary type and the catalogue's own dictionary.

#include <algorithm>

#include "platform/qbase/writer/CatalogWriter.h"

namespace qbase {

// The case numbers are positions of the alternatives in AttributeValue, so reordering those
// alternatives means changing this switch too.
ValueType TypeOf(const AttributeValue& value) {
  switch (value.index()) {
    case 0: return ValueType::Wsz;
    case 1: return ValueType::Short;
    case 2: return ValueType::WszArray;
    default: return ValueType::Bytes;
  }
}

// Builds a new dictionary on each call, so pointers found in it last no longer than the caller's
// copy. Attribute numbers identify an attribute only within its class: 1500 occurs in DIS, CAT and
// PRT.
Dictionary Dictionary::Catalog() {
  using enum ValueType;
  return Dictionary{{
      {"DIS", {{1600, Wsz}, {1503, Wsz}, {1500, Wsz}, {1114, Short}, {1603, WszArray}}},
      {"CAT",
       {{1600, Wsz}, {1503, Wsz}, {1500, Wsz}, {1108, Short}, {1109, Short}, {1603, WszArray}, {1605, Bytes}}},
      {"PRT", {{1503, Wsz}, {1505, Wsz}, {1500, Wsz}, {1518, Wsz}, {1101, Short}, {1102, Short}, {1604, Bytes}}},
      {"PMD", {{1507, Wsz}, {1508, Wsz}, {1509, Wsz}, {1100, Short}, {1110, Short}, {1111, Short}}},
      {"PUM", {{1509, Wsz}, {1111, Short}}},
  }};
}

// Scans in order and returns a pointer into classes, which a change to that vector can invalidate.
const ClassDef* Dictionary::FindClass(const std::string& recordClass) const {
  const auto it = std::find_if(classes.begin(), classes.end(),
                               [&](const ClassDef& c) { return c.name == recordClass; });
  return it == classes.end() ? nullptr : &*it;
}

// An unknown class and an unknown attribute both give null; callers that must tell them apart call
// FindClass first.
const AttributeDef* Dictionary::Find(const std::string& recordClass, short attribute) const {
  const ClassDef* classDef = FindClass(recordClass);
  if (classDef == nullptr) return nullptr;
  const auto it = std::find_if(classDef->attributes.begin(), classDef->attributes.end(),
                               [&](const AttributeDef& a) { return a.number == attribute; });
  return it == classDef->attributes.end() ? nullptr : &*it;
}

}  // namespace qbase
