/*
 * Builds small HTML fragments as strings, which the page writers join into a page's body. Plain
 * text is escaped here by HtmlText or HtmlAttribute, while arguments that are already HTML go in
 * unchanged. An absent change or text gives an empty string, so callers can append a result
 * without testing first. Links start from RootPrefix(frame), so the same helper serves pages at
 * the root and pages in a directory.
 */
#include "tools/pevo-catalog/site/PageParts.h"

#include <utility>

#include "tools/pevo-catalog/site/SiteEscaping.h"

namespace pevo::catalog::site {

std::string ChangeMarkHtml(const ItemChange* change) {
  if (!change) return "";
  std::string details;
  // The newline goes before each line but the first, so details "a" and "b" become one tooltip of
  // two lines with none trailing.
  for (const std::string& line : change->details) {
    if (!details.empty()) details += "\n";
    details += line;
  }
  const bool added = change->kind == MarkKind::kNew;
  // The span's start tag stays open over the next lines so that the title attribute can be added;
  // the last append closes it.
  std::string mark = "<span class=\"mark ";
  mark += added ? "mark-added\"" : "mark-changed\"";
  if (!details.empty()) mark += " title=\"" + HtmlAttribute(details) + "\"";
  mark += added ? ">new</span>" : ">changed</span>";
  return mark;
}

std::string ChangeDetailsHtml(const ItemChange* change) {
  if (!change || change->details.empty()) return "";
  std::string html = "<section class=\"changes\"><h2>Changed since the older catalogue</h2><ul>";
  for (const std::string& line : change->details) html += "<li>" + HtmlText(line) + "</li>";
  return html + "</ul></section>\n";
}

std::string OptionalText(const std::optional<std::string>& text) { return text ? HtmlText(*text) : ""; }

std::string CodeHtml(const std::optional<std::string>& text) {
  return text ? "<code>" + HtmlText(*text) + "</code>" : "";
}

std::string CategoryLineHtml(const SiteModel& model, std::size_t index, const PageFrame& frame) {
  const SiteCategory& category = model.categories[index];
  std::string line = Link(RootPrefix(frame) + PageLink(kCategoryDirectory, category.stem),
                          "<code>" + HtmlText(category.codePath) + "</code>");
  if (category.category->name) line += " <span class=\"name\">" + HtmlText(*category.category->name) + "</span>";
  return line;
}

std::string PropertyLinkHtml(const SiteProperty& property, const PageFrame& frame) {
  return Link(RootPrefix(frame) + PageLink(kPropertyDirectory, property.stem), HtmlText(property.title));
}

std::string UseFlagsHtml(const authoring::PropertyUseDef& use) {
  std::string flags = use.instance ? "<span class=\"flag\">instance</span>" : "<span class=\"flag\">type</span>";
  if (!use.visible) flags += " <span class=\"flag\">hidden</span>";
  if (use.editable) flags += " <span class=\"flag\">editable</span>";
  if (!use.basic) flags += " <span class=\"flag\">not basic</span>";
  return flags;
}

// Terms are escaped here but the second member is not, so a caller must pass it as finished HTML.
std::string FactsHtml(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::string facts = "<dl class=\"facts\">";
  for (const auto& [term, html] : rows) {
    if (!html.empty()) facts += "<dt>" + HtmlText(term) + "</dt><dd>" + html + "</dd>";
  }
  facts += "</dl>\n";
  return facts;
}

PageFrame NestedFrame(std::string title, bool hasChanges) {
  return PageFrame{.title = std::move(title), .nested = true, .hasChanges = hasChanges};
}

}  // namespace pevo::catalog::site
