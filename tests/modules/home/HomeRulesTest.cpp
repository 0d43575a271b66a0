// The home screen's table rules: buildings from ui_scene, opened features from open_scene, the
// right column, the herald, the experience cover.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "modules/home/HomeRules.h"

using modules::home::BuildingEntry;
using modules::home::HomeRules;
using platform::Value;

namespace {

// Writes the list as one text in its order, with "g" before a grey id: an open 2 followed by a
// grey 1 gives "2,g1".
std::string describe(const std::vector<BuildingEntry>& list) {
  std::string out;
  for (const auto& b : list) out += (out.empty() ? "" : ",") + std::string(b.grey ? "g" : "") + std::to_string(b.id);
  return out;
}

}  // namespace

// Open ids keep the order of the text; then those of 1, 6, 5 and 3 that were not listed follow as
// grey, in that order. For "3,,12,0,1" the empty entry, 12 and 0 are dropped, 3 and 1 stay, and 6
// and 5 are added grey. A missing value acts as an empty text, and a number as a list of one id.
TEST(HomeRules, BuildingsFromUiScene) {
  struct Case {
    Value uiScene;
    const char* expect;
  } cases[] = {
      {Value(""), "g1,g6,g5,g3"},
      {Value(), "g1,g6,g5,g3"},
      {Value("1,2,3,4,5,6,7,8"), "1,2,3,4,5,6,7,8"},
      {Value("2,7"), "2,7,g1,g6,g5,g3"},
      {Value("3,,12,0,1"), "3,1,g6,g5"},
      {Value("9"), "9,g1,g6,g5,g3"},
      {Value(5), "5,g1,g6,g3"},
      // "11" is not "1": exact entries only
      {Value("11,6"), "6,g1,g5,g3"},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(HomeRules::buildings(c.uiScene)), c.expect) << c.uiScene.toText();
}

TEST(HomeRules, BuildingModulesAndGreyToasts) {
  // The index is the building id. The empty texts at both ends hold the rule that 0 and 9, just
  // outside the range, have no module.
  const char* modules[] = {"", "biwuchang.BiWuChang", "top.Top", "buddhist.Buddhist", "hock.Hock",
                           "heroTemple.HeroTemple", "side.Side", "gem.Gem", "friend.Friend", ""};
  for (int id = 0; id <= 9; ++id) EXPECT_EQ(HomeRules::buildingModule(id), modules[id]) << id;
  // Ids 1, 3, 5 and 6 are the ones that can be shown grey, so they have a toast; 2 is never added
  // grey and gives an empty text.
  EXPECT_EQ(HomeRules::greyToast(1), "通关7级副本开启");
  EXPECT_EQ(HomeRules::greyToast(3), "通关9级副本开启");
  EXPECT_EQ(HomeRules::greyToast(5), "通关8级副本开启");
  EXPECT_EQ(HomeRules::greyToast(6), "通关13级副本开启");
  EXPECT_EQ(HomeRules::greyToast(2), "");
}

// Entries are compared whole. "190,200" contains both 19 and 20 as parts of longer numbers and
// must not show the tower, just as "121" must not show the lottery. The tower needs either of its
// two ids, not both.
TEST(HomeRules, OpenSceneMatchesExactTexts) {
  auto role = [](Value open) { return Value::object({{"open_scene", open}, {"sum_pay", 0}}); };
  EXPECT_TRUE(HomeRules::towerShown(role(Value("19"))));
  EXPECT_TRUE(HomeRules::towerShown(role(Value("3,20"))));
  EXPECT_FALSE(HomeRules::towerShown(role(Value("190,200"))));
  EXPECT_TRUE(HomeRules::lotteryShown(role(Value("1,21"))));
  EXPECT_FALSE(HomeRules::lotteryShown(role(Value("121"))));
  EXPECT_TRUE(HomeRules::taskShown(role(Value("14"))));
  EXPECT_TRUE(HomeRules::weaponShown(role(Value("22,5"))));
  EXPECT_FALSE(HomeRules::weaponShown(role(Value(""))));
}

