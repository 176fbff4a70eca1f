#pragma once
// The mutator of the workbook target: for most inputs that are zip
// archives, libFuzzer's own mutation of the inflated bytes of one part,
// written back into the archive (the other parts' compressed bytes copied
// as they are), so that mutations reach the XML readers behind libzip's
// checksums instead of stopping at them. The rest, and inputs that are no
// archive, are mutated as they are, for libzip's checks and the bounds.

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace qbase::fuzz {

// One input in this many is mutated as raw bytes.
inline constexpr unsigned kRawMutationShare = 8;
// A part inflating to more than this is never inflated to be mutated.
inline constexpr zip_uint64_t kMaxMutatedPartBytes = 1 << 20;
// What one mutation may add to a part.
inline constexpr std::size_t kPartGrowth = 256;

namespace detail {

struct FreeSource {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct DiscardArchive {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct CloseFile {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The inflated bytes of entry `index`; none when it cannot be read or is
// larger than kMaxMutatedPartBytes.
inline std::optional<std::vector<std::uint8_t>> ReadEntry(zip_t* archive, zip_uint64_t index) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0 ||
      stat.size > kMaxMutatedPartBytes)
    return std::nullopt;
  const std::unique_ptr<zip_file_t, CloseFile> file(zip_fopen_index(archive, index, 0));
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
  if (zip_fread(file.get(), bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size())) return std::nullopt;
  return bytes;
}

// The archive in `data` with entry `index`'s bytes mutated; none when the
// input is no archive libzip opens and writes again.
inline std::optional<std::vector<std::uint8_t>> MutateOnePart(const std::uint8_t* data, std::size_t size,
                                                              unsigned seed) {
  zip_error_t error;
  zip_error_init(&error);
  // The buffer source is given a copy of its own, which it frees (with
  // free) once the new archive is written over it.
  void* input = std::malloc(size);
  if (input == nullptr) return std::nullopt;
  std::memcpy(input, data, size);
  const std::unique_ptr<zip_source_t, FreeSource> source(zip_source_buffer_create(input, size, 1, &error));
  zip_error_fini(&error);
  if (!source) {
    std::free(input);
    return std::nullopt;
  }
  std::unique_ptr<zip_t, DiscardArchive> archive(zip_open_from_source(source.get(), 0, nullptr));
  if (!archive) return std::nullopt;
  // The archive took the reference `source` held: one more is kept, to
  // read the new archive once it is closed.
  zip_source_keep(source.get());
  const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
  if (entries <= 0) return std::nullopt;
  const auto index = static_cast<zip_uint64_t>(seed % static_cast<unsigned>(entries));
  std::optional<std::vector<std::uint8_t>> part = ReadEntry(archive.get(), index);
  if (!part) return std::nullopt;
  const std::size_t before = part->size();
  part->resize(before + kPartGrowth);
  part->resize(LLVMFuzzerMutate(part->data(), before, part->size()));
  zip_source_t* replacement = zip_source_buffer(archive.get(), part->data(), part->size(), 0);
  if (replacement == nullptr) return std::nullopt;
  if (zip_file_replace(archive.get(), index, replacement, 0) != 0) {
    zip_source_free(replacement);
    return std::nullopt;
  }
  if (zip_close(archive.get()) != 0) return std::nullopt;
  (void)archive.release();  // zip_close freed it
  // The source now holds the new archive.
  if (zip_source_open(source.get()) != 0) return std::nullopt;
  std::vector<std::uint8_t> written;
  std::uint8_t chunk[1 << 14];
  for (zip_int64_t got; (got = zip_source_read(source.get(), chunk, sizeof chunk)) > 0;)
    written.insert(written.end(), chunk, chunk + got);
  zip_source_close(source.get());
  return written;
}

}  // namespace detail

// Mutates the input in place; returns its new size.
inline std::size_t MutateZipPart(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
  if (seed % kRawMutationShare != 0) {
    if (const auto mutated = detail::MutateOnePart(data, size, seed / kRawMutationShare);
        mutated && !mutated->empty() && mutated->size() <= maxSize) {
      std::memcpy(data, mutated->data(), mutated->size());
      return mutated->size();
    }
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}

}  // namespace qbase::fuzz
