#pragma once
// What changed since an older catalogue, as the site marks it: for each
// discipline, category and property of the newer catalogue whether it is
// new or changed and the lines that say how, and the items that are gone.

#include <string>
#include <unordered_map>
#include <vector>

#include "tools/pevo-catalog/diff/CatalogDiff.h"

namespace pevo::catalog::site {

enum class MarkKind { kNew, kChanged };

struct ItemChange {
  MarkKind kind = MarkKind::kChanged;
  std::vector<std::string> details;  // plain text, one change a line in diff's words (ChangeOfItem)
};

// An item of the older catalogue that the newer one no longer has.
struct RemovedItem {
  std::string kind;   // "discipline", "category", "property", "unit"
  std::string name;   // its code path or code, a property's name as a person reads it
  std::string title;  // its name, when it had one
};

struct SiteChanges {
  std::string olderName;                                    // the older catalogue as named on the command line
  std::unordered_map<std::string, ItemChange> disciplines;  // by code
  std::unordered_map<std::string, ItemChange> categories;   // by code path
  std::unordered_map<std::string, ItemChange> properties;   // by id
  std::unordered_map<std::string, ItemChange> uses;         // by MemberKey(code path, property id)
  std::unordered_map<std::string, ItemChange> values;       // by MemberKey(property id, number)
  std::vector<std::string> unitChanges;                     // diff's lines (ChangeLine)
  std::vector<RemovedItem> removed;

  // The change of the item named `key` in `items`, or null.
  static const ItemChange* Find(const std::unordered_map<std::string, ItemChange>& items, const std::string& key) {
    const auto found = items.find(key);
    return found == items.end() ? nullptr : &found->second;
  }
};

// The key of a part of an item (a category's use of a property, a value of
// a property) in SiteChanges::uses and SiteChanges::values.
inline std::string MemberKey(const std::string& item, const std::string& member) { return item + '\n' + member; }

// The marks of `diff` (CompareCatalogs(older, newer)), the older catalogue
// named `olderName`: an added item is new; a changed field, a property use
// or a value changes its category or property (unless that is new) and is
// marked itself; removed items are listed.
SiteChanges MarksOf(const CatalogDiff& diff, std::string olderName);

}  // namespace pevo::catalog::site
