#pragma once
// What differs between two versions of a catalogue, item by item: the
// engine of the diff command, and of every command that marks what changed
// (the static site's --compare). Items are matched as ItemMatching.h
// matches them: by id, then by standard code, mapped name and what names
// them; values by number within their property, property uses by the
// property they use, units by text and then by number.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/pevo-catalog/authoring/AuthoringModel.h"

namespace pevo::catalog {

// How an item differs. An item matched without its id reports kMoved
// and kRecoded before its other changes, and its parent and code only so.
enum class ChangeKind {
  kAdded,    // only in the new catalogue
  kRemoved,  // only in the old catalogue
  kChanged,  // in both, one field differs (one change per field)
  kMoved,    // in both, matched without its id, under another parent (field "parent")
  kRecoded,  // in both, matched without its id, with another code (field "code", a property's "key")
};

// What kind of item a change concerns.
enum class ChangeSubject {
  kDiscipline,
  kCategory,
  kPropertyUse,  // a category's use of a property: its flags and narrowed values
  kProperty,
  kValue,  // a numbered value of a property's value list
  kUnit,   // an entry of the unit table
};

// One difference. For a change, `field` names the field and `oldText` and
// `newText` hold its texts on either side (nullopt where the field is not
// given on that side). For an added or removed item `field` is empty and
// the text of the side that has the item is its name (a value's or unit's
// text).
struct Change {
  ChangeKind kind = ChangeKind::kChanged;
  ChangeSubject what = ChangeSubject::kCategory;
  // The item's object id (the new one where it changed): a discipline's,
  // category's or property's own; for a property use its category's, for a
  // value its property's; for a unit its number.
  std::string id;
  // How a person names the item: a category's code path ("HVAC/AIR/FAN"),
  // a discipline's code, a property's key (its id where it has none); for a
  // property use its category's code path, for a value its property's key,
  // for a unit its text. The new name where it changed.
  std::string path;
  // The part within the item: for a property use the key of the property
  // used, for a value its number; empty for the other subjects.
  std::string member;
  // The item and its part as a person reads them (authoring/PersonNames.h):
  // `path` with a property by its name, never its id while anything else
  // tells it apart; for a property use the used property's name, for a
  // value its text. `memberId`: the id of the property a use names.
  std::string name;
  std::string memberName;
  std::string memberId;
  // "name", "standardCode", "parent", "visible", ...; "categoryOrder",
  // "propertyOrder" or "valueOrder" where the items in both catalogues stand
  // in another order (the texts list them in each order). Empty when added
  // or removed.
  std::string field;
  std::optional<std::string> oldText;
  std::optional<std::string> newText;
  // The texts as a person reads them: where `oldText` and `newText` hold
  // value numbers ("allowed", "valueOrder"), the values' texts; where they
  // hold properties' keys ("propertyOrder"), their names; else the same.
  std::optional<std::string> oldName;
  std::optional<std::string> newName;
};

// Every difference between two catalogues, in a fixed order: by subject
// (disciplines, categories, property uses, properties, values, units), and
// within one subject in the new catalogue's order, removed items after, in
// the old catalogue's order.
// A category whose id changed only because it is derived from its code
// path (ItemMatching.h, LostCategoryId): hosts that stored the old id lose it.
struct LostId {
  std::string path;     // the new code path
  std::string oldPath;  // the old one
  std::string oldId;
  std::string newId;
};

struct CatalogDiff {
  std::vector<Change> changes;
  // The categories that lose their ids, in the new catalogue's order; each
  // also has a change of its id among `changes`.
  std::vector<LostId> lostIds;

  // True when the catalogues hold the same items with the same fields.
  bool Same() const { return changes.empty(); }

  // How many changes are of `kind`.
  std::size_t Count(ChangeKind kind) const;

  // How many changes are of `kind` and concern `what`.
  std::size_t Count(ChangeKind kind, ChangeSubject what) const;
};

// Compares `old` with `now`, both with their ids assigned (as
// LoadCatalogModel gives them). A source and the directory built from it
// compare the same: a unit written as text and as its number are one unit,
// a property referred to by key and by id is one property. The time taken
// grows with the size of the catalogues, not with its square.
CatalogDiff CompareCatalogs(const authoring::CatalogDef& old, const authoring::CatalogDef& now);

// The words for a kind and a subject ("added", "property use"), as the
// command prints them.
const char* ChangeKindName(ChangeKind kind);
const char* ChangeSubjectName(ChangeSubject what);

}  // namespace pevo::catalog
