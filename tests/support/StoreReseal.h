#pragma once
// Makes damaged store file images pass their checksums again, so that the
// damage reaches the decoders behind them. Shared by the damage tests and
// the fuzzers; header-only, over the store's own checksum and fingerprint.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/qbase/format/Checksum.h"
#include "platform/qbase/format/DictionaryCodec.h"
#include "platform/qbase/format/FileLayout.h"

namespace qbase::test {

// Where the frame's fields lie in the 64-byte header.
inline constexpr std::size_t kSectionCountAt = 12;
inline constexpr std::size_t kFileSizeAt = 16;
inline constexpr std::size_t kFingerprintAt = 24;
inline constexpr std::size_t kGenerationAt = 32;

// The size of an image's head (header and section table), or 0 when the
// image is too short for it or its section count is more than any file has.
inline std::size_t HeadSize(std::span<const std::uint8_t> image) {
  if (image.size() < format::kHeaderSize) return 0;
  const std::uint32_t count = format::LoadU32(image.data() + kSectionCountAt);
  const std::size_t size = format::kHeaderSize + std::size_t{count} * format::kSectionEntrySize;
  return count <= format::kMaxSections && size <= image.size() ? size : 0;
}

// The bytes of the first section with that id that the table places inside
// the image; nullopt when there is none.
inline std::optional<std::span<std::uint8_t>> SectionBytes(std::span<std::uint8_t> image, format::SectionId id) {
  for (std::size_t at = format::kHeaderSize; at < HeadSize(image); at += format::kSectionEntrySize) {
    const std::uint8_t* entry = image.data() + at;
    const std::uint64_t offset = format::LoadU64(entry + 8);
    const std::uint64_t length = format::LoadU64(entry + 16);
    if (format::LoadU32(entry) == static_cast<std::uint32_t>(id) && offset <= image.size() &&
        length <= image.size() - offset)
      return image.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
  }
  return std::nullopt;
}

// Makes an image's frame agree with its bytes: the recorded size is its
// size, and every checksum (a data file's page checksums, each section's
// that lies inside it, the content and head checksums) is recomputed. An
// image too short for its head is left as it is.
inline void ResealFile(std::span<std::uint8_t> image) {
  if (HeadSize(image) == 0) return;
  format::StoreU64(image.data() + kFileSizeAt, image.size());
  format::SealFile(image);
}

// Reseals a dictionary and the data files built with it: the dictionary's
// fingerprint is recomputed from its dictionary section and generation,
// each data file is bound to that fingerprint, and every image is resealed.
// A dictionary whose section cannot be found keeps its fingerprint.
inline void ResealCatalog(std::span<std::uint8_t> ddq, std::span<const std::span<std::uint8_t>> qpds) {
  if (const auto dictionary = SectionBytes(ddq, format::SectionId::Dictionary)) {
    const std::uint64_t fingerprint = format::Fingerprint(*dictionary, format::LoadU64(ddq.data() + kGenerationAt));
    format::StoreU64(ddq.data() + kFingerprintAt, fingerprint);
    for (const std::span<std::uint8_t> qpd : qpds)
      if (qpd.size() >= format::kHeaderSize) format::StoreU64(qpd.data() + kFingerprintAt, fingerprint);
  }
  ResealFile(ddq);
  for (const std::span<std::uint8_t> qpd : qpds) ResealFile(qpd);
}

}  // namespace qbase::test
