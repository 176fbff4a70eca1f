#pragma once
// Long lists (sub-categories, the categories that use a property, the
// properties, the changes) on pages of kListPageSize items each, with a
// pager over them and a link back to where the list began.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pevo-catalog/site/SiteContext.h"

namespace pevo::catalog::site {

// How many items a page lists before the rest go to further pages.
inline constexpr std::size_t kListPageSize = 500;

// Where one page of a long list stands: the list's pages are the files
// `stem` (the first) and `stem`-pageN (the N-th, from 2), in one directory;
// `number` is the page shown (0: a page that is none of them).
struct ListPage {
  std::string stem;
  std::size_t number = 1;
  std::size_t pageCount = 1;
};

// Links to the other pages of the list ("" when it has one page).
std::string PagerHtml(const ListPage& page);

// The file stem of page `number` of the list that starts at `stem`.
std::string ListPageStem(std::string_view stem, std::size_t number);

// The number of pages that `items` take at kListPageSize a page (at least 1).
std::size_t ListPageCount(std::size_t items);

// A long list and where its pages go.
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
