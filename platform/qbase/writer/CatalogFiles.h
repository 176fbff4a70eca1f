#pragma once
// The four files of a catalogue directory and which content each holds.

#include <array>
#include <string>
#include <vector>

#include "platform/qbase/writer/CatalogWriter.h"

namespace qbase::writer {

inline constexpr const char* kDictionaryFileName = "Category.ddq";

// A data file's name and its records in CatalogContent.
struct DataFileSlot {
  const char* name;
  std::vector<StoreRecord> CatalogContent::*records;
};

inline constexpr std::array<DataFileSlot, 3> kDataFiles = {{
    {"Category.qpd", &CatalogContent::category},
    {"Property.qpd", &CatalogContent::property},
    {"ProductDbToPEVO.qpd", &CatalogContent::mapping},
}};

}  // namespace qbase::writer
