/*
 * Cuts a list of ready HTML items into pages of kListPageSize and names, links and writes them.
 * ListPageStem is used both for the pager's links and for the file names, which keeps the two in
 * step. The page that holds the first slice is usually written by the list's owner, and
 * WriteListPages adds the rest.
 */
#include "tools/pevo-catalog/site/ListPages.h"

#include <algorithm>

#include "tools/pevo-catalog/site/PageParts.h"
#include "tools/pevo-catalog/site/SiteEscaping.h"

namespace pevo::catalog::site {

std::string ListPageStem(std::string_view stem, std::size_t number) {
  // Page 1 keeps the bare stem, so "walls" is followed by "walls-page2".
  std::string named(stem);
  if (number > 1) named += "-page" + std::to_string(number);
  return named;
}

// Rounds up: 500 items take (500 + 499) / 500 = 1 page and 501 take 2.
std::size_t ListPageCount(std::size_t items) { return items == 0 ? 1 : (items + kListPageSize - 1) / kListPageSize; }

std::string PagerHtml(const ListPage& page) {
  if (page.pageCount <= 1) return "";
  std::string pager = "<nav class=\"pager\" aria-label=\"Pages of the list\"><ol>";
  for (std::size_t number = 1; number <= page.pageCount; ++number) {
    const std::string label = std::to_string(number);
    if (number == page.number) {
      pager += "<li><span aria-current=\"page\">" + label + "</span></li>";
    } else {
      // The link names no directory, because the pages of a list lie side by side.
      pager += "<li>" + Link(UrlComponent(ListPageStem(page.stem, number)) + ".html", label) + "</li>";
    }
  }
  pager += "</ol></nav>\n";
  return pager;
}

std::string ListSliceHtml(const LongList& list, std::size_t number) {
  const ListPage page{list.stem, number, ListPageCount(list.items.size())};
  // Pages count from 1. Page 3 of 1200 items runs from 1000 up to, but not including, 1200; a page
  // past the end comes out empty.
  const std::size_t begin = std::min(list.items.size(), (number - 1) * kListPageSize);
  const std::size_t end = std::min(list.items.size(), begin + kListPageSize);
  std::string html = PagerHtml(page) + list.openHtml;
  for (std::size_t item = begin; item < end; ++item) html += list.items[item];
  html += list.closeHtml + PagerHtml(page);
  return html;
}

void WriteListPages(const SiteContext& site, const LongList& list, const ListOrigin& origin) {
  const std::size_t pageCount = ListPageCount(list.items.size());
  const bool nested = !list.directory.empty();
  const std::string prefix = nested ? std::string(list.directory) + "/" : "";
  // With firstWritten 2 and a single page the loop does not run.
  for (std::size_t number = origin.firstWritten; number <= pageCount; ++number) {
    const std::size_t first = (number - 1) * kListPageSize + 1;
    const std::size_t last = std::min(list.items.size(), number * kListPageSize);
    const std::string range =
        std::to_string(first) + "–" + std::to_string(last) + " of " + std::to_string(list.items.size());
    PageFrame frame{.title = list.title + " " + range, .nested = nested, .hasChanges = site.comparing()};
    std::string main = "<p class=\"back\">" + Link(origin.backLink, HtmlText(origin.backText)) + "</p>\n<h1>" +
                       HtmlText(list.title) + " <span class=\"range\">" + HtmlText(range) + "</span></h1>\n" +
                       ListSliceHtml(list, number);
    site.files.Write(prefix + ListPageStem(list.stem, number) + ".html", Page(frame, main));
  }
}

}  // namespace pevo::catalog::site
