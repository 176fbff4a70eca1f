#pragma once
// The pages after the first of a long list (sub-categories, the categories
// that use a property, the properties): each holds kListPageSize items
// under the heading of the list, with the pager and a link back to the
// list's first page.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pevo-catalog/site/SiteContext.h"

namespace pevo::catalog::site {

struct LongList {
  std::string_view directory;  // where the first page is ("" for the root)
  std::string stem;            // the first page's file stem
  std::string title;           // plain text: what the list is of
  std::string openHtml;        // the element that holds the items ("<ul>", a table with its head)
  std::string closeHtml;
  std::vector<std::string> items;  // each item's HTML, in order
};

// The items of page `number` of `list` inside its element, with the pager.
std::string ListSliceHtml(const LongList& list, std::size_t number);

// Where the pages that WriteListPages writes begin, and the page they lead
// back to (a link relative to them).
struct ListOrigin {
  std::size_t firstWritten = 2;  // 2: the owner's page holds page 1; 1: the list has pages of its own
  std::string backLink;
  std::string backText;  // plain text
};

// The origin of a list whose first page is its owner's page.
inline ListOrigin OwnedList(const LongList& list) { return {2, list.stem + ".html", "Back to the first page"}; }

// Writes the pages of `list` from origin.firstWritten on (none past the
// last page).
void WriteListPages(const SiteContext& site, const LongList& list, const ListOrigin& origin);

}  // namespace pevo::catalog::site