// The order is fixed and a hidden button simply drops out, so the later ones move up. The lottery
// needs 21 in open_scene, the first recharge needs a sum_pay of 0 whether sent as a number or a
// text, and the gift box comes last.
TEST(HomeRules, RightColumnLeavesNoGaps) {
  struct Case {
    const char* open;
    Value sumPay;
    std::vector<std::string> expect;
  } cases[] = {
      {"21", Value(0), {"activeBtn", "lotteryBtn", "fristPayBtn", "prizeBox"}},
      {"", Value(0), {"activeBtn", "fristPayBtn", "prizeBox"}},
      {"", Value("0"), {"activeBtn", "fristPayBtn", "prizeBox"}},
      {"21", Value(6), {"activeBtn", "lotteryBtn", "prizeBox"}},
      {"", Value("30"), {"activeBtn", "prizeBox"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HomeRules::rightColumn(Value::object({{"open_scene", c.open}, {"sum_pay", c.sumPay}})), c.expect)
        << c.open << " " << c.sumPay.toText();
}

// Zero, "0", an empty text and a missing field all mean no herald. The row's id is a text, yet the
// number 4 and the text "4" both find it. An id with no row, such as 77, is kept while its word
// and tips stay empty.
TEST(HomeRules, HeraldCases) {
  data::DataManager::setConfigData(
      "t_open_scene",
      Value::array({Value::object({{"id", "4"}, {"herald_word", "当铺"}, {"tips", "通关5级副本开启当铺"}})}));
  struct Case {
    Value herald;
    int id;
    const char* word;
    const char* tips;
  } cases[] = {
      {Value(0), 0, "", ""},     {Value("0"), 0, "", ""},         {Value(""), 0, "", ""},
      {Value(), 0, "", ""},      {Value(4), 4, "当铺", "通关5级副本开启当铺"},
      {Value("4"), 4, "当铺", "通关5级副本开启当铺"}, {Value(77), 77, "", ""},  // missing row: empty word
  };
  for (const auto& c : cases) {
    const auto h = HomeRules::herald(Value::object({{"herald", c.herald}}));
    EXPECT_EQ(h.id, c.id) << c.herald.toText();
    EXPECT_EQ(h.word, c.word) << c.herald.toText();
    EXPECT_EQ(h.tips, c.tips) << c.herald.toText();
  }
  // The config store is shared by the whole test process, so the row is taken out again before
  // other tests read it.
  data::DataManager::setConfigData("t_open_scene", Value());
}

// The share is the part of the bar still covered, 1 - current / next: 25 of 100 gives 0.75. It
// stops at 0 when the experience exceeds the goal, as with 500 of 100. The breakthrough holds once
// curr_ll has reached next_ll, compared as numbers even when one side is a text.
TEST(HomeRules, ExperienceCoverAndBreakthrough) {
  EXPECT_DOUBLE_EQ(HomeRules::expCoverShare(Value(25), Value(100)), 0.75);
  EXPECT_DOUBLE_EQ(HomeRules::expCoverShare(Value("100"), Value("100")), 0);
  EXPECT_DOUBLE_EQ(HomeRules::expCoverShare(Value(5), Value(0)), 0);  // full bar, no division
  EXPECT_DOUBLE_EQ(HomeRules::expCoverShare(Value(500), Value(100)), 0);
  EXPECT_DOUBLE_EQ(HomeRules::expCoverShare(Value(0), Value(100)), 1);
  EXPECT_TRUE(HomeRules::breakthrough(Value::object({{"curr_ll", "40"}, {"next_ll", 40}})));
  EXPECT_FALSE(HomeRules::breakthrough(Value::object({{"curr_ll", 39}, {"next_ll", "40"}})));
}
