#pragma once
// The bytes of a store's files, from content that passed ContentChecks.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qbase/format/StoreModel.h"

namespace qbase::files {

// A store's files as one publish writes them, and the generation they carry.
struct EncodedStore {
  std::vector<std::uint8_t> dictionary;
  std::vector<std::vector<std::uint8_t>> data;  // in the order of layout.files.data
  std::uint64_t generation = 0;
  std::uint64_t fingerprint = 0;  // the dictionary's
};

// Encodes the dictionary file and one data file per list of content. The
// generation is derived from the content: a hash of every file as laid out
// without a generation, so that the same content always gives the same
// bytes, and different contents (but for a 64-bit hash collision) different
// generations and fingerprints.
EncodedStore EncodeStore(const StoreLayout& layout, const StoreContent& content);

}  // namespace qbase::files
