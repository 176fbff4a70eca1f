#pragma once
// The store's little-endian codec and digests, for the files that the
// tools keep beside a store in the store's manner (the search cache's
// index files): fixed-width fields, CRC-32C against damage and
// MurmurHash64A for names and keys (format/Bytes.h, format/Checksum.h).

#include "platform/qbase/format/Bytes.h"
#include "platform/qbase/format/Checksum.h"

namespace qbase {

using format::Bytes;
using format::ByteWriter;
using format::Crc32c;
using format::Hash64;
using format::LoadU16;
using format::LoadU32;
using format::LoadU64;
using format::SpanReader;
using format::StoreU32;
using format::StoreU64;

}  // namespace qbase
