#pragma once
// The bytes of a store's files, from content that passed ContentChecks.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qbase/format/StoreModel.h"

namespace qbase::files {

struct EncodedDictionary {
  std::vector<std::uint8_t> bytes;
  std::uint64_t fingerprint = 0;
};

// A DDQ file of the dictionary, written by the publish of that generation.
EncodedDictionary EncodeDictionaryFile(const Dictionary& dictionary, std::uint64_t generation);

// A QPD file of the records, bound to the layout's dictionary of that
// fingerprint and naming its role (its file name in the layout): records in
// order, a member array and an object-id index per class, a value index of
// each of the layout's indexed attributes, and the page checksums.
std::vector<std::uint8_t> EncodeDataFile(const StoreLayout& layout, const std::string& role,
                                         const std::vector<StoreRecord>& records, std::uint64_t fingerprint,
                                         std::uint64_t generation);

}  // namespace qbase::files
