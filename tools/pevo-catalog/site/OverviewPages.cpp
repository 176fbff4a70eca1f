/*
 * Writes the pages that look across the whole catalogue: the start page, the units page and, when
 * an older catalogue is compared, the changes page. Each is collected from the model as one HTML
 * string and written as one file at the site's root. The units and changes pages pass their change
 * lines to SummarySection, which shows the first of them in place and puts long lists on extra
 * pages. `site.changes` is read only after `site.comparing()` has been checked, a rule that new
 * code here has to keep.
 */
#include "tools/pevo-catalog/site/OverviewPages.h"

#include <algorithm>
#include <map>
#include <string>

#include "tools/pevo-catalog/common/Counted.h"
#include "tools/pevo-catalog/site/CategoryTree.h"
#include "tools/pevo-catalog/site/ListPages.h"
#include "tools/pevo-catalog/site/PageParts.h"
#include "tools/pevo-catalog/site/SiteEscaping.h"
#include "tools/pevo-catalog/site/SiteTable.h"

namespace pevo::catalog::site {
namespace {

// The pages here lie at the root of the site, so `nested` is false and their links are written
// without the RootPrefix that the category pages need.
PageFrame RootFrame(const SiteContext& site, std::string title) {
  return PageFrame{.title = std::move(title), .nested = false, .hasChanges = site.comparing()};
}

// The number of distinct properties that the categories of a discipline use.
std::size_t PropertiesUsed(const SiteModel& model, std::size_t disciplineIndex) {
  std::size_t count = 0;
  for (const SiteProperty& property : model.properties) {
    for (const PropertyUse& use : property.uses) {
      if (model.categories[use.category].disciplineIndex == disciplineIndex) {
        ++count;
        // Stops at the first use that falls in the discipline, so a property used by three of its
        // categories counts once. A property used in two disciplines counts in both, so the
        // figures of all disciplines may add up to more than there are properties.
        break;
      }
    }
  }
  return count;
}

// One line of the summary: a link to the item's page, its mark, its details.
std::string SummaryLine(std::string linkHtml, const ItemChange& change) {
  // `linkHtml` goes in as it is and has to be HTML already; the details are plain text and are
  // escaped here.
  std::string line = "<li>" + linkHtml + ChangeMarkHtml(&change);
  if (!change.details.empty()) {
    line += "<ul class=\"details\">";
    for (const std::string& detail : change.details) line += "<li>" + HtmlText(detail) + "</li>";
    line += "</ul>";
  }
  return line + "</li>";
}

// A section of the summary: its first kListPageSize lines, and when there
// are more, all of them on list pages of their own named `stem`.
std::string SummarySection(const SiteContext& site, const std::string& heading, std::vector<std::string> lines,
                           const std::string& stem) {
  if (lines.empty()) return "";
  std::string html = "<section><h2>" + HtmlText(heading) + " <span class=\"count\">" + std::to_string(lines.size()) +
                     "</span></h2><ul class=\"summary\">";
  for (std::size_t i = 0; i < lines.size() && i < kListPageSize; ++i) html += lines[i];
  html += "</ul>\n";
  if (lines.size() > kListPageSize) {
    // Taken before `lines` is moved into the list, after which its size can no longer be relied
    // on; the loop above has to run before the move for the same reason.
    const std::size_t count = lines.size();
    const LongList list{"", stem, heading, "<ul class=\"summary\">", "</ul>\n", std::move(lines)};
    // Writing starts at page 1, not 2, as the list has files of its own, which repeat the lines
    // shown above: 1200 lines give 500 here and pages of 500, 500 and 200.
    WriteListPages(site, list, {1, std::string(kChangesPage), "Back to the summary"});
    html +=
        "<p class=\"more\">All " + std::to_string(count) + ": " + PagerHtml({stem, 0, ListPageCount(count)}) + "</p>\n";
  }
  return html + "</section>\n";
}

// How many properties the units page lists beside a unit.
constexpr std::size_t kPropertiesPerUnit = 100;

}  // namespace

void WriteStartPage(const SiteContext& site, const std::string& catalogName) {
  const SiteModel& model = site.model;
  const PageFrame frame = RootFrame(site, "Catalogue " + catalogName);
  std::string main = "<h1>Catalogue <span class=\"catalog-name\">" + HtmlText(catalogName) + "</span></h1>\n";
  const auto categories = std::count_if(model.categories.begin(), model.categories.end(),
                                        [](const SiteCategory& category) { return !category.repeated; });
  main += "<p class=\"lead\">" + Counted(model.catalog->disciplines.size(), "discipline", "disciplines") + ", " +
          Counted(static_cast<std::size_t>(categories), "category", "categories") + ", " +
          Counted(model.properties.size(), "property", "properties") + ", " +
          Counted(model.catalog->units.size(), "unit", "units") + ".";
  // WriteChangesPage writes its page under the same condition, so the link and its target come and
  // go together.
  if (site.comparing()) {
    main += " Compared with " + HtmlText(site.changes->olderName) + ": " +
            Link(std::string(kChangesPage), "what changed") + ".";
  }
  main +=
      "</p>\n<label class=\"start-search\" for=\"search\">Search names, codes, standard codes, mapped names, "
      "descriptions and value texts in the box above; press <kbd>/</kbd> to go there.</label>\n";
  using Kind = TableCell::Kind;
  const SiteTable table("disciplines",
                        {"Code", "Name", "Standard code", "Top categories", "Categories", "Properties used"}, true);
  main += "<section><h2>Disciplines</h2>" + table.OpenHtml();
  for (std::size_t index = 0; index < model.disciplines.size(); ++index) {
    const SiteDiscipline& discipline = model.disciplines[index];
    const authoring::DisciplineDef& definition = *discipline.discipline;
    main += table.RowHtml(
        {{Link(PageLink(kDisciplineDirectory, discipline.stem), "<code>" + HtmlText(definition.code) + "</code>") +
              ChangeMarkHtml(site.DisciplineChange(discipline)),
          Kind::kRowHeader},
         {HtmlText(definition.name)},
         {CodeHtml(definition.mapping.standardCode)},
         {std::to_string(discipline.topCategories.size()), Kind::kNumber},
         {std::to_string(discipline.categoryCount), Kind::kNumber},
         {std::to_string(PropertiesUsed(model, index)), Kind::kNumber}});
  }
  main += table.CloseHtml() + "</section>\n";
  main += "<section><h2>Browse</h2>\n" + DisciplineTreeHtml(site, frame) + "</section>\n";
  site.files.Write(std::string(kStartPage), Page(frame, main));
}

void WriteUnitsPage(const SiteContext& site) {
  const SiteModel& model = site.model;
  const PageFrame frame = RootFrame(site, "Units");
  // Groups the properties by the text of their unit as `model.units.Shown` gives it, not by unit
  // number. The rows below look up `unit.text`, so the two texts must match exactly; two units
  // with the same text would list the same properties.
  std::map<std::string, std::vector<const SiteProperty*>> byUnit;
  for (const SiteProperty& property : model.properties) {
    const std::string unit = model.units.Shown(*property.property);
    if (!unit.empty()) byUnit[unit].push_back(&property);
  }
  std::string main =
      "<h1>Units <span class=\"count\">" + std::to_string(model.catalog->units.size()) + "</span></h1>\n";
  const SiteTable table("units", {"Number", "Text", "Properties measured in it"}, false);
  main += table.OpenHtml();
  for (const authoring::UnitDef& unit : model.catalog->units) {
    std::string measuredHtml;
    // A unit that no property is measured in keeps its row, with an empty last cell.
    const auto found = byUnit.find(unit.text);
    if (found != byUnit.end()) {
      const auto& measured = found->second;
      for (std::size_t i = 0; i < measured.size() && i < kPropertiesPerUnit; ++i)
        measuredHtml += (i == 0 ? "" : ", ") + PropertyLinkHtml(*measured[i], frame);
      // 130 properties give 100 links and "30 more in the list of properties"; exactly 100 give no
      // extra link.
      if (measured.size() > kPropertiesPerUnit) {
        measuredHtml += ", " + Link(std::string(kPropertiesPage), std::to_string(measured.size() - kPropertiesPerUnit) +
                                                                      " more in the list of properties");
      }
    }
    const std::string number = std::to_string(unit.number);
    main +=
        table.RowHtml({{number, TableCell::Kind::kNumber}, {HtmlText(unit.text)}, {measuredHtml}}, "unit-" + number);
  }
  main += table.CloseHtml();
  if (site.comparing()) {
    std::vector<std::string> lines;
    for (const std::string& change : site.changes->unitChanges) lines.push_back("<li>" + HtmlText(change) + "</li>");
    // The stem differs from the "changes-units" of the changes page: both pages list the same unit
    // changes, and list pages under one stem would overwrite each other.
    main += SummarySection(site, "Changed since the older catalogue", std::move(lines), "units-changes");
  }
  site.files.Write(std::string(kUnitsPage), Page(frame, main));
}

void WriteChangesPage(const SiteContext& site) {
  // Without a comparison no file is written; the dereference of `site.changes` below depends on
  // this return.
  if (!site.comparing()) return;
  const SiteModel& model = site.model;
  const SiteChanges& changes = *site.changes;
  const PageFrame frame = RootFrame(site, "Changes since " + changes.olderName);
  std::vector<std::string> disciplines, categories, properties, removed, units;
  for (const SiteDiscipline& discipline : model.disciplines) {
    if (const ItemChange* change = site.DisciplineChange(discipline)) {
      disciplines.push_back(SummaryLine(Link(PageLink(kDisciplineDirectory, discipline.stem),
                                             "<code>" + HtmlText(discipline.discipline->code) + "</code>"),
                                        *change));
    }
  }
  for (std::size_t index = 0; index < model.categories.size(); ++index) {
    if (model.categories[index].repeated) continue;  // listed once, at its first placement
    if (const ItemChange* change = site.CategoryChange(model.categories[index]))
      categories.push_back(SummaryLine(CategoryLineHtml(model, index, frame), *change));
  }
  for (const SiteProperty& property : model.properties) {
    if (const ItemChange* change = site.PropertyChange(property))
      properties.push_back(SummaryLine(PropertyLinkHtml(property, frame), *change));
  }
  // Removed items come from the list of changes, not from the model, so there is no page stem to
  // link to, and name and title are shown as text.
  for (const RemovedItem& item : changes.removed) {
    removed.push_back("<li><span class=\"mark mark-removed\">removed</span> " + HtmlText(item.kind) + " <code>" +
                      HtmlText(item.name) + "</code>" +
                      (item.title.empty() ? "" : " <span class=\"name\">" + HtmlText(item.title) + "</span>") +
                      "</li>");
  }
  for (const std::string& change : changes.unitChanges) units.push_back("<li>" + HtmlText(change) + "</li>");
  std::string main = "<h1>Changes since <span class=\"catalog-name\">" + HtmlText(changes.olderName) + "</span></h1>\n";
  // Added up before the vectors are moved into the sections below, as a moved-from vector need not
  // keep its size.
  const std::size_t total = disciplines.size() + categories.size() + properties.size() + removed.size() + units.size();
  main += total == 0 ? "<p class=\"lead\">Nothing changed.</p>\n"
                     : "<p class=\"lead\">" + Counted(total, "change", "changes") + ".</p>\n";
  // SummarySection returns "" for an empty group, so only groups with changes appear. The stems
  // have to differ, because each names the list files of its group.
  main += SummarySection(site, "Disciplines", std::move(disciplines), "changes-disciplines") +
          SummarySection(site, "Categories", std::move(categories), "changes-categories") +
          SummarySection(site, "Properties", std::move(properties), "changes-properties") +
          SummarySection(site, "Removed", std::move(removed), "changes-removed") +
          SummarySection(site, "Units", std::move(units), "changes-units");
  site.files.Write(std::string(kChangesPage), Page(frame, main));
}

}  // namespace pevo::catalog::site
