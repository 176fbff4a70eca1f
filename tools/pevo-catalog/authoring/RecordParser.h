#pragma once
// Reads a catalogue's records (a built directory's store content, or a
// record-level document compiled to it) into the model, as the queries read
// them.

#include "platform/qbase/format/StoreModel.h"
#include "tools/pevo-catalog/authoring/AuthoringModel.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"
#include "tools/pevo-catalog/authoring/RecordDecoding.h"

namespace pevo::catalog::authoring {

// The catalogue that `content` (one record list per data file, in the order
// of schema::kDataFiles) forms. Every item keeps the place of its record
// ("stores.category[3]") and its id as the record has it; every text is
// UTF-8, those of entries decoded as the readers decode them. Refuses
// nothing: whatever the queries show is held, and whatever the authoring
// form cannot write as the records have it is noted in `unfit`:
//  - classes in a store the readers do not look in, and unit records
//    without text or number, are left out;
//  - a category is held under every parent that lists it (the same id under
//    each), except where it leads back onto its own path or lies deeper
//    than schema::kMaxCategoryDepth levels, as the readers leave it out;
//    a category that no discipline reaches is held in `unplaced`;
//  - a sub-category id or property entry naming no record is left out, as
//    are the bytes after the last whole entry of an entry array;
//  - each item takes its first mapping record in record order (a property
//    the first of the object entry kind), each value the first of its
//    number; other mapping records, those of a missing value and those
//    naming no item are left out, as is a discipline's mapped name;
//  - disciplines lacking a code or name, unknown parameter types and
//    mapping records not of the form the compiler writes are held as read.
// What the readers treat alike is read alike: technical-curve and
// compute-specification words other than 1 are false, flag words other
// than 0 are set, and allowed values are reduced to the values they narrow
// the property's list to (none where they do not narrow it). With `notes`,
// warns there of the allowed values the readers ignore. With
// EntryPlaces::kLeftOut, property uses and values have no place.
CatalogDef ReadCatalogRecords(const qbase::StoreContent& content, Diagnostics* notes = nullptr,
                              EntryPlaces places = EntryPlaces::kKept);

// Throws SourceError naming the first record of `catalog` that the
// authoring form cannot write as the records have it (`unfit`), if any.
void RefuseUnfitRecords(const CatalogDef& catalog);

}  // namespace pevo::catalog::authoring
