#pragma once
// The frame every page of the site shares: the head with the site's one
// style sheet and one script, the header with the search box and the links
// to the overview pages, and the main part that each page writes. Pages
// sit at the site's root or one directory below it; every link is relative,
// so the site opens from a file as well as from any web server.

#include <string>
#include <string_view>

namespace pevo::catalog::site {

// The directories of the site's pages and assets, each one level deep.
inline constexpr std::string_view kDisciplineDirectory = "disciplines";
inline constexpr std::string_view kCategoryDirectory = "categories";
inline constexpr std::string_view kPropertyDirectory = "properties";
inline constexpr std::string_view kAssetDirectory = "assets";
inline constexpr std::string_view kSearchDirectory = "search";

// The start page, the units page, the list of properties and the summary of
// changes, at the root.
inline constexpr std::string_view kStartPage = "index.html";
inline constexpr std::string_view kUnitsPage = "units.html";
inline constexpr std::string_view kPropertiesPage = "properties.html";
inline constexpr std::string_view kChangesPage = "changes.html";

// What the frame needs of a page.
struct PageFrame {
  std::string title;        // plain text; escaped by Page()
  bool nested = false;      // in one of the directories above, not at the root
  bool hasChanges = false;  // the site was written with --compare: link the summary
};

// The path from a page to the root: "" or "../".
std::string RootPrefix(const PageFrame& frame);

// The link (relative to the root) of the page `stem` in `directory`.
std::string PageLink(std::string_view directory, std::string_view stem);

// The whole page: the frame around `mainHtml`, which is HTML the caller
// built with SiteEscaping.h.
std::string Page(const PageFrame& frame, std::string_view mainHtml);

// An <a> element: `href` relative to the page (made by the site's code),
// `textHtml` already escaped.
std::string Link(std::string_view href, std::string_view textHtml);

}  // namespace pevo::catalog::site
