/*
 * Writes one HTML page for each discipline and for each category that is not a repeated placement.
 * Both writers loop over the model by index, build the page's body as one string (breadcrumb,
 * heading, facts, change details, sub-tree, and for a category its property table) and hand it to
 * `site.files`. Building the sub-tree also writes files: when an owner has more direct children
 * than one list page holds, the further list pages are put out before the owner's own page.
 */
#include "tools/pevo-catalog/site/CategoryPages.h"

#include <algorithm>
#include <vector>

#include "tools/pevo-catalog/common/Counted.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/site/CategoryTree.h"
#include "tools/pevo-catalog/site/ListPages.h"
#include "tools/pevo-catalog/site/PageParts.h"
#include "tools/pevo-catalog/site/SiteEscaping.h"
#include "tools/pevo-catalog/site/SiteTable.h"

namespace pevo::catalog::site {
namespace {

// How many values of a property a category's table row lists; the
// property's page lists them all.
constexpr std::size_t kValuesInRow = 50;

// The breadcrumb from the start page to `category` (or to the discipline
// alone, for kNone).
std::string BreadcrumbHtml(const SiteContext& site, std::size_t disciplineIndex, std::size_t categoryIndex,
                           const PageFrame& frame) {
  const SiteModel& model = site.model;
  std::vector<std::size_t> path;
  // Walks the parent links up to a top category, whose parent is kNone, then turns the path round:
  // category 7 with parent 3 is collected as 7, 3 and shown as 3, 7. With kNone as `categoryIndex`
  // the loop does not run and the path stays empty.
  for (std::size_t at = categoryIndex; at != kNone; at = model.categories[at].parent) path.push_back(at);
  std::reverse(path.begin(), path.end());
  const SiteDiscipline& discipline = model.disciplines[disciplineIndex];
  const std::string root = RootPrefix(frame);
  std::string html = "<nav class=\"breadcrumb\" aria-label=\"Breadcrumb\"><ol>";
  html += "<li>" + Link(root + std::string(kStartPage), "Catalogue") + "</li>";
  const std::string disciplineCode = HtmlText(discipline.discipline->code);
  // On the discipline's own page the discipline is the last step, so it is marked as current and
  // not linked.
  if (path.empty()) return html + "<li aria-current=\"page\">" + disciplineCode + "</li></ol></nav>\n";
  html += "<li>" + Link(root + PageLink(kDisciplineDirectory, discipline.stem), disciplineCode) + "</li>";
  for (std::size_t step = 0; step < path.size(); ++step) {
    const SiteCategory& category = model.categories[path[step]];
    const std::string code = HtmlText(CodePathStep(*category.category));
    if (step + 1 == path.size()) {
      html += "<li aria-current=\"page\">" + code + "</li>";
    } else {
      html += "<li>" + Link(root + PageLink(kCategoryDirectory, category.stem), code) + "</li>";
    }
  }
  return html + "</ol></nav>\n";
}

// Lists at most `limit` values, each with its number, text and, if set, standard code; the rest
// become one link to `moreLink`. 120 values with a limit of 50 show 50 and "70 more…". No values
// give "", not an empty list element.
std::string ValuesHtml(const std::vector<const authoring::ValueDef*>& values, std::size_t limit,
                       const std::string& moreLink) {
  if (values.empty()) return "";
  std::string html = "<ul class=\"values\">";
  for (std::size_t i = 0; i < values.size() && i < limit; ++i) {
    const authoring::ValueDef& value = *values[i];
    html += "<li><span class=\"number\">" + std::to_string(value.number) + "</span> " + HtmlText(value.text);
    if (value.mapping.standardCode) html += " <code>" + HtmlText(*value.mapping.standardCode) + "</code>";
    html += "</li>";
  }
  // The test also keeps the unsigned subtraction from wrapping round.
  if (values.size() > limit)
    html += "<li class=\"more\">" + Link(moreLink, std::to_string(values.size() - limit) + " more…") + "</li>";
  return html + "</ul>";
}

// Gives one row per property use, in the category's order. The cells of a row follow the order of
// the seven column names, so a new column needs its cell at the same place. Two change marks can
// appear in a row: beside the name for the property itself, beside the flags for this category's
// use of it.
std::string PropertyTableHtml(const SiteContext& site, const SiteCategory& category, const PageFrame& frame) {
  const auto& uses = category.category->properties;
  if (uses.empty()) return "<p class=\"none\">None.</p>\n";
  using Kind = TableCell::Kind;
  const SiteTable table("properties", {"Name", "Group", "Parameter type", "Unit", "Flags", "Standard code", "Values"},
                        true);
  std::string html = table.OpenHtml();
  for (const authoring::PropertyUseDef& use : uses) {
    const SiteProperty* property = site.model.FindProperty(use.property);
    // A use can name a property that the model does not hold; its name is then shown as plain
    // text, since there is no page stem to link to and no definition to read.
    if (!property) {
      html += table.RowHtml({{HtmlText(use.property), Kind::kRowHeader}, {"not defined"}});
      continue;
    }
    const authoring::PropertyDef& definition = *property->property;
    const std::string link = RootPrefix(frame) + PageLink(kPropertyDirectory, property->stem);
    html += table.RowHtml(
        {{PropertyLinkHtml(*property, frame) + ChangeMarkHtml(site.PropertyChange(*property)), Kind::kRowHeader},
         {OptionalText(definition.group)},
         {OptionalText(definition.parameterType)},
         {HtmlText(site.model.units.Shown(definition))},
         {UseFlagsHtml(use) + ChangeMarkHtml(site.UseChange(category, *property))},
         {CodeHtml(definition.mapping.standardCode)},
         {ValuesHtml(OfferedValues(definition, use), kValuesInRow, link)}},
        "property-" + property->stem);
  }
  return html + table.CloseHtml();
}

// The sub-tree of an owner (a discipline or a category) and, when its
// direct sub-categories are more than one page holds, their list pages.
std::string SubTreeHtml(const SiteContext& site, const std::vector<std::size_t>& children, std::string_view directory,
                        const std::string& stem, const std::string& ownerTitle, const PageFrame& frame) {
  std::string html = CategoryTreeHtml(site, children, "Categories of " + ownerTitle, frame);
  // 500 children still fit and end here; from 501 on, list pages are needed.
  if (children.size() <= kListPageSize) return html;
  LongList list{directory, stem, "Sub-categories of " + ownerTitle, "<ul class=\"list\">", "</ul>\n", {}};
  // All children go into the list, those of page 1 too, because a page's items are counted from
  // the start of the list.
  for (const std::size_t child : children)
    list.items.push_back("<li>" + CategoryLineHtml(site.model, child, frame) + "</li>");
  // OwnedList starts the writing at page 2, because the file named `stem` is the owner's page,
  // which the callers write afterwards.
  WriteListPages(site, list, OwnedList(list));
  // The pager counts the owner's page as page 1: 1200 children make 3 pages, two of them written
  // here.
  return html + "<p class=\"more\">All " + Counted(children.size(), "sub-category", "sub-categories") + ": " +
         PagerHtml({stem, 1, ListPageCount(children.size())}) + "</p>\n";
}

}  // namespace

void WriteDisciplinePages(const SiteContext& site) {
  for (std::size_t index = 0; index < site.model.disciplines.size(); ++index) {
    const SiteDiscipline& discipline = site.model.disciplines[index];
    const authoring::DisciplineDef& definition = *discipline.discipline;
    const PageFrame frame = NestedFrame(definition.code + " " + definition.name, site.comparing());
    // Null for an item without a change; the pointer is passed on untested, so ChangeMarkHtml and
    // ChangeDetailsHtml have to accept null.
    const ItemChange* change = site.DisciplineChange(discipline);
    std::string main = BreadcrumbHtml(site, index, kNone, frame);
    main += "<h1><code>" + HtmlText(definition.code) + "</code> " + HtmlText(definition.name) + ChangeMarkHtml(change) +
            "</h1>\n";
    if (definition.description) main += "<p class=\"description\">" + HtmlText(*definition.description) + "</p>\n";
    main += FactsHtml({{"Standard code", CodeHtml(definition.mapping.standardCode)},
                       {"Order", definition.order ? std::to_string(*definition.order) : ""},
                       {"Categories", std::to_string(discipline.categoryCount)},
                       {"Id", CodeHtml(definition.id)}});
    main += ChangeDetailsHtml(change);
    main += "<section id=\"categories\"><h2>Categories</h2>\n" +
            SubTreeHtml(site, discipline.topCategories, kDisciplineDirectory, discipline.stem, definition.code, frame) +
            "</section>\n";
    site.files.Write(PageLink(kDisciplineDirectory, discipline.stem), Page(frame, main));
  }
}

void WriteCategoryPages(const SiteContext& site) {
  // Goes by index rather than by element because BreadcrumbHtml follows parent indexes from it.
  // Repeated placements keep their position in the vector and are only skipped, so the indexes
  // stay valid and a category is not written twice.
  for (std::size_t index = 0; index < site.model.categories.size(); ++index) {
    const SiteCategory& category = site.model.categories[index];
    if (category.repeated) continue;  // the page of its first placement serves it
    const authoring::CategoryDef& definition = *category.category;
    const std::string code = CodePathStep(definition);
    const PageFrame frame =
        NestedFrame(category.codePath + (definition.name ? " " + *definition.name : ""), site.comparing());
    const ItemChange* change = site.CategoryChange(category);
    std::string main = BreadcrumbHtml(site, category.disciplineIndex, index, frame);
    main +=
        "<h1><code>" + HtmlText(code) + "</code> " + OptionalText(definition.name) + ChangeMarkHtml(change) + "</h1>\n";
    if (definition.description) main += "<p class=\"description\">" + HtmlText(*definition.description) + "</p>\n";
    std::string flags;
    if (definition.technicalCurve) flags += "<span class=\"flag\">technical curve</span> ";
    if (definition.computeSpecification) flags += "<span class=\"flag\">computes its specification</span>";
    main += FactsHtml({{"Code path", "<code>" + HtmlText(category.codePath) + "</code>"},
                       {"Standard code", CodeHtml(definition.mapping.standardCode)},
                       {"Mapped name", CodeHtml(definition.mapping.mappedName)},
                       {"Flags", flags},
                       {"Categories below", std::to_string(category.descendants)},
                       {"Id", CodeHtml(definition.id)}});
    main += ChangeDetailsHtml(change);
    main += "<section id=\"sub-categories\"><h2>Sub-categories</h2>\n" +
            SubTreeHtml(site, category.children, kCategoryDirectory, category.stem, category.codePath, frame) +
            "</section>\n";
    // The count is of uses, those of undefined properties included, so it matches the rows of the
    // table.
    main += "<section id=\"properties\"><h2>Properties <span class=\"count\">" +
            std::to_string(definition.properties.size()) + "</span></h2>\n" + PropertyTableHtml(site, category, frame) +
            "</section>\n";
    site.files.Write(PageLink(kCategoryDirectory, category.stem), Page(frame, main));
  }
}

}  // namespace pevo::catalog::site
