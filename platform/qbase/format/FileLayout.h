#pragma once
// The frame shared by both file kinds: a 64-byte header, a table of
// sections, the sections. docs/store-format.md describes it byte by byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/Bytes.h"

namespace qbase::format {

inline constexpr std::array<std::uint8_t, 8> kMagic = {0x89, 'Q', 'B', 'A', 'S', 'E', '\r', '\n'};
// Version 2 added the page checksums and the role of a data file.
inline constexpr std::uint16_t kFormatVersion = 2;
inline constexpr std::size_t kHeaderSize = 64;
inline constexpr std::size_t kSectionEntrySize = 24;
inline constexpr std::size_t kMaxSections = 8;
// The largest head (header and a full section table); the first page of a
// file always holds it whole.
inline constexpr std::size_t kMaxHeadSize = kHeaderSize + kMaxSections * kSectionEntrySize;
// The page of the reader's cache and of the writer's index alignment.
inline constexpr std::size_t kPageSize = 4096;
// The longest role (a file name) a data file names.
inline constexpr std::size_t kMaxRoleSize = 255;
// The two checksum fields, which both checksums read as zero.
inline constexpr std::size_t kChecksumFieldsAt = 40;
inline constexpr std::size_t kChecksumFieldsSize = 8;

enum class FileKind : std::uint16_t { Dictionary = 1, Data = 2 };

enum class SectionId : std::uint32_t {
  Dictionary = 1,
  Classes = 2,
  Records = 3,
  Members = 4,
  Index = 5,
  // The data file's file name in its store, which it is only read under.
  Role = 6,
  // A CRC-32C of each page of the Records, Members and Index sections.
  PageChecksums = 7,
};

// "records", "page checksums", ...: the section as messages name it.
const char* SectionName(SectionId id);

struct Section {
  SectionId id{};
  std::uint32_t crc = 0;  // CRC-32C of the section's bytes
  std::uint64_t offset = 0;
  std::uint64_t length = 0;

  std::uint64_t end() const { return offset + length; }
  bool contains(std::uint64_t at, std::uint64_t count) const {
    return at >= offset && at <= end() && count <= end() - at;
  }
};

// Header and section table of one file.
struct FileHead {
  FileKind kind{};
  std::uint64_t fileSize = 0;
  // DDQ: the dictionary's own fingerprint; QPD: that of the dictionary the
  // data file was built with.
  std::uint64_t fingerprint = 0;
  // The publish that wrote the file.
  std::uint64_t generation = 0;
  std::uint32_t contentCrc = 0;
  std::uint32_t headCrc = 0;
  std::vector<Section> sections;

  std::size_t headSize() const { return kHeaderSize + sections.size() * kSectionEntrySize; }
  // The section with that id; every required section is present once a
  // head has decoded.
  const Section& section(SectionId id) const;
};

// The header and section table as bytes, checksum fields zero.
std::vector<std::uint8_t> EncodeHead(const FileHead& head);

// Computes every checksum of a file image from its bytes and writes them
// into it: a data file's page checksums, each section's checksum, the
// content and head checksums. Sections that do not lie inside the image
// keep what they hold, and an image too short for its head is left as it
// is, so that damaged images can be sealed too (the tests and fuzzers do).
void SealFile(std::span<std::uint8_t> file);

// Writes a publish's fingerprint and generation into the header of a sealed
// file image laid out without them, and the two checksums that cover the
// header again; the sections' checksums are left as they are. An image too
// short for its head is left as it is.
void StampPublish(std::span<std::uint8_t> file, std::uint64_t fingerprint, std::uint64_t generation);

// The sections that an image's table lists and places inside the image, in
// table order; none when the image is too short for its head.
std::vector<Section> SectionsInImage(Bytes image);

// CRC-32C of a whole file image with the checksum fields read as zero.
std::uint32_t ContentCrc(Bytes file);

// Decodes and checks the head at the start of a file of actualSize bytes:
// magic, version, kind, recorded size, head checksum, and a section table
// whose sections are those of the kind, each once, inside the file and not
// overlapping, and a data file's page checksums where its pages need them
// (see PageChecks.h). headBytes holds at least the file's first kMaxHeadSize bytes
// (or the whole file when shorter). WrongKind when the magic, the version
// or the kind is not the expected one (an older version is told to be
// rebuilt); Damaged for anything else.
Status DecodeHead(Bytes headBytes, std::uint64_t actualSize, FileKind expected, FileHead& head);

}  // namespace qbase::format
