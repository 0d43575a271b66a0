/*
 * Checks how VipUtils picks the rule for a code: among that code's rows it takes the one with the
 * highest vip_lv that the player has reached. The rows come from a parsed message of type 34 and
 * the player's level from role_data. The level is read when a rule is asked for, so a test may set
 * it before or after parsing.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/VipUtils.h"
#include "support/data/Json.h"

using data::DataManager;
using data::VipUtils;
using testsupport::J;

namespace {

platform::Value table(const char* rows) {
  return platform::Value::object({{"data", platform::Value::object({{"table_type", 34}, {"table", J(rows)}})}});
}

class Vip : public ::testing::Test {
 protected:
  void SetUp() override {
    DataManager::reset();
    VipUtils::getInstance().clear();
  }
  void TearDown() override { SetUp(); }
  static void atVip(int lv) { DataManager::setData("role_data", platform::Value::object({{"vip_lv", std::to_string(lv)}})); }
};

TEST_F(Vip, RowOfTheHighestLevelReachedWhateverTheTableOrder) {
  // The same rows in two orders, with numbers and text mixed. At level 4 rows 0 and 3 are reached
  // and 3 wins with 2 times; level 2 reaches row 0 only, and level 9 reaches row 6 with 5 times.
  const char* orders[] = {
      R"([{"code":14,"vip_lv":"0","times":0,"tips":"VIP3开放"},{"code":"14","vip_lv":3,"times":"2","tips":""},
          {"code":14,"vip_lv":"6","times":5,"tips":""}])",
      R"([{"code":14,"vip_lv":"6","times":5,"tips":""},{"code":14,"vip_lv":"0","times":0,"tips":"VIP3开放"},
          {"code":"14","vip_lv":3,"times":"2","tips":""}])",
  };
  for (const char* rows : orders) {
    SCOPED_TRACE(rows);
    VipUtils::getInstance().parse(table(rows));
    atVip(4);
    auto r = VipUtils::getInstance().getVipByCode(VipUtils::CODE_BWCGM);
    // lv is the player's own level, 4, not the 3 of the chosen row.
    EXPECT_EQ(r.lv, 4);
    EXPECT_EQ(r.times, 2);
    EXPECT_EQ(r.tips, "");
    atVip(2);
    r = VipUtils::getInstance().getVipByCode(14);
    EXPECT_EQ(r.times, 0);
    EXPECT_EQ(r.tips, "VIP3开放");
    atVip(9);
    EXPECT_EQ(VipUtils::getInstance().getVipByCode(14).times, 5);
  }
}

TEST_F(Vip, AbsentCodeOrPlayerBelowEveryRow) {
  VipUtils::getInstance().parse(table(R"([{"code":102,"vip_lv":3,"times":1,"tips":"x"}])"));
  atVip(2);
  auto r = VipUtils::getInstance().getVipByCode(99);
  EXPECT_EQ(r.lv, 2);
  EXPECT_EQ(r.times, 0);
  EXPECT_EQ(r.tips, "");
  // The only row of 102 needs level 3, so at level 2 the answer is the same as for an absent code.
  r = VipUtils::getInstance().getVipByCode(102);
  EXPECT_EQ(r.times, 0);
  EXPECT_EQ(r.tips, "");
  EXPECT_EQ(VipUtils::getInstance().getVipLv(), 2);
}

TEST_F(Vip, ConvertsLevelsInTheSharedRows) {
  // The message is kept in a variable because the change is looked for in the caller's own rows
  // after the parse.
  platform::Value msg = table(R"([{"code":1,"vip_lv":"2","times":3}])");
  VipUtils::getInstance().parse(msg);
  EXPECT_TRUE(msg.get("data").get("table").at(0).get("vip_lv").isNumber());
}

TEST_F(Vip, ASecondTableReplacesTheRules) {
  atVip(4);
  VipUtils::getInstance().parse(table(R"([{"code":14,"vip_lv":0,"tips":"old"},{"code":14,"vip_lv":3,"tips":"old3"}])"));
  EXPECT_EQ(VipUtils::getInstance().getVipByCode(14).tips, "old3");
  // Level 4 is below 6, so row 0 applies. Had the old rows stayed, "old3" at level 3 would win and
  // the code would have four rows.
  VipUtils::getInstance().parse(table(R"([{"code":14,"vip_lv":0,"tips":"new"},{"code":14,"vip_lv":6,"tips":""}])"));
  EXPECT_EQ(VipUtils::getInstance().getVipByCode(14).tips, "new");
  EXPECT_EQ(VipUtils::getInstance().rowsOfCode(14).size(), 2u);
}

}  // namespace
