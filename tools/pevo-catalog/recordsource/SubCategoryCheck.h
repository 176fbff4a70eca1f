#pragma once
// The sub-category lists of a catalogue's records checked as one graph: the
// readers follow them from every discipline and category, so a list that
// leads nowhere, back onto itself, too deep or into a sub-tree that expands
// past any answer a host can hold is refused before it is built.

#include <cstdint>

#include "platform/qbase/format/StoreModel.h"
#include "tools/pevo-catalog/authoring/Diagnostics.h"

namespace pevo::catalog {

// The most categories one answer may hold: a category or discipline with
// its sub-tree expanded, a category reached along several paths counted once
// along each (as the readers read it).
inline constexpr std::uint64_t kMaxExpandedCategories = 1'000'000;

// Checks the sub-category lists (attribute 1603) of the discipline and
// category records of the category store in `content`, whose records are in
// source order. Reports into `sink` a problem of severity `faults` (an
// error, or a warning where the source is built as written all the same)
// naming the record, by its place in the record-level document
// ("stores.category[3]") and its id, for each of:
//  - a sub-category id that no category record of the store has;
//  - a category that lists itself;
//  - categories that list one another in a cycle (each is named);
//  - a chain of more than schema::kMaxCategoryDepth categories, each a
//    sub-category of the one before;
//  - a record whose expanded sub-tree holds more than
//    kMaxExpandedCategories categories, or disciplines whose sub-trees do
//    together (the answer listing every discipline holds them all; this
//    one is placed at "stores.category").
// A chain or sub-tree past its bound is reported at the record where it
// first passes it. And a warning for each category listed along several
// paths, with the size of its sub-tree, which the readers read once along
// each, where none of the above was found. Time and memory grow with the
// records and their lists; the stack does not.
void CheckSubCategories(const qbase::StoreContent& content, Diagnostics& sink, Severity faults = Severity::kError);

}  // namespace pevo::catalog
