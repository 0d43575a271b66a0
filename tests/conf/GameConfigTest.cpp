/*
 * Checks the static game configuration: server addresses built from settings and an environment
 * variable, the version text, the lookup tables and the random role names. applySettings copies
 * the current settings into static fields, so a changed setting shows in those fields only after
 * another call. The tables are read directly by data id, which makes their order and their filler
 * entries part of the contract. Random names take their two draws as arguments, so the tests need
 * no random source.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "conf/GameConfig.h"
#include "platform/formats/Utf8.h"
#include "platform/settings/Settings.h"

using conf::GameConfig;

namespace {

class GameConfigTest : public ::testing::Test {
 protected:
  // The order matters: applySettings comes last and rebuilds the static fields from the cleared
  // settings. Called earlier, it would leave this test's hosts in place for the next one.
  void TearDown() override {
    platform::Settings::instance().clear();
    unsetenv("JIANGHU_GAME_HOST");
    GameConfig::applySettings();
  }
};

// Goes through three stages: the defaults, then other hosts and ports, then https. Each stage
// needs its own applySettings before the fields are read.
TEST_F(GameConfigTest, EndpointsComeFromTheSettings) {
  GameConfig::applySettings();
  EXPECT_EQ(GameConfig::SERVER_LIST, "http://127.0.0.1:8888/serverList.php");
  EXPECT_EQ(GameConfig::FAST_REG_PASSPORT, "http://127.0.0.1:8888/gateway.php?mod=1&act=1");
  EXPECT_EQ(GameConfig::REG_PASSPORT, "http://127.0.0.1:8888/gateway.php");
  EXPECT_EQ(GameConfig::PASSPORT_LOGIN, GameConfig::REG_PASSPORT);
  EXPECT_EQ(GameConfig::PORT, 9999);
  EXPECT_EQ(GameConfig::storeServerList(), "http://127.0.0.1:8888/Orca/serverList.php");

  auto& s = platform::Settings::instance();
  s.set("game.account_host", "accounts.test");
  s.set("game.account_port", 18888);
  // The port is given as text here and as a number for the account port above; both forms must
  // work.
  s.set("game.port", "19999");
  s.set("game.store_account_host", "store.test");
  // The last argument lets the call overwrite a variable that is already set. The variable decides
  // HOST only; the account host keeps the value from its setting.
  setenv("JIANGHU_GAME_HOST", "10.1.2.3", 1);
  GameConfig::applySettings();
  EXPECT_EQ(GameConfig::SERVER_LIST, "http://accounts.test:18888/serverList.php");
  EXPECT_EQ(GameConfig::HOST, "10.1.2.3");
  EXPECT_EQ(GameConfig::PORT, 19999);
  // The store has its own host, port and scheme: it stays on port 8888 although the account port
  // is now 18888.
  EXPECT_EQ(GameConfig::storeServerList(), "http://store.test:8888/Orca/serverList.php");

  s.set("game.account_scheme", "https");
  s.set("game.store_account_scheme", "https");
  GameConfig::applySettings();
  EXPECT_EQ(GameConfig::SERVER_LIST, "https://accounts.test:18888/serverList.php");
  EXPECT_EQ(GameConfig::storeServerList(), "https://store.test:8888/Orca/serverList.php");
}

// The text shown to players carries the prefix "Ver:", while the query must hold just the digits
// and dots after it.
TEST_F(GameConfigTest, VersionQuerySendsTheNumberOnly) {
  EXPECT_STREQ(GameConfig::VER, "Ver:1.0.2");
  EXPECT_EQ(GameConfig::verNumber(), "1.0.2");
  EXPECT_EQ(GameConfig::verQuery(), "?ver=1.0.2");
}

// Ids start at 1 in most of these tables, so index 0 is a filler that lets an id be used as the
// index without subtracting. GEST_POS_TO_NAME has fillers up to index 4, and its first real name
// is at 5.
TEST_F(GameConfigTest, IndexZeroHoldsZero) {
  EXPECT_EQ(GameConfig::PRO_TO_ID[0], "0");
  EXPECT_EQ(GameConfig::EQUIP_POS_TO_NAME[0], "0");
  EXPECT_EQ(GameConfig::HERO_COLOR[0], "0");
  EXPECT_EQ(GameConfig::WATH_ID_TO_COLOR[0], 0u);
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(GameConfig::GEST_POS_TO_NAME[i], "0");
  EXPECT_EQ(GameConfig::SIDE_ID_TO_NAME[0], "无");
  // A visit that needs no token names index 0.
  EXPECT_EQ(GameConfig::tokenIndexOf(0), 0);
  EXPECT_EQ(GameConfig::tokenIndexOf(240), 2);
  // An unknown id gives -1, which keeps it apart from index 0, the answer for a visit without a
  // token.
  EXPECT_EQ(GameConfig::tokenIndexOf(7), -1);
}

TEST_F(GameConfigTest, LookupsByDataId) {
  EXPECT_EQ(GameConfig::PRO_TO_ID[1], "气血");
  EXPECT_EQ(GameConfig::PRO_TO_ID[16], "减伤率");
  EXPECT_EQ(GameConfig::PRO_TO_ID[18], "免控率");
  EXPECT_EQ(GameConfig::EQUIP_POS_TO_PRO_NAME[3], "agile");
  EXPECT_EQ(GameConfig::GEST_TYPE_TO_PRO[8], "hp");
  EXPECT_EQ(GameConfig::GEST_POS_TO_NAME[5], "攻击");
  EXPECT_EQ(GameConfig::WATH_ID_TO_COLOR[4], 0xDDAF01u);
  EXPECT_EQ(GameConfig::STUDENT_ID_TO_NAME[3], "师傅");
  // Ids from data outside an array give the fallback, never a read past its end.
  EXPECT_EQ(GameConfig::lookup(GameConfig::HERO_COLOR, 5, std::string_view("")), "");
  EXPECT_EQ(GameConfig::lookup(GameConfig::HERO_COLOR, -1, std::string_view("?")), "?");
  // Index 4 is the last entry, since 5 already gives the fallback above. The fallback argument may
  // be left out.
  EXPECT_EQ(GameConfig::lookup(GameConfig::HERO_COLOR, 4), "黄");
}

// The surnames are ordered by length: indexes 0 to 145 have one character, 146 to 201 have two.
// Lengths are counted in characters, not bytes; "赵" is one character but three bytes in UTF-8.
TEST_F(GameConfigTest, NameListsHaveTheirShape) {
  const auto& first = GameConfig::REG_FRIST_NAMES;
  for (std::size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(platform::utf8::length(first[i]), i < 146 ? 1u : 2u) << i;
  EXPECT_EQ(first[0], "赵");
  EXPECT_EQ(first[145], "帅");
  EXPECT_EQ(first[146], "梁丘");
  EXPECT_EQ(first[201], "羊舌");
  std::set<std::string_view> distinct;
  for (auto name : GameConfig::REG_SECOND_NAMES) {
    EXPECT_EQ(platform::utf8::length(name), 2u) << name;
    distinct.insert(name);
  }
  // The given names contain repeats on purpose of this check: removing them would shift the later
  // indexes, and "咏荷" would no longer be at 225.
  EXPECT_LT(distinct.size(), GameConfig::REG_SECOND_NAMES.size());
  EXPECT_EQ(GameConfig::REG_SECOND_NAMES[225], "咏荷");
}

// A draw is multiplied by the last index and rounded, halves upwards. For 0.5 that is 0.5 x 201 =
// 100.5, so 101, and 0.5 x 225 = 112.5, so 113. The first and last names each cover half a step
// and so come up half as often as an inner entry.
TEST_F(GameConfigTest, RandomRoleNameUsesTheNearestIndex) {
  struct Case {
    double r1, r2;
    std::string_view first, second;
  };
  const auto& f = GameConfig::REG_FRIST_NAMES;
  const auto& g = GameConfig::REG_SECOND_NAMES;
  const Case cases[] = {
      {0.0, 0.0, f[0], g[0]},
      {0.999999, 0.999999, f[201], g[225]},
      {0.5 / 201, 0.5 / 225, f[1], g[1]},  // halves go up
      {0.49 / 201, 0.49 / 225, f[0], g[0]},
      {0.5, 0.5, f[101], g[113]},
      {-1, 7, f[0], g[225]},  // out-of-range draws stay within the lists
  };
  for (const auto& c : cases)
    EXPECT_EQ(GameConfig::randomRoleName(c.r1, c.r2), std::string(c.first) + std::string(c.second)) << c.r1;
}

}  // namespace
