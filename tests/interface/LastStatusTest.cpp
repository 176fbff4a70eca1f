// This thread's status as the interface module keeps it: what is set is
// read back, a message too long for it is cut at a character boundary, and
// every kind has a name.
#include <gtest/gtest.h>

#include <string>

#include "interface/PevoLastStatus.h"
#include "platform/dral/StringUtil.h"

namespace pevo {
namespace {

TEST(LastStatus, WhatIsSetIsReadBackAndALongMessageIsCutAtACharacter) {
  const struct {
    const char* what;
    std::string message;
  } cases[] = {
      {"empty", ""},
      {"short", "Category.qpd: no category with object id \"C9\""},
      {"ASCII beyond the room", std::string(5000, 'x')},
      // Two-byte characters across the end of the room: none is split.
      {"UTF-8 beyond the room",
       [] {
         std::string text = "x";
         for (int i = 0; i < 3000; ++i) text += "\xC3\xA9";  // é
         return text;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetPevoLastStatus(PevoStatusKind::Damaged, c.message);
    const PevoStatus status = PevoLastStatus();
    EXPECT_EQ(status.kind, PevoStatusKind::Damaged);
    EXPECT_EQ(PevoLastStatusKind(), PevoStatusKind::Damaged);
    const std::string back = dral::StringUtil::ToUtf8(status.message);
    constexpr std::size_t kRoom = 2048;  // bytes of message the status keeps
    if (c.message.size() <= kRoom) {
      EXPECT_EQ(back, c.message);
    } else {
      EXPECT_GE(back.size(), kRoom - 1);
      EXPECT_LE(back.size(), kRoom);
      EXPECT_EQ(back, c.message.substr(0, back.size()));  // a prefix, with no U+FFFD from a split character
    }
  }
  SetPevoLastStatus(PevoStatusKind::Found);
  EXPECT_EQ(PevoLastStatus().message, L"");
}

TEST(LastStatus, EveryKindHasAName) {
  const struct {
    PevoStatusKind kind;
    const char* name;
  } kinds[] = {
      {PevoStatusKind::Found, "found"},
      {PevoStatusKind::NotFound, "not found"},
      {PevoStatusKind::NoCatalog, "no catalogue"},
      {PevoStatusKind::Unreadable, "unreadable"},
      {PevoStatusKind::Damaged, "damaged"},
      {PevoStatusKind::Busy, "busy"},
      {PevoStatusKind::BadArgument, "bad argument"},
      {PevoStatusKind::NoRecord, "no record"},
  };
  for (const auto& k : kinds) EXPECT_STREQ(PevoStatusKindName(k.kind), k.name);
}

}  // namespace
}  // namespace pevo
