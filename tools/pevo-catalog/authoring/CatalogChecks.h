#pragma once
// The contradictions a catalogue must not hold: what would be lost or
// shadowed once it is a store, since the readers keep the first of two
// items under one key and every lookup takes the first mapping record
// that matches.

#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"

namespace pevo::catalog::authoring {

// Reports into `sink` an error naming the place of each contradiction in
// `catalog`, whose ids must all be assigned (unknown names come with the
// defined name nearest to them):
//  - two items (disciplines, categories, properties) with one id, or a
//    property id longer than a category's entry holds;
//  - two disciplines with one code; two properties with one key (or id,
//    for those without a key); two units with one text;
//  - one standard code given twice anywhere, one mapped name given twice;
//  - a value-list property without values, two values of one property
//    with one number, a value text too long for its entry;
//  - a category that uses an undefined property or one property twice,
//    allows values of a property that is not a value list, allows a number
//    that is not one of its values or the same number twice, or whose
//    allowed values do not fit their entry;
//  - a unit type that names a unit the unit table lacks.
void CheckCatalog(const CatalogDef& catalog, Diagnostics& sink);

// As above; throws SourceRefusal with every contradiction when there is one.
void CheckCatalog(const CatalogDef& catalog);

}  // namespace pevo::catalog::authoring
