/*
 * Writes one page for each property and one table that lists them all. Both gather table rows into
 * a LongList, put its first slice into their own page and hand the same list to WriteListPages.
 * Optional facts reach the tables as empty strings, which FactsHtml drops and a table row shows as
 * an empty cell. A page's frame is made first, because the links in its body are built relative to
 * it.
 */
#include "tools/pevo-catalog/site/PropertyPages.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/pevo-catalog/authoring/PersonNames.h"
#include "tools/pevo-catalog/authoring/StorageTypes.h"
#include "tools/pevo-catalog/common/Counted.h"
#include "tools/pevo-catalog/site/ListPages.h"
#include "tools/pevo-catalog/site/PageParts.h"
#include "tools/pevo-catalog/site/SiteEscaping.h"
#include "tools/pevo-catalog/site/SiteTable.h"

namespace pevo::catalog::site {
namespace {

std::string ValueTableHtml(const SiteContext& site, const SiteProperty& property) {
  const authoring::PropertyDef& definition = *property.property;
  if (definition.values.empty()) return "";
  const SiteTable table("values", {"Number", "Text", "Standard code"}, false);
  std::string html = "<section id=\"values\"><h2>Values</h2>" + table.OpenHtml();
  for (const authoring::ValueDef& value : definition.values) {
    // The number serves as the first cell and, behind "value-", as the row's id: value 25 gets
    // "value-25". The links of the search items end in the same form, so the two must change
    // together.
    const std::string number = std::to_string(value.number);
    html += table.RowHtml({{number, TableCell::Kind::kNumber},
                           {HtmlText(value.text) + ChangeMarkHtml(site.ValueChange(property, value.number))},
                           {CodeHtml(value.mapping.standardCode)}},
                          "value-" + number);
  }
  return html + table.CloseHtml() + "</section>\n";
}

// What a category's use offers of the property's values: "all", or the
// texts of the values it narrows the list to, as `names` reads them.
std::string OfferedHtml(const authoring::PropertyDef& property, const authoring::ValueNames& names,
                        const authoring::PropertyUseDef& use) {
  // A property without values has nothing to narrow, so its cell stays empty instead of saying
  // "all".
  if (property.values.empty()) return "";
  const auto offered = OfferedValues(property, use);
  // Only the counts are compared, which is enough as long as OfferedValues gives each value at
  // most once. With 5 values, 5 offered gives "all" and 3 offered gives the list of those three.
  if (offered.size() == property.values.size()) return "all";
  std::vector<std::int16_t> numbers;
  for (const authoring::ValueDef* value : offered) numbers.push_back(value->number);
  return HtmlText(names.ListText(numbers));
}

// True when a property of the site has a key (a built directory keeps none).
bool AnyKey(const SiteModel& model) {
  // An empty property list gives false, so the key column is then left out as well.
  return std::any_of(model.properties.begin(), model.properties.end(),
                     [](const SiteProperty& property) { return property.property->key.has_value(); });
}

// Assembles the body from top to bottom: breadcrumb, heading with its mark, description, facts,
// changes, values and uses. The file is written only once the whole body is ready.
void WritePropertyPage(const SiteContext& site, const SiteProperty& property) {
  const authoring::PropertyDef& definition = *property.property;
  const std::string& title = property.title;
  const PageFrame frame = NestedFrame(title, site.comparing());
  const ItemChange* change = site.PropertyChange(property);
  std::string main = "<nav class=\"breadcrumb\" aria-label=\"Breadcrumb\"><ol><li>" +
                     Link(RootPrefix(frame) + std::string(kStartPage), "Catalogue") + "</li><li>" +
                     Link(RootPrefix(frame) + std::string(kPropertiesPage), "Properties") +
                     "</li><li aria-current=\"page\">" + HtmlText(property.name) + "</li></ol></nav>\n";
  main += "<h1>" + HtmlText(title) + ChangeMarkHtml(change) + "</h1>\n";
  if (definition.description) main += "<p class=\"description\">" + HtmlText(*definition.description) + "</p>\n";
  // ReadableStorageType is called only when a type is there; otherwise the empty string makes
  // FactsHtml leave out the row.
  const std::string storageType =
      definition.storageType ? HtmlText(ReadableStorageType(*definition.storageType)) : std::string();
  // Every second member is escaped here, by HtmlText, CodeHtml or OptionalText, because FactsHtml
  // inserts it as it stands.
  main += FactsHtml({{"Key", CodeHtml(definition.key)},
                     {"Group", OptionalText(definition.group)},
                     {"Parameter type", OptionalText(definition.parameterType)},
                     {"Storage type", storageType},
                     {"Unit", HtmlText(site.model.units.Shown(definition))},
                     {"Standard code", CodeHtml(definition.mapping.standardCode)},
                     {"Mapped name", CodeHtml(definition.mapping.mappedName)},
                     {"Id", CodeHtml(definition.id)}});
  main += ChangeDetailsHtml(change);
  main += ValueTableHtml(site, property);
  const SiteTable usesTable("uses", {"Category", "Flags", "Values offered"}, true);
  // The list starts without items; the table's opening and closing HTML go with it so that each
  // slice can be a complete table.
  LongList uses{kPropertyDirectory,   property.stem,         "Categories that use " + title,
                usesTable.OpenHtml(), usesTable.CloseHtml(), {}};
  const authoring::ValueNames valueNames(definition);  // once for every use of the property
  for (const PropertyUse& use : property.uses) {
    // The cells follow the order of the columns given to usesTable. The category link needs this
    // page's frame, since the page lies in a directory.
    uses.items.push_back(usesTable.RowHtml({{CategoryLineHtml(site.model, use.category, frame)},
                                            {UseFlagsHtml(*use.use)},
                                            {OfferedHtml(definition, valueNames, *use.use)}}));
  }
  // The heading counts all uses, while only slice 1 follows it. The rows must all be in the list
  // by now, since both this slice and the list pages are made from it.
  main += "<section id=\"uses\"><h2>Used by " + Counted(property.uses.size(), "category", "categories") + "</h2>\n" +
          ListSliceHtml(uses, 1) + "</section>\n";
  WriteListPages(site, uses, OwnedList(uses));
  site.files.Write(PageLink(kPropertyDirectory, property.stem), Page(frame, main));
}

}  // namespace

void WritePropertyPages(const SiteContext& site) {
  for (const SiteProperty& property : site.model.properties) WritePropertyPage(site, property);
}

void WritePropertyList(const SiteContext& site) {
  const PageFrame frame{.title = "Properties", .nested = false, .hasChanges = site.comparing()};
  // Cuts the last five characters, so "x.html" would give "x". The page name must keep an
  // extension of that length for the stem to come out right.
  const std::string stem(kPropertiesPage.substr(0, kPropertiesPage.size() - 5));
  // The key column only where keys are there to show.
  const bool keys = AnyKey(site.model);
  std::vector<std::string_view> columns{"Name", "Key", "Group", "Parameter type", "Unit", "Categories"};
  // Position 1 is "Key", so six columns become five. The cells of each row are cut at the same
  // position below; a column added before "Key" would have to change both.
  if (!keys) columns.erase(columns.begin() + 1);
  const SiteTable table("property-list", std::move(columns), true);
  LongList list{"", stem, "Properties", table.OpenHtml(), table.CloseHtml(), {}};
  for (const SiteProperty& property : site.model.properties) {
    const authoring::PropertyDef& definition = *property.property;
    // Cells are built for all six columns, in the order of the column list, before the key cell is
    // taken out again.
    std::vector<TableCell> cells{{PropertyLinkHtml(property, frame) + ChangeMarkHtml(site.PropertyChange(property))},
                                 {CodeHtml(definition.key)},
                                 {OptionalText(definition.group)},
                                 {OptionalText(definition.parameterType)},
                                 {HtmlText(site.model.units.Shown(definition))},
                                 {std::to_string(property.uses.size()), TableCell::Kind::kNumber}};
    if (!keys) cells.erase(cells.begin() + 1);
    list.items.push_back(table.RowHtml(cells));
  }
  // Each property adds exactly one row, so the number of rows is the number of properties, however
  // many of them the first slice shows.
  const std::string main = "<h1>Properties <span class=\"count\">" + std::to_string(list.items.size()) +
                           "</span></h1>\n" + ListSliceHtml(list, 1);
  WriteListPages(site, list, OwnedList(list));
  site.files.Write(std::string(kPropertiesPage), Page(frame, main));
}

}  // namespace pevo::catalog::site
