#pragma once
// The layout of a catalogue as writers before the carried codes wrote it:
// the catalogue's dictionary without the attributes that the build derives
// (schema/CarriedCodes.h). Header-only, for the tests that publish such
// catalogues.

#include <vector>

#include "schema/StoreLayout.h"

namespace pevo::test {

inline qbase::StoreLayout OlderCatalogLayout() {
  qbase::StoreLayout layout = schema::CatalogLayout();
  for (qbase::ClassDef& c : layout.dictionary.classes)
    std::erase_if(c.attributes,
                  [&c](const qbase::AttributeDef& a) { return schema::IsDerivedAttribute(c.name, a.number); });
  return layout;
}

}  // namespace pevo::test
