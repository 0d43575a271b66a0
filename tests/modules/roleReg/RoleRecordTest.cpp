/*
 * Reads packed role fields out of small JSON records and checks the lists, flags and texts that
 * come back. Each test parses its own record and hands it to the readers of RoleData, so no state
 * passes between tests and their order does not matter. The last test needs no record and maps
 * refusal codes to the toast texts of the registration page.
 */
#include <gtest/gtest.h>

#include "data/RoleData.h"
#include "modules/roleReg/RoleRegUI.h"
#include "platform/value/Json.h"

using data::RoleData;
using platform::Value;

namespace {
Value role(const char* json) { return platform::json::parse(json).value; }
}  // namespace

TEST(RoleRecord, PackedFieldsReadLooselyAndNeverPastTheirEnd) {
  const Value r = role(R"({"ui_scene":"1,3,8","open_scene":"","skills":"101,102","shenqi":"3",
    "cost_tips":"1|0","pawn_times":"-1","herald":0,"dentify_attri":"0","level":"12"})");
  EXPECT_EQ(RoleData::uiScene(r), (std::vector<std::int64_t>{1, 3, 8}));
  EXPECT_TRUE(RoleData::hasUiScene(r, 8));
  EXPECT_FALSE(RoleData::hasOpenScene(r, 10));
  EXPECT_EQ(RoleData::skills(r).size(), 2u);
  EXPECT_EQ(RoleData::shenqiNodes(r, 0), 3);
  EXPECT_EQ(RoleData::shenqiNodes(r, 5), 0);
  // The flags of "1|0" are split at the bar: a 1 means the tip was given, so only index 1, which
  // holds 0, is still pending.
  EXPECT_FALSE(RoleData::costTipPending(r, 0));
  EXPECT_TRUE(RoleData::costTipPending(r, 1));
  EXPECT_FALSE(RoleData::costTipPending(r, 3));  // missing flag
  // A count of -1 reads as unlimited and gives a word instead of a number.
  EXPECT_EQ(RoleData::pawnTimesText(r), "无限");
  EXPECT_EQ(RoleData::herald(r), 0);
  EXPECT_EQ(RoleData::dentifyAttri(r), "");
  EXPECT_EQ(RoleData::integer(r, "level"), 12);
  EXPECT_TRUE(RoleData::uiScene(role("{}")).empty());
}

// A 1 in slot 0 or slot 3 keeps the guide open, while the 5 in slot 4 does not. Absent slots read
// as "0", so "0,0" and a record without the field both count as over.
TEST(RoleRecord, GuideSlotsPadShortListsAsDone) {
  struct Case {
    const char* json;
    bool over;
    const char* slot4;
  } cases[] = {
      {R"({"guide_setp":"0,0,0,0,5,0,0,0"})", true, "5"},
      {R"({"guide_setp":"1,0,0,0,0,0,0,0"})", false, "0"},
      {R"({"guide_setp":"0,0,0,1"})", false, "0"},
      {R"({"guide_setp":"0,0"})", true, "0"},
      {R"({})", true, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto slots = RoleData::guideSlots(role(c.json));
    // Stops the test here if the padding fails, because slots[4] below would read past the end.
    ASSERT_GE(slots.size(), RoleData::GUIDE_SLOTS);
    EXPECT_EQ(RoleData::guideOver(slots), c.over);
    EXPECT_EQ(slots[4], c.slot4);
  }
}

// The text is two numbers around a colon: "5:0" can be claimed, "5:1" is already taken, and "0:0"
// or an empty text allows neither. Only the taken state changes the caption.
TEST(RoleRecord, CardStates) {
  struct Case {
    const char* text;
    bool canClaim, taken;
    const char* caption;
  } cases[] = {{"0:0", false, false, "领取"}, {"5:0", true, false, "领取"}, {"5:1", false, true, "已领"}, {"", false, false, "领取"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto s = RoleData::card(Value(c.text));
    EXPECT_EQ(s.canClaim(), c.canClaim);
    EXPECT_EQ(s.taken(), c.taken);
    EXPECT_STREQ(s.caption(), c.caption);
  }
  Value r = role(R"({"week_card":"5:0","month_card":"0:0"})");
  EXPECT_EQ(RoleData::cardInfo(r), "5:0|0:0");
  // The joined text is also written into the record, which held no card_info before the call.
  EXPECT_EQ(r["card_info"].toText(), "5:0|0:0");
}

TEST(RoleRecord, RefusalCodesToToasts) {
  EXPECT_EQ(modules::roleReg::RoleRegUI::toastFor("role_name_already_exists"), "角色名被占用");
  EXPECT_EQ(modules::roleReg::RoleRegUI::toastFor("bad_words"), "名字中有非法字符");
  // An unknown code gives an empty text instead of a general message.
  EXPECT_EQ(modules::roleReg::RoleRegUI::toastFor("other"), "");
}
