// The site written from the sample, from a catalogue of hostile names and
// from one too large for single pages.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "tests/support/ScratchDirectory.h"
#include "tools/pevo-catalog/diff/CatalogDiff.h"
#include "tools/pevo-catalog/model/CatalogInput.h"
#include "tools/pevo-catalog/site/ListPages.h"
#include "tools/pevo-catalog/site/PageParts.h"
#include "tools/pevo-catalog/site/SearchFiles.h"
#include "tools/pevo-catalog/site/SiteWriter.h"

namespace pevo::catalog::site {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that comparisons see the bytes as written, with no line-end translation.
// A file that cannot be opened reads as an empty string: a search that expects a hit then fails,
// but a search that expects no hit passes.
std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Hands the loader an empty stream as its second argument, so no test depends on input from
// outside the named source, and keeps just the catalogue from the result.
authoring::CatalogDef Load(const std::string& source) {
  std::istringstream none;
  return LoadCatalogModel(source, none).catalog;
}

// Every file under `directory`, each one's text.
std::vector<std::pair<fs::path, std::string>> SiteFilesOf(const fs::path& directory) {
  std::vector<std::pair<fs::path, std::string>> files;
  // The iterator walks subdirectories in an unspecified order and throws if the directory does not
  // exist. Callers therefore match files by path, not by position in the list.
  for (const auto& entry : fs::recursive_directory_iterator(directory))
    if (entry.is_regular_file()) files.emplace_back(entry.path(), Read(entry.path()));
  return files;
}

// Counts the written files by the name of the directory that holds them and compares the totals
// with counts taken from the catalogue itself. Equality fails for a missing page, for two items
// that share one file and for an extra file in the directory.
TEST(SiteWriter, TheSampleHasAPageForEveryItem) {
  const authoring::CatalogDef catalog = Load(PEVO_SAMPLE_CATALOG);
  test::ScratchDirectory out;
  WriteSite(catalog, "sample", out.path(), nullptr);
  std::size_t categories = 0, disciplines = 0, properties = 0;
  for (const auto& [path, text] : SiteFilesOf(out.path())) {
    const std::string directory = path.parent_path().filename().string();
    // The comparison adds 0 or 1. Just the immediate parent directory counts, so pages in the
    // root, such as index.html, add to none of the three totals.
    categories += directory == "categories";
    disciplines += directory == "disciplines";
    properties += directory == "properties";
    if (path.extension() == ".html") {
      EXPECT_EQ(text.find("http://"), std::string::npos) << path;  // nothing from the network
      EXPECT_EQ(text.find("https://"), std::string::npos) << path;
    }
  }
  // Categories nest to any depth, so the walk keeps its own stack of those still to visit. A top
  // category with two children and no deeper ones adds 3.
  std::size_t expected = 0;
  for (const auto& discipline : catalog.disciplines) {
    std::vector<const authoring::CategoryDef*> pending;
    for (const auto& top : discipline.categories) pending.push_back(&top);
    while (!pending.empty()) {
      const auto* next = pending.back();
      pending.pop_back();
      ++expected;
      for (const auto& child : next->categories) pending.push_back(&child);
    }
  }
  EXPECT_EQ(categories, expected);
  EXPECT_EQ(disciplines, catalog.disciplines.size());
  EXPECT_EQ(properties, catalog.properties.size());
  const std::string start = Read(out / "index.html");
  // The names are searched for as plain text, so this holds while the sample's discipline names
  // contain no character that HTML escaping rewrites, such as an ampersand.
  for (const auto& discipline : catalog.disciplines) EXPECT_NE(start.find(discipline.name), std::string::npos);
}

// A progress bar is told the share of the work done as each kind of page is
// begun: from 0 to 1, never back.
TEST(SiteWriter, ProgressGoesFromNothingToAllInOrder) {
  const test::ScratchDirectory out;
  std::vector<std::pair<double, std::string>> told;
  // The step arrives as a view, and the list keeps a string built from it, so the text stays valid
  // after the callback returns.
  WriteSite(Load(PEVO_SAMPLE_CATALOG), "sample", out.path(), nullptr,
            [&](double done, std::string_view step) { told.emplace_back(done, step); });
  // Stops the test here if too little was told, since front and back on an empty list are
  // undefined. Three reports are the start, the end and at least one between.
  ASSERT_GE(told.size(), 3u);
  EXPECT_EQ(told.front().first, 0.0);
  EXPECT_EQ(told.back().first, 1.0);
  // Neighbours may be equal, because a kind of page with little work need not advance the share. A
  // smaller value after a larger one fails and names the step that caused it.
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_LE(told[i - 1].first, told[i].first) << told[i].second;
  EXPECT_TRUE(std::ranges::any_of(told, [](const auto& step) { return step.second == "writing category pages"; }));
}

// The two runs go to different directories, so a page that contained its output path, a time or
// anything in hash order that varied would fail here.
TEST(SiteWriter, WritingTheSameCatalogueAgainGivesTheSameBytes) {
  const authoring::CatalogDef catalog = Load(PEVO_SAMPLE_CATALOG);
  test::ScratchDirectory first, second;
  WriteSite(catalog, "sample", first.path(), nullptr);
  WriteSite(catalog, "sample", second.path(), nullptr);
  const auto firstFiles = SiteFilesOf(first.path());
  const auto secondFiles = SiteFilesOf(second.path());
  ASSERT_EQ(firstFiles.size(), secondFiles.size());
  // Rebases each path from the first directory onto the second. With equal file counts, a file
  // that exists under another name in the second run reads as empty and so differs from any text
  // that is not empty.
  for (const auto& [path, text] : firstFiles)
    EXPECT_EQ(Read(second.path() / path.lexically_relative(first.path())), text) << path;
}

TEST(SiteWriter, CountsTakeTheirNounInTheRightNumber) {
  // `count` disciplines, each with one category that uses the one property,
  // measured in the one unit; compared with a catalogue where every
  // category had another name.
  const auto catalogOf = [](std::size_t count, const std::string& categoryName) {
    authoring::CatalogDef catalog;
    // This reference stays valid because no second property is added. The references taken inside
    // the loop below are used within their own pass, since the next emplace_back may move the
    // elements.
    authoring::PropertyDef& property = catalog.properties.emplace_back();
    property.key = "p";
    property.id = "p-id";
    for (std::size_t i = 0; i < count; ++i) {
      authoring::UnitDef& unit = catalog.units.emplace_back();
      unit.number = static_cast<std::int16_t>(i + 1);
      unit.text = "u" + std::to_string(i);
      authoring::DisciplineDef& discipline = catalog.disciplines.emplace_back();
      discipline.code = "D" + std::to_string(i);
      discipline.id = discipline.code + "-id";
      authoring::CategoryDef& category = discipline.categories.emplace_back();
      category.code = "C";
      category.id = discipline.code + "-C-id";
      category.name = categoryName;
      category.properties.emplace_back().property = "p";
    }
    return catalog;
  };
  // The expected wording for one count. The strings are fragments that the test surrounds with the
  // page's markup before it searches.
  struct Case {
    std::size_t count;
    std::string lead, uses, changes;
  };
  // In the second case the property count stays at 1 while the others become 2, so the lead must
  // choose singular or plural for each count separately: 2 categories, 1 property, 2 units.
  for (const Case& c :
       {Case{1, "1 discipline, 1 category, 1 property, 1 unit.", "Used by 1 category", "1 change."},
        Case{2, "2 disciplines, 2 categories, 1 property, 2 units.", "Used by 2 categories", "2 changes."}}) {
    SCOPED_TRACE(c.count);
    const authoring::CatalogDef older = catalogOf(c.count, "Old");
    const authoring::CatalogDef newer = catalogOf(c.count, "New");
    // Ids and codes agree in both catalogues and just the category names differ, so the comparison
    // yields one change per category: 1 in the first case, 2 in the second.
    const SiteChanges changes = MarksOf(CompareCatalogs(older, newer), "older");
    test::ScratchDirectory out;
    WriteSite(newer, "newer", out.path(), &changes);
    EXPECT_NE(Read(out / "index.html").find("<p class=\"lead\">" + c.lead), std::string::npos);
    std::string propertyPage;
    // The catalogue has a single property, so keeping the last text read is enough. With no page
    // written the string stays empty and the next check fails.
    for (const auto& [path, text] : SiteFilesOf(out / "properties")) propertyPage = text;
    EXPECT_NE(propertyPage.find(c.uses + "</h2>"), std::string::npos);
    EXPECT_NE(Read(out / "changes.html").find("<p class=\"lead\">" + c.changes + "</p>"), std::string::npos);
  }
}

TEST(SiteWriter, HostileNamesAreTextAndTheirFilesStayInside) {
  test::ScratchDirectory out;
  // The site goes one level below the scratch directory, and the scan starts at the scratch
  // directory. A file name that climbed out by one level would then still be found and refused.
  const fs::path site = out / "site";
  WriteSite(Load(PEVO_SITE_HOSTILE_SOURCE), "<script>alert(0)</script>", site, nullptr);
  const auto files = SiteFilesOf(out.path());
  // Guards the loop below, which would pass without checking anything if no files had been
  // written.
  ASSERT_GT(files.size(), 10u);
  for (const auto& [path, text] : files) {
    SCOPED_TRACE(path.string());
    // A file beside the site directory gets a relative path that begins with two dots, which the
    // next check catches. A path such as categories/a.html has two parts, the most that is
    // allowed.
    const fs::path relative = path.lexically_relative(site);
    EXPECT_FALSE(relative.empty() || *relative.begin() == "..");
    EXPECT_LE(std::distance(relative.begin(), relative.end()), 2);  // the root or one directory down
    // These searches run over the search scripts as well as the pages, so a name must not appear
    // as raw markup in either kind of file.
    EXPECT_EQ(text.find("<script>alert"), std::string::npos);
    EXPECT_EQ(text.find("<img src=x"), std::string::npos);
    EXPECT_EQ(text.find("<svg"), std::string::npos);
    EXPECT_EQ(text.find("onmouseover=\""), std::string::npos);
    // A script element only ever loads the site's own script.
    for (std::size_t at = text.find("<script"); at != std::string::npos; at = text.find("<script", at + 1)) {
      // The text is cut before the closing bracket, which is why the expected strings below lack
      // it. The two forms are the script's path from the root and from one directory down.
      const std::string element = text.substr(at, text.find('>', at) - at);
      EXPECT_TRUE(element == "<script src=\"assets/site.js\" defer" ||
                  element == "<script src=\"../assets/site.js\" defer")
          << element;
    }
  }
  // The checks above would also pass if hostile names were left out. This one shows that such a
  // name does reach the start page, in escaped form.
  EXPECT_NE(Read(site / "index.html").find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
}

TEST(SiteWriter, VeryLongWordsThatShareTheirBeginningDoNotDivideTheIndexWithoutEnd) {
  // Each name alone outweighs a shard: dividing by one more character each
  // time would go as deep as the names are long.
  authoring::CatalogDef catalog;
  authoring::DisciplineDef& discipline = catalog.disciplines.emplace_back();
  discipline.code = "D";
  discipline.id = "D-id";
  for (const std::string last : {"1", "2"}) {
    authoring::CategoryDef& category = discipline.categories.emplace_back();
    category.id = "c" + last;
    category.code = "C" + last;
    // Gives 300000 equal letters and then 1 or 2, so the two names first differ at their very last
    // character and no shorter prefix can separate them.
    category.name = std::string(300000, 'a') + last;
  }
  test::ScratchDirectory out;
  WriteSite(catalog, "long", out.path(), nullptr);
  // The quotes on both sides make the match exact: the manifest holds a key of kMaxKeyLength
  // letters, the depth at which dividing stops although the words still share that prefix.
  EXPECT_NE(Read(out / "search" / "manifest.js").find("\"" + std::string(kMaxKeyLength, 'a') + "\""),
            std::string::npos);
}

TEST(SiteWriter, LongListsArePagedAndChangesMarked) {
  // One category with more sub-categories than a page lists, and a property
  // that all of them use.
  const auto category = [](const std::string& code) {
    authoring::CategoryDef made;
    made.id = code + "-id";
    made.code = code;
    made.properties.emplace_back().property = "p";
    return made;
  };
  authoring::CatalogDef older;
  older.properties.emplace_back().key = "p";
  older.properties.back().id = "p-id";
  authoring::DisciplineDef& discipline = older.disciplines.emplace_back();
  discipline.code = "D";
  discipline.id = "D-id";
  authoring::CategoryDef& parent = discipline.categories.emplace_back(category("PARENT"));
  // Ten more than two full pages makes three pages. The property is used by these children and by
  // their parent, one more use than there are children, which still fits on three pages.
  for (std::size_t i = 0; i < 2 * kListPageSize + 10; ++i)
    parent.categories.push_back(category("C" + std::to_string(i)));
  authoring::CatalogDef newer = older;
  // Renames the children in the copy and leaves the parent alone, so the comparison reports the
  // children and has nothing to say about D/PARENT itself.
  for (auto& child : newer.disciplines[0].categories[0].categories) child.name = "Renamed";

  test::ScratchDirectory out;
  const SiteChanges changes = MarksOf(CompareCatalogs(older, newer), "older");
  const SiteReport report = WriteSite(newer, "newer", out.path(), &changes);
  EXPECT_LT(report.largestBytes, 1024u * 1024u);
  // Counts the files for later pages by their name. Three lists of three pages each give 3 times
  // 2, since a first page has no page number in its name.
  std::size_t listPages = 0;
  for (const auto& [path, text] : SiteFilesOf(out.path())) {
    const std::string name = path.filename().string();
    if (name.find("-page") != std::string::npos) ++listPages;
  }
  // Pages 2 and 3 of the sub-categories, of the property's uses and of the
  // changed categories, whose first page is a file of its own.
  EXPECT_EQ(listPages, 6u);
  const std::string summary = Read(out / "changes.html");
  // The closing tag after each path makes the match exact. Without it D/PARENT/C7 would also be
  // found in D/PARENT/C70, and the search for D/PARENT below would hit its children.
  EXPECT_NE(summary.find("D/PARENT/C7</code>"), std::string::npos);
  EXPECT_NE(summary.find("mark-changed"), std::string::npos);
  EXPECT_EQ(summary.find("D/PARENT</code>"), std::string::npos);  // unchanged
  EXPECT_EQ(summary.find("D/PARENT/C1009</code>"), std::string::npos);
  // The last child has the index 2 * kListPageSize + 9, which is 1009 for a page size of 500.
  // Changing that size means changing the paths named in these checks.
  EXPECT_NE(Read(out / "changes-categories-page3.html").find("D/PARENT/C1009</code>"), std::string::npos);
}

}  // namespace
}  // namespace pevo::catalog::site

