#pragma once
// Little-endian encoding of the store's fixed-width fields: an appending
// writer for the builder and a bounds-checked cursor for every reader.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qbase::format {

using Bytes = std::span<const std::uint8_t>;

inline std::uint16_t LoadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t LoadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t LoadU64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(LoadU32(p)) | (static_cast<std::uint64_t>(LoadU32(p + 4)) << 32);
}
inline void StoreU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void StoreU64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Appends little-endian fields to a growing byte vector.
class ByteWriter {
public:
  void U8(std::uint8_t v) { m_bytes.push_back(v); }
  void U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v));
    U8(static_cast<std::uint8_t>(v >> 8));
  }
  void I16(short v) { U16(static_cast<std::uint16_t>(v)); }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  // A text of at most 255 bytes, such as a class name: its length as a u8,
  // then its bytes.
  void ShortText(std::string_view text) {
    U8(static_cast<std::uint8_t>(text.size()));
    Append(Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  void Append(Bytes bytes) {
    const std::size_t at = m_bytes.size();
    m_bytes.resize(at + bytes.size());
    if (!bytes.empty()) std::memcpy(m_bytes.data() + at, bytes.data(), bytes.size());
  }
  // Zero bytes up to the next multiple of alignment.
  void PadTo(std::size_t alignment) {
    while (m_bytes.size() % alignment != 0) U8(0);
  }
  // Overwrites a field written earlier.
  void PatchU32(std::size_t at, std::uint32_t v) { StoreU32(m_bytes.data() + at, v); }

  std::size_t size() const { return m_bytes.size(); }
  std::vector<std::uint8_t>& bytes() { return m_bytes; }
  const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
  std::vector<std::uint8_t> m_bytes;
};

// Reads little-endian fields from a byte span. A read past the end fails
// and leaves the cursor failed: every later read fails too, so a decoder may
// check ok() once after a run of reads.
class SpanReader {
public:
  explicit SpanReader(Bytes bytes) : m_bytes(bytes) {}

  bool U8(std::uint8_t& v) {
    return Fixed(1, [&](const std::uint8_t* p) { v = p[0]; });
  }
  bool U16(std::uint16_t& v) {
    return Fixed(2, [&](const std::uint8_t* p) { v = LoadU16(p); });
  }
  bool I16(short& v) {
    return Fixed(2, [&](const std::uint8_t* p) { v = static_cast<short>(LoadU16(p)); });
  }
  bool U32(std::uint32_t& v) {
    return Fixed(4, [&](const std::uint8_t* p) { v = LoadU32(p); });
  }
  bool U64(std::uint64_t& v) {
    return Fixed(8, [&](const std::uint8_t* p) { v = LoadU64(p); });
  }
  // The next count bytes, without copying.
  bool Take(std::size_t count, Bytes& out) {
    if (!m_ok || count > remaining()) return m_ok = false;
    out = m_bytes.subspan(m_pos, count);
    m_pos += count;
    return true;
  }

  // A text that ByteWriter::ShortText wrote.
  bool ShortText(std::string& text) {
    std::uint8_t length = 0;
    Bytes bytes;
    if (!U8(length) || !Take(length, bytes)) return false;
    text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
  }

  bool ok() const { return m_ok; }
  std::size_t remaining() const { return m_bytes.size() - m_pos; }
  bool atEnd() const { return m_ok && m_pos == m_bytes.size(); }

private:
  template <typename Load>
  bool Fixed(std::size_t width, Load load) {
    if (!m_ok || width > remaining()) return m_ok = false;
    load(m_bytes.data() + m_pos);
    m_pos += width;
    return true;
  }

  Bytes m_bytes;
  std::size_t m_pos = 0;
  bool m_ok = true;
};

}  // namespace qbase::format
