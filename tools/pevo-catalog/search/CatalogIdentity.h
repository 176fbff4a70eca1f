#pragma once
// What tells one built catalogue from another without reading it: the
// heads of its four files, read and checked by the store
// (qbase::ReadStoreHeads).
// A cached search index serves only the catalogue whose identity it holds.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/qbase/files/StoreDirectory.h"
#include "schema/CatalogSchema.h"

namespace pevo::catalog::search {

// One file's part of the identity, from its head.
struct StoreFileIdentity {
  std::uint64_t fingerprint = 0;  // of the dictionary the file belongs to
  std::uint64_t generation = 0;   // of the publish that wrote it
  std::uint64_t size = 0;         // in bytes, as the head records it and the file has it
  std::uint32_t contentCrc = 0;   // the head's checksum of the whole file
  bool operator==(const StoreFileIdentity&) const = default;
};

// A catalogue directory's identity: its four files in the order of
// schema::kCatalogFiles.
struct CatalogIdentity {
  std::array<StoreFileIdentity, schema::kCatalogFiles.size()> files;
  bool operator==(const CatalogIdentity&) const = default;
};

// The identity of the catalogue in `directory`: each file opened, its head
// read (a few hundred bytes) and decoded with its checksum checked. Nothing
// when a file cannot be opened or its head does not decode: reading the
// catalogue then tells why.
std::optional<CatalogIdentity> ReadCatalogIdentity(const std::filesystem::path& directory);
// The same from a directory opened once, which the catalogue's records are
// then read from too.
std::optional<CatalogIdentity> ReadCatalogIdentity(const qbase::StoreDirectory& directory);

}  // namespace pevo::catalog::search
