#pragma once
// The site's style sheet and script, written into every site as
// assets/site.css and assets/site.js. They are kept in C++ raw strings
// (SiteStyleSheet.cpp, SiteScript.cpp) so that the tool is one file that
// needs nothing beside it.

#include <string_view>

namespace pevo::catalog::site {

// Light and dark themes by the system's setting, a layout that fits a
// phone, and a print style that leaves out the search and navigation.
extern const std::string_view kSiteStyleSheet;

// The in-page search over the search files (SearchFiles.h), ranked as the
// search command ranks, and the keyboard navigation of the trees.
extern const std::string_view kSiteScript;

}  // namespace pevo::catalog::site
