#pragma once
// Where the catalogue lives. The directory is resolved, at each call, from
// the host's setting, else the environment variable PEVO_CATALOG_DIR, else
// the default catalogue directory of the build or installation. The four
// files are fixed names inside it. Where the default lies is found once per
// process (the library's own location does not change) and found again
// after each change of the host's setting.

#include <string>

#include "interface/PevoInterfaceExport.h"

namespace pevo {

class PEVO_INTERFACE_API PevoCategoryInfoFilePath {
public:
  // The four paths of one catalogue, taken together from one resolution of
  // the directory, so that a change of setting never splits them.
  struct Paths {
    std::wstring categoryDdq;
    std::wstring categoryQpd;
    std::wstring propertyQpd;
    std::wstring productDbToPevoQpd;
  };

  // The data dictionary.
  static std::wstring CategoryDDQFilePath();
  // Categories and disciplines.
  static std::wstring CategoryQPDFilePath();
  // Properties.
  static std::wstring PropertyQPDFilePath();
  // Mapping and unit records.
  static std::wstring ProductDbToPEVOQPDFilePath();
  // All four at once.
  static Paths Current();
  // The four paths inside a given directory.
  static Paths InDirectory(const std::wstring& directory);

  // The resolved catalogue directory.
  static std::wstring CatalogDirectory();
  // The host's setting; an empty directory clears it. Safe while other
  // threads run queries.
  static void SetCatalogDirectory(const std::wstring& directory);
  // The directory used when neither the host nor the environment names one:
  // the catalogue installed beside the library if there is one, else the
  // build's. Resolved on first use and after each SetCatalogDirectory.
  static std::wstring DefaultCatalogDirectory();
};

}  // namespace pevo
