/*
 * Sorts the differences between two catalogues into maps that pages can look up by key. One pass
 * over the changes either lists a removed item or marks the item concerned, and a change to a
 * property use or value marks both the part and the category or property it belongs to. Once an
 * item is marked new it stays so, and later changes add no lines to it.
 */
#include "tools/pevo-catalog/site/SiteChanges.h"

#include <utility>

#include "tools/pevo-catalog/diff/DiffReport.h"

namespace pevo::catalog::site {
namespace {

// Marks the item that `change` concerns: new when it was added, else with
// the change's line in diff's words (a new item's parts need no lines of
// their own).
void Mark(std::unordered_map<std::string, ItemChange>& items, const std::string& key, const Change& change,
          bool itemAdded) {
  // Creates the entry on first sight, as changed and without details, so further changes to the
  // same key add to it.
  ItemChange& item = items[key];
  if (itemAdded) {
    item.kind = MarkKind::kNew;
  } else if (item.kind != MarkKind::kNew) {
    item.details.push_back(ChangeOfItem(change));
  }
}

}  // namespace

SiteChanges MarksOf(const CatalogDiff& diff, std::string olderName) {
  SiteChanges marks;
  marks.olderName = std::move(olderName);
  for (const Change& change : diff.changes) {
    // Uses and values are parts of an item; their removal is not listed but marks the owner as
    // changed.
    const bool whole = change.what != ChangeSubject::kPropertyUse && change.what != ChangeSubject::kValue;
    if (change.kind == ChangeKind::kRemoved && whole) {
      marks.removed.push_back({ChangeSubjectName(change.what), change.name, change.oldText.value_or("")});
      continue;
    }
    const bool itemAdded = change.kind == ChangeKind::kAdded && whole;
    const bool memberAdded = change.kind == ChangeKind::kAdded && !whole;
    switch (change.what) {
      case ChangeSubject::kDiscipline: Mark(marks.disciplines, change.path, change, itemAdded); break;
      case ChangeSubject::kCategory: Mark(marks.categories, change.path, change, itemAdded); break;
      case ChangeSubject::kPropertyUse:
        // Passing false keeps an added use from marking its whole category as new; only the use's
        // own mark below can become new.
        Mark(marks.categories, change.path, change, false);
        Mark(marks.uses, MemberKey(change.path, change.memberId), change, memberAdded);
        break;
      case ChangeSubject::kProperty: Mark(marks.properties, change.id, change, itemAdded); break;
      case ChangeSubject::kValue:
        Mark(marks.properties, change.id, change, false);
        Mark(marks.values, MemberKey(change.id, change.member), change, memberAdded);
        break;
      case ChangeSubject::kUnit: marks.unitChanges.push_back(ChangeLine(change)); break;
    }
  }
  return marks;
}

}  // namespace pevo::catalog::site