namespace pevo::catalog::site {
namespace {

TEST(SiteChanges, EachChangeMarksItsItemAndItsPart) {
  const auto change = [](ChangeKind kind, ChangeSubject what, std::string path, std::string member = "",
                         std::string field = "", std::optional<std::string> oldText = std::nullopt,
                         std::optional<std::string> newText = std::nullopt) {
    // As the diff names them: a property and its values by its id, a use by
    // the id of the property it names.
    Change made;
    made.kind = kind;
    made.what = what;
    made.path = made.name = path;
    made.member = made.memberName = member;
    if (what == ChangeSubject::kProperty || what == ChangeSubject::kValue) made.id = path;
    if (what == ChangeSubject::kPropertyUse) made.memberId = member;
    made.field = std::move(field);
    made.oldText = made.oldName = oldText;
    made.newText = made.newName = newText;
    return made;
  };
  CatalogDiff diff;
  // The list mixes changes to whole items with changes to their parts, so that the marks can be
  // checked both on the part and on the item that owns it.
  diff.changes = {
      change(ChangeKind::kAdded, ChangeSubject::kCategory, "D/NEW", "", "", std::nullopt, "New"),
      change(ChangeKind::kAdded, ChangeSubject::kPropertyUse, "D/NEW", "p"),
      change(ChangeKind::kChanged, ChangeSubject::kCategory, "D/OLD", "", "name", "Was", "Is"),
      change(ChangeKind::kChanged, ChangeSubject::kPropertyUse, "D/OLD", "p", "editable", "false", "true"),
      change(ChangeKind::kMoved, ChangeSubject::kCategory, "D/MOVED", "", "parent", "D/OLD", "D"),
      change(ChangeKind::kRecoded, ChangeSubject::kProperty, "q", "", "key", "was-q", "q"),
      change(ChangeKind::kRemoved, ChangeSubject::kValue, "p", "3", "", "Three"),
      change(ChangeKind::kRemoved, ChangeSubject::kCategory, "D/GONE", "", "", "Gone"),
      change(ChangeKind::kAdded, ChangeSubject::kUnit, "kPa", "", "", std::nullopt, "kPa"),
  };
  const SiteChanges marks = MarksOf(diff, "older");
  // The three are D/NEW, D/OLD and D/MOVED. The use changes fold into the category that owns them,
  // and D/GONE is listed under removed instead. Stopping here keeps a wrong count from being
  // blamed on the lookups below.
  ASSERT_EQ(marks.categories.size(), 3u);
  EXPECT_EQ(marks.categories.at("D/NEW").kind, MarkKind::kNew);
  EXPECT_TRUE(marks.categories.at("D/NEW").details.empty());  // a new item's parts add no lines
  const ItemChange& changed = marks.categories.at("D/OLD");
  EXPECT_EQ(changed.kind, MarkKind::kChanged);
  // In diff's words (ChangeLine), without the item the entry names already.
  EXPECT_EQ(changed.details, (std::vector<std::string>{"changed name: \"Was\" → \"Is\"",
                                                       "changed property use p editable: \"false\" → \"true\""}));
  EXPECT_EQ(marks.categories.at("D/MOVED").details, (std::vector<std::string>{"moved parent: \"D/OLD\" → \"D\""}));
  EXPECT_EQ(marks.properties.at("q").details, (std::vector<std::string>{"recoded key: \"was-q\" → \"q\""}));
  EXPECT_EQ(marks.uses.at(MemberKey("D/NEW", "p")).kind, MarkKind::kNew);
  EXPECT_EQ(marks.uses.at(MemberKey("D/OLD", "p")).kind, MarkKind::kChanged);
  // Removing value 3 adds a line to property p, although no change names p itself as its subject.
  // The value also gets a mark under the pair of property and value.
  EXPECT_EQ(marks.properties.at("p").details, (std::vector<std::string>{"removed value 3: \"Three\""}));
  EXPECT_EQ(marks.values.at(MemberKey("p", "3")).kind, MarkKind::kChanged);
  // The removed value is not listed here; just the removed category is, with its old text as the
  // title.
  ASSERT_EQ(marks.removed.size(), 1u);
  EXPECT_EQ(marks.removed[0].name, "D/GONE");
  EXPECT_EQ(marks.removed[0].title, "Gone");
  // Unit changes are kept as whole lines that name the unit, unlike the details above, which leave
  // out the item they stand under.
  EXPECT_EQ(marks.unitChanges, (std::vector<std::string>{"added unit kPa: \"kPa\""}));
}

}  // namespace
}  // namespace pevo::catalog::site
