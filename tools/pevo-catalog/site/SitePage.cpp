/*
 * Builds a page as one string: the head, the header with the search box, the caller's main part
 * and the footer. Every link in the frame starts with the prefix that leads from the page to the
 * root. The ids and the data-root attribute written here are what the site's script looks up.
 */
#include "tools/pevo-catalog/site/SitePage.h"

#include "tools/pevo-catalog/site/SiteEscaping.h"

namespace pevo::catalog::site {

std::string RootPrefix(const PageFrame& frame) { return frame.nested ? "../" : ""; }

// Only the stem is encoded; the directory goes in as it stands. A nested page has to put
// RootPrefix in front of the result.
std::string PageLink(std::string_view directory, std::string_view stem) {
  std::string link(directory);
  link += '/';
  link += UrlComponent(stem);
  link += ".html";
  return link;
}

std::string Page(const PageFrame& frame, std::string_view mainHtml) {
  const std::string root = RootPrefix(frame);
  const std::string assets = root + std::string(kAssetDirectory) + "/";
  std::string page;
  // Room for the frame around the main part; a longer page still fits, as the string grows.
  page.reserve(mainHtml.size() + 2048);
  page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  // Scripts and styles only from the site's own files: even a text that
  // escaped its escaping could run nothing inline.
  page +=
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'self'; "
      "style-src 'self'; img-src 'self' data:; base-uri 'none'; form-action 'none'\">\n";
  page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  page += "<meta name=\"color-scheme\" content=\"light dark\">\n";
  // An empty icon keeps browsers from asking for a favicon file; the policy's `img-src data:`
  // admits it.
  page += "<link rel=\"icon\" href=\"data:,\">\n";
  page += "<title>" + HtmlText(frame.title) + "</title>\n";
  page += "<link rel=\"stylesheet\" href=\"" + assets + "site.css\">\n";
  // Deferred, so the body, the search box and the trees exist when the script looks for them.
  page += "<script src=\"" + assets + "site.js\" defer></script>\n";
  // The script puts this prefix before the search files it loads and the links of its hits.
  page += "</head>\n<body data-root=\"" + root + "\">\n";
  page += "<a class=\"skip\" href=\"#main\">Skip to the content</a>\n";
  page += "<header class=\"site-header\">\n";
  page += "<a class=\"home\" href=\"" + root + std::string(kStartPage) + "\">Catalogue</a>\n";
  // The result list stays hidden until the script fills it.
  page +=
      "<div class=\"search\" role=\"search\">"
      "<input type=\"search\" id=\"search\" placeholder=\"Search the catalogue (/)\" "
      "aria-label=\"Search the catalogue\" aria-controls=\"search-results\" autocomplete=\"off\" spellcheck=\"false\">"
      "<ol id=\"search-results\" class=\"search-results\" hidden></ol></div>\n";
  page += "<nav class=\"site-nav\" aria-label=\"Overview\">";
  page += Link(root + std::string(kPropertiesPage), "Properties");
  page += Link(root + std::string(kUnitsPage), "Units");
  // Without a comparison the link is left out.
  if (frame.hasChanges) page += Link(root + std::string(kChangesPage), "Changes");
  page += "</nav>\n</header>\n<main id=\"main\">\n";
  // Inserted unescaped, so it must be finished HTML.
  page += mainHtml;
  page += "\n</main>\n<footer class=\"site-footer\">Written by pevo-catalog site</footer>\n</body>\n</html>\n";
  return page;
}

// Escapes `href` but not `textHtml`: plain text passed here would be read as markup.
std::string Link(std::string_view href, std::string_view textHtml) {
  std::string link = "<a href=\"";
  link += HtmlAttribute(href);
  link += "\">";
  link += textHtml;
  link += "</a>";
  return link;
}

}  // namespace pevo::catalog::site
