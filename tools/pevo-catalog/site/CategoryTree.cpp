/*
 * Turns part of the category tree into nested HTML lists with a cap on how many categories appear.
 * The work takes two passes: Choose marks the categories that fit the budget, and Write then walks
 * the same indexes recursively and prints the marked ones. Choose must therefore run before Write,
 * or nothing is marked. The two public functions differ in budget and in what happens to top-level
 * categories that were left out.
 */
#include "tools/pevo-catalog/site/CategoryTree.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/site/ListPages.h"
#include "tools/pevo-catalog/site/PageParts.h"
#include "tools/pevo-catalog/site/SiteEscaping.h"

namespace pevo::catalog::site {
namespace {

// Holds references to the site and the frame, so both must outlive the writer.
class TreeWriter {
public:
  TreeWriter(const SiteContext& site, const PageFrame& frame, std::size_t budget)
      : m_site(site), m_frame(frame), m_budget(budget) {}

  // Takes categories level by level from `roots` until the budget is spent.
  void Choose(const std::vector<std::size_t>& roots) {
    // Only the first kListPageSize roots can enter the queue; the minimum also keeps the end
    // iterator within a shorter list.
    std::deque<std::size_t> pending(roots.begin(),
                                    roots.begin() + static_cast<std::ptrdiff_t>(std::min(roots.size(), kListPageSize)));
    while (!pending.empty() && m_shown.size() < m_budget) {
      const std::size_t next = pending.front();
      pending.pop_front();
      m_shown.insert(next);
      // Children join the back of the queue, so a whole level is taken before the next one starts.
      // With a budget of 60 and 10 roots of 20 children each, the roots take 10, the first two
      // roots show all their children and the third shows 10.
      for (const std::size_t child : m_site.model.categories[next].children) pending.push_back(child);
    }
  }

  void Write(std::string& html, const std::vector<std::size_t>& indexes, const std::string& ownerLink) {
    std::size_t shown = 0;
    for (const std::size_t index : indexes) {
      if (!m_shown.contains(index)) continue;
      ++shown;
      const SiteCategory& category = m_site.model.categories[index];
      const authoring::CategoryDef& definition = *category.category;
      const std::string link = RootPrefix(m_frame) + PageLink(kCategoryDirectory, category.stem);
      html += "<li role=\"treeitem\">";
      html += Link(link, "<code>" + HtmlText(CodePathStep(definition)) + "</code>");
      if (definition.name) html += " <span class=\"name\">" + HtmlText(*definition.name) + "</span>";
      if (category.descendants > 0)
        html += " <span class=\"count\" title=\"categories below\">" + std::to_string(category.descendants) + "</span>";
      html += ChangeMarkHtml(m_site.CategoryChange(category));
      // Without this check a category whose children were all left out would get an empty group.
      // Such a category gets no "more" entry either; only its count tells that something lies
      // below.
      if (std::any_of(category.children.begin(), category.children.end(),
                      [&](std::size_t child) { return m_shown.contains(child); })) {
        html += "<ul role=\"group\">";
        Write(html, category.children, link);
        html += "</ul>";
      }
      html += "</li>";
    }
    // In the example of 60, the third root ends with "10 more…".
    if (shown < indexes.size() && !ownerLink.empty()) {
      html += "<li role=\"treeitem\" class=\"more\">" +
              Link(ownerLink, std::to_string(indexes.size() - shown) + " more…") + "</li>";
    }
  }

private:
  const SiteContext& m_site;
  const PageFrame& m_frame;
  std::size_t m_budget;
  std::unordered_set<std::size_t> m_shown;
};

}  // namespace

std::string CategoryTreeHtml(const SiteContext& site, const std::vector<std::size_t>& roots, const std::string& label,
                             const PageFrame& frame) {
  if (roots.empty()) return "<p class=\"none\">None.</p>\n";
  TreeWriter writer(site, frame, kTreeBudget);
  writer.Choose(roots);
  std::string html = "<ul class=\"tree\" role=\"tree\" aria-label=\"" + HtmlAttribute(label) + "\">";
  // The empty owner link suppresses the "more" entry at the top level.
  writer.Write(html, roots, "");
  html += "</ul>\n";
  return html;
}

std::string DisciplineTreeHtml(const SiteContext& site, const PageFrame& frame) {
  std::string html = "<ul class=\"tree\" role=\"tree\" aria-label=\"Disciplines\">";
  for (const SiteDiscipline& discipline : site.model.disciplines) {
    const authoring::DisciplineDef& definition = *discipline.discipline;
    const std::string link = RootPrefix(frame) + PageLink(kDisciplineDirectory, discipline.stem);
    html += "<li role=\"treeitem\">" + Link(link, "<code>" + HtmlText(definition.code) + "</code>") +
            " <span class=\"name\">" + HtmlText(definition.name) +
            "</span> <span class=\"count\" "
            "title=\"categories\">" +
            std::to_string(discipline.categoryCount) + "</span>" + ChangeMarkHtml(site.DisciplineChange(discipline));
    if (!discipline.topCategories.empty()) {
      // Each discipline gets a writer of its own, so a large one cannot use up the budget of the
      // next.
      TreeWriter writer(site, frame, kStartTreeBudget);
      writer.Choose(discipline.topCategories);
      html += "<ul role=\"group\">";
      writer.Write(html, discipline.topCategories, link);
      html += "</ul>";
    }
    html += "</li>";
  }
  return html + "</ul>\n";
}

}  // namespace pevo::catalog::site
