#pragma once
// The bytes of a catalogue's files, from content that passed ContentChecks.

#include <cstdint>
#include <vector>

#include "platform/qbase/writer/CatalogWriter.h"

namespace qbase::writer {

struct EncodedDictionary {
  std::vector<std::uint8_t> bytes;
  std::uint64_t fingerprint = 0;
};

// A DDQ file of the dictionary, written by the publish of that generation.
EncodedDictionary EncodeDictionaryFile(const Dictionary& dictionary, std::uint64_t generation);

// A QPD file of the records, bound to the dictionary of that fingerprint:
// records in order, a member array and an object-id index per class, and
// value indexes of the attributes that readers filter on.
std::vector<std::uint8_t> EncodeDataFile(const Dictionary& dictionary, const std::vector<StoreRecord>& records,
                                         std::uint64_t fingerprint, std::uint64_t generation);

}  // namespace qbase::writer
