/*
 * Reads a catalogue's store once and boils it down to the figures of a StoreInfo. ReadStoreInfo
 * checks that the catalogue is there, reads all its files, and only then counts, so a failed read
 * throws before any figure exists. Its counts per file and in total rest on CountByClass, which
 * gives a list of the same length and order for any set of records. Storage types are counted over
 * the records of all data files together.
 */
#include "tools/pevo-catalog/explore/StoreInfo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include "platform/qbase/files/ReadStore.h"
#include "platform/qbase/files/StoreHeads.h"
#include "schema/CatalogSchema.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/authoring/StorageTypes.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/model/StoreReader.h"

namespace pevo::catalog {
namespace {

// Per class of the dictionary, in its order, how many of the records are of it.
std::vector<std::pair<std::string, std::uint64_t>> CountByClass(const qbase::Dictionary& dictionary,
                                                                const std::vector<qbase::StoreRecord>& records) {
  // Classes without records stay in with a count of 0, so that an index means the same class in
  // every result.
  std::vector<std::pair<std::string, std::uint64_t>> counts;
  for (const qbase::ClassDef& recordClass : dictionary.classes) {
    std::uint64_t count = 0;
    for (const qbase::StoreRecord& record : records) count += record.recordClass == recordClass.name ? 1u : 0u;
    counts.emplace_back(recordClass.name, count);
  }
  return counts;
}

// The storage type of a property record, as readers take it.
std::int16_t StorageTypeOf(const qbase::StoreRecord& record) {
  // A value of another type than short is passed over like a missing attribute, and the record
  // then counts under the readers' default.
  for (const auto& [attribute, value] : record.attributes)
    if (attribute == schema::kAttrStorageType)
      if (const short* number = std::get_if<short>(&value)) return *number;
  return kReadersDefaultStorageType;
}

// How many property records of `content` have each storage type, the most
// first, ties by the number.
std::vector<std::pair<std::int16_t, std::uint64_t>> CountByStorageType(const qbase::StoreContent& content) {
  std::map<std::int16_t, std::uint64_t> byNumber;
  for (const std::vector<qbase::StoreRecord>& records : content)
    for (const qbase::StoreRecord& record : records)
      if (record.recordClass == schema::kPropertyClass) ++byNumber[StorageTypeOf(record)];
  std::vector<std::pair<std::int16_t, std::uint64_t>> counts(byNumber.begin(), byNumber.end());
  // The map hands over its entries by rising number and the stable sort keeps that order among
  // equals: {2: 2, 3: 34, 5: 2} becomes 3, 2, 5.
  std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return counts;
}

// A time in seconds since 1970-01-01 UTC, to the second:
// "YYYY-MM-DDTHH:MM:SSZ".
std::string UtcText(std::int64_t secondsSinceEpoch) {
  using namespace std::chrono;
  const sys_seconds utc{seconds(secondsSinceEpoch)};
  // floor rounds down before 1970 too, so the time of day is never negative: -1 second falls on
  // 1969-12-31, at 23:59:59.
  const auto day = floor<days>(utc);
  const year_month_day date{sys_days{day}};
  const hh_mm_ss time{utc - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

}  // namespace

StoreInfo ReadStoreInfo(const CatalogLocation& location) {
  // Comes first, so that a missing catalogue is told apart from one that cannot be read.
  RequireCatalogThere(location);
  const qbase::StoreFiles files = schema::CatalogFiles();
  qbase::ReadBack back;
  if (const qbase::Status read = qbase::ReadStore(location.directory, files, back); !read.ok())
    throw StoreReadFailure(location.directory, read);

  StoreInfo info;
  info.formatVersion = qbase::kStoreFormatVersion;  // the only version that reads
  info.generation = back.dictionaryHead.generation;
  info.fingerprint = back.dictionaryHead.fingerprint;
  info.placedAt = UtcText(back.dictionaryWrittenAt);
  info.files.push_back({files.dictionary, back.dictionaryHead.fileSize, {}});
  // With no records given, this yields each class with a count of 0, the totals to which the files
  // are added.
  info.records = CountByClass(back.dictionary, {});
  // files.data, back.dataHeads and back.content run in parallel: one index means the same file in
  // all three.
  for (std::size_t i = 0; i < files.data.size(); ++i) {
    StoreFileInfo file{files.data[i], back.dataHeads[i].fileSize, CountByClass(back.dictionary, back.content[i])};
    // Must come before the zero counts are erased, while both lists still line up. With DIS 0 and
    // CAT 5, erasing first would move CAT to index 0 and add its 5 to DIS.
    for (std::size_t c = 0; c < file.records.size(); ++c) info.records[c].second += file.records[c].second;
    std::erase_if(file.records, [](const auto& count) { return count.second == 0; });
    info.files.push_back(std::move(file));
  }
  info.storageTypes = CountByStorageType(back.content);
  return info;
}

}  // namespace pevo::catalog
