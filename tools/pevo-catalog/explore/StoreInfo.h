#pragma once
// What a catalogue directory's files say of themselves: their format
// version, generation and fingerprint, sizes and record counts, and when
// the catalogue was put in place. Read from the store directly, each file
// checked whole.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/pevo-catalog/CatalogLocation.h"

namespace pevo::catalog {

struct StoreFileInfo {
  std::string name;  // "Category.ddq", ...
  std::uint64_t bytes = 0;
  // The record classes of which the file holds records, in the
  // dictionary's order, with their counts (none for the dictionary file).
  std::vector<std::pair<std::string, std::uint64_t>> records;
};

struct StoreInfo {
  std::uint16_t formatVersion = 0;
  std::uint64_t generation = 0;
  std::uint64_t fingerprint = 0;
  // When the dictionary file, the last a build puts in place, was written:
  // UTC, "YYYY-MM-DDTHH:MM:SSZ". The files themselves carry no time, so
  // that the same source always gives the same bytes.
  std::string placedAt;
  std::vector<StoreFileInfo> files;  // the dictionary first, then the data files
  // Per record class of the dictionary, in its order: all its records.
  std::vector<std::pair<std::string, std::uint64_t>> records;
  // Per storage type of the property records (the readers' default for a
  // record without one): how many properties have it, the most first, ties
  // by the number.
  std::vector<std::pair<std::int16_t, std::uint64_t>> storageTypes;
};

// Reads the catalogue at `location`. Throws Failure (common/Failure.h):
// Missing when it is missing, Damaged when a file is unreadable or damaged.
StoreInfo ReadStoreInfo(const CatalogLocation& location);

}  // namespace pevo::catalog
