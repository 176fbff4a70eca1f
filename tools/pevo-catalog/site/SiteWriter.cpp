/*
 * Turns a catalogue into a site by building one model of it and handing that, the optional changes
 * and one file writer to each page writer in turn. The file writer also keeps the counts and sizes
 * that make up the returned report. Progress is told between the steps as a share of an estimated
 * amount of work.
 */
#include "tools/pevo-catalog/site/SiteWriter.h"

#include "tools/pevo-catalog/site/CategoryPages.h"
#include "tools/pevo-catalog/site/OverviewPages.h"
#include "tools/pevo-catalog/site/PropertyPages.h"
#include "tools/pevo-catalog/site/SearchFiles.h"
#include "tools/pevo-catalog/site/SiteAssets.h"
#include "tools/pevo-catalog/site/SiteFiles.h"
#include "tools/pevo-catalog/site/SiteModel.h"
#include "tools/pevo-catalog/site/SitePage.h"

namespace pevo::catalog::site {

SiteReport WriteSite(const authoring::CatalogDef& catalog, const std::string& catalogName,
                     const std::filesystem::path& directory, const SiteChanges* changes,
                     const WorkProgress& progress) {
  const SiteModel model = BuildSiteModel(catalog);
  SiteFiles files(directory);
  // Every step below gets this same context, so the pages agree on one model and one set of
  // changes.
  const SiteContext site{model, changes, files};
  // A page of each category and property, and the search's files, which
  // hold about as much again: the share of the work done before each step.
  const double pages = static_cast<double>(model.categories.size() + model.properties.size()) * 2 + 1;
  // `done` counts units of work, not a share, and an empty `progress` is skipped, which makes the
  // default argument valid.
  const auto tell = [&](double done, std::string_view step) {
    if (progress) progress(done / pages, step);
  };
  tell(0, "writing the overview pages");
  files.Write(std::string(kAssetDirectory) + "/site.css", kSiteStyleSheet);
  files.Write(std::string(kAssetDirectory) + "/site.js", kSiteScript);
  WriteStartPage(site, catalogName);
  WriteUnitsPage(site);
  WriteChangesPage(site);
  WritePropertyList(site);
  WriteDisciplinePages(site);
  tell(1, "writing category pages");
  WriteCategoryPages(site);
  // Each call names the step about to start and counts the ones finished: with 10 categories of
  // 101 units, 11 / 101 is told here.
  tell(1 + static_cast<double>(model.categories.size()), "writing property pages");
  WritePropertyPages(site);
  tell(1 + static_cast<double>(model.categories.size() + model.properties.size()), "writing the search's index");
  WriteSearchFiles(site);
  tell(pages, "done");
  // The totals are read after the last write, so that they cover the search files too.
  return {files.fileCount(), files.totalSize(), files.largestSize(), files.largestFile()};
}

}  // namespace pevo::catalog::site
