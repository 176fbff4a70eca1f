/*
 * Builds one model of the catalogue, hands it with the change set and a single file writer to a
 * series of page writers, and returns that file writer's tallies.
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
                     const std::filesystem::path& directory, const SiteChanges* changes) {
  const SiteModel model = BuildSiteModel(catalog);
  SiteFiles files(directory);
  const SiteContext site{model, changes, files};
  files.Write(std::string(kAssetDirectory) + "/site.css", kSiteStyleSheet);
  files.Write(std::string(kAssetDirectory) + "/site.js", kSiteScript);
  WriteStartPage(site, catalogName);
  WriteUnitsPage(site);
  WriteChangesPage(site);
  WritePropertyList(site);
  WriteDisciplinePages(site);
  WriteCategoryPages(site);
  WritePropertyPages(site);
  WriteSearchFiles(site);
  // Read after the last write, so the search files are counted too. The values fill SiteReport by
  // position, and its first three members share one type, so a swapped pair would still compile.
  return {files.fileCount(), files.totalSize(), files.largestSize(), files.largestFile()};
}

}  // namespace pevo::catalog::site
