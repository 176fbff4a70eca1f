#include "platform/qbase/format/TextCodec.h"

#include "platform/dral/StringUtil.h"
#include "platform/qbase/format/Checksum.h"

namespace qbase::format {
namespace {

constexpr std::uint64_t kKeySeed = 0x7162617365696478ull;  // "qbaseidx"

}  // namespace

void AppendUtf16(ByteWriter& out, std::wstring_view text) {
  for (char16_t unit : dral::StringUtil::ToUtf16(text)) out.U16(static_cast<std::uint16_t>(unit));
}

std::vector<std::uint8_t> Utf16Bytes(std::wstring_view text) {
  ByteWriter out;
  AppendUtf16(out, text);
  return std::move(out.bytes());
}

std::wstring TextOfUtf16(Bytes utf16le) {
  std::u16string units(utf16le.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(LoadU16(utf16le.data() + 2 * i));
  return dral::StringUtil::FromUtf16(units);
}

bool HoldsNul(Bytes utf16le) {
  for (std::size_t i = 0; i + 1 < utf16le.size(); i += 2)
    if (utf16le[i] == 0 && utf16le[i + 1] == 0) return true;
  return false;
}

std::uint64_t KeyHash(Bytes valueBytes) { return Hash64(valueBytes, kKeySeed); }

}  // namespace qbase::format
