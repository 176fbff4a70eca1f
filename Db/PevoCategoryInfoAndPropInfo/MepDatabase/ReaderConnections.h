#pragma once
// The store connections of one reader call. Each is a new CQbase, held in an
// OwnerPtr and opened and read-locked by openQbaseDatabase; when the call
// leaves, on every path, each connection opened is closed, in the order in
// which it was opened, and then deleted. A handle whose open failed is
// deleted at once without being closed. The connections are opened on the
// calling thread with the same dictionary path while the first is open, so
// the store gives them one catalogue: one directory resolved once, one
// dictionary and one lock (platform/qbase/reader/OpenCatalog.h), whatever
// the catalogue's path names meanwhile.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/dral/OwnerPtr.h"
#include "platform/qbase/CQbase.h"

namespace pevo {

class MepCategoryQbaseUtil;

// The three connections of the category and discipline readers.
struct CategoryStores {
  CQbase* category;  // "CAT" and "DIS" records
  CQbase* property;  // "PRT" records
  CQbase* mapping;   // "PMD" records
};

class ReaderConnections {
public:
  explicit ReaderConnections(const MepCategoryQbaseUtil& util) : m_util(util) {}
  ~ReaderConnections();
  ReaderConnections(const ReaderConnections&) = delete;
  ReaderConnections& operator=(const ReaderConnections&) = delete;

  // Opens one more connection; null when it cannot be opened, with the
  // reason in this thread's status (ReadOutcome.h).
  CQbase* open(const std::wstring& dataFilePath, const std::wstring& ddqFilePath);

  // Opens the category, property and mapping stores in that order, stopping
  // at the first that fails (those opened before it are closed on leaving).
  std::optional<CategoryStores> openCategoryStores(const std::wstring& categoryFilePath,
                                                   const std::wstring& ddqFilePath,
                                                   const std::wstring& propertyFilePath,
                                                   const std::wstring& mappingFilePath);

  // The outcome of a read over these connections: false when any of them
  // met a damaged or unreadable file, since the answer may then lack what
  // the file held.
  bool Outcome(bool read) const;

private:
  static constexpr std::size_t kMaxConnections = 3;

  const MepCategoryQbaseUtil& m_util;
  std::array<dral::OwnerPtr<CQbase>, kMaxConnections> m_connections;
  std::size_t m_openCount = 0;
};

}  // namespace pevo
