#include "interface/PevoLastStatus.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/dral/StringUtil.h"

namespace pevo {
namespace {

// The status lives in storage that needs no destructor, so that the
// library keeps no per-thread clean-up and unloads like any other. Setting
// Found writes two words; a message is copied only for a failure.
struct ThreadStatus {
  PevoStatusKind kind = PevoStatusKind::Found;
  std::size_t length = 0;
  std::array<char, 2048> text{};
};

constinit thread_local ThreadStatus t_status;

// The length of the longest prefix of text no longer than limit that ends
// on a UTF-8 character boundary.
std::size_t CutAtCharacter(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end;
}

}  // namespace

PevoStatus PevoLastStatus() {
  return {t_status.kind, dral::StringUtil::ToWString(std::string_view(t_status.text.data(), t_status.length))};
}

PevoStatusKind PevoLastStatusKind() { return t_status.kind; }

void SetPevoLastStatus(PevoStatusKind kind, std::string_view utf8Message) {
  t_status.kind = kind;
  t_status.length = CutAtCharacter(utf8Message, t_status.text.size());
  std::copy_n(utf8Message.data(), t_status.length, t_status.text.data());
}

const char* PevoStatusKindName(PevoStatusKind kind) {
  switch (kind) {
    case PevoStatusKind::Found: return "found";
    case PevoStatusKind::NotFound: return "not found";
    case PevoStatusKind::NoCatalog: return "no catalogue";
    case PevoStatusKind::Unreadable: return "unreadable";
    case PevoStatusKind::Damaged: return "damaged";
    case PevoStatusKind::Busy: return "busy";
    case PevoStatusKind::BadArgument: return "bad argument";
    case PevoStatusKind::NoRecord: return "no record";
  }
  return "unknown";
}

}  // namespace pevo
