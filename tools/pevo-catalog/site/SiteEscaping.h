#pragma once
// Catalogue text made safe for each place a page puts it: HTML text, an
// attribute value, a JSON string inside a script, a URL component. Every
// catalogue text a page shows goes through exactly one of these, so that a
// name such as "<script>alert(1)</script>" shows as text and runs nothing.
//
// Each takes UTF-8 and gives valid UTF-8: a byte that does not belong to a
// well-formed sequence becomes U+FFFD, so a damaged text cannot change how a
// browser splits the page around it.

#include <string>
#include <string_view>

namespace pevo::catalog::site {

// `text` as HTML text content: &, <, > and both quotes escaped.
std::string HtmlText(std::string_view text);

// `text` as a quoted attribute value; the same escapes as HtmlText, which
// cover both quote characters.
std::string HtmlAttribute(std::string_view text);

// `text` as a JSON string literal, quotes included, that is also safe inside
// a <script> element or a script file: besides JSON's own escapes, <, >, &,
// U+2028 and U+2029 are written as \u escapes, so that "</script>" or
// "<!--" in a text never ends or changes the script around it.
std::string JsonString(std::string_view text);

// `text` as a URL component (a query value, a fragment, a file name in a
// link): every byte but the unreserved ASCII letters, digits and "-._~"
// percent-encoded, so that "/", "?", "#", "&", "%", quotes and spaces keep no
// meaning. It does not make a path safe: "." and ".." pass unchanged, which
// is why page files are named by SiteFileNames.h, never by catalogue text.
std::string UrlComponent(std::string_view text);

}  // namespace pevo::catalog::site
