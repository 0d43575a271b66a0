/*
 * Checks HeroListBox, a list row whose type number picks its buttons, its head and its text lines.
 * Types 1 to 15 get a main button and a head, while other numbers leave just the fixed background
 * and name. Two sample records feed the rows, one for the player's own hero and one for another
 * player. Most rows are examined without a stage, since building them is enough to create their
 * parts; the chat button test places its row because it needs a hit test.
 */
#include <gtest/gtest.h>

#include "Kit2Fixture.h"
#include "core/CustomAssetManager.h"
#include "modules/common/HeroListBox.h"
#include "modules/common/KitServices.h"
#include "platform/display/Stage.h"

using namespace modules::common;
using namespace kit2test;
using platform::Value;

class HeroListBoxTest : public Kit2Test {
 protected:
  // A new record is made on each call, so a test may change its copy, or let a row write into it,
  // without touching another test.
  static Value ownHero() {
    return Value::object({{"id", 9001}, {"hero_id", 101}, {"hero_name", "令狐剑"}, {"hero_lv", 12}, {"rank", 3},
                          {"position", 1}, {"fighting", 3000}, {"is_fight", 1}, {"lw", "0"}});
  }
  // Similar fields hold different values so that a check can tell which one a row has read:
  // hero_id 102 against hero_ico 2, hero_lv 40 against level 41, rank 2 against quality 4.
  static Value player() {
    return Value::object({{"id", 77}, {"user_id", 501}, {"user_name", "乙"}, {"hero_name", "乙"}, {"hero_lv", 40},
                          {"rank", 2}, {"hero_id", 102}, {"hero_ico", 2}, {"role", 2}, {"quality", 4}, {"level", 41},
                          {"user_status", 2}, {"faction", 1}, {"top", 3}, {"fighting", 5200}, {"popularity", 88},
                          {"item_name", "太极拳谱残页"}});
  }
  // Pairs come out in the order in which ofType finds the buttons, so comparing two lists also
  // checks their order.
  static std::vector<std::pair<std::string, std::string>> buttons(HeroListBox& row) {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto* b : ofType<KitButton>(row)) out.push_back({b->caption(), b->sname});
    return out;
  }
};

TEST_F(HeroListBoxTest, FixedPartsAndName) {
  // 0 and 16 lie just outside the defined range, 1 and 15 are its ends.
  for (int type : {0, 16, 1, 15}) {
    HeroListBox row(player(), type);
    EXPECT_EQ(countNamed(row, "choseBoxBg"), 2);
    EXPECT_EQ(countNamed(row, "nameBg1"), 1);
    EXPECT_EQ(named(row, "nameBg1")[0]->height(), 30);
    EXPECT_TRUE(hasText(row, "乙"));
    EXPECT_EQ(row.rowWidth(), 612);
    const bool defined = type >= 1 && type <= 15;
    EXPECT_EQ(row._choseBtn != nullptr, defined) << type;
    EXPECT_EQ(row._head != nullptr, defined) << type;
  }
}

TEST_F(HeroListBoxTest, ButtonsPerType) {
  using B = std::vector<std::pair<std::string, std::string>>;
  const std::pair<int, B> cases[] = {
      {1, {{"选 择", ""}}},  {2, {{"选 择", ""}}},  {3, {{"突 破", ""}}},  {4, {{"争 夺", ""}}},
      {5, {{"解 救", ""}}},  {6, {{"出 师", ""}}},  {7, {{"验 收", "type2"}, {"加 速", "type1"}}},
      {8, {{"教 训", "type2"}, {"授 业", "type1"}}}, {9, {{"捣 蛋", "type2"}, {"孝 敬", "type1"}}},
      {10, {{"抢 夺", "type1"}}}, {11, {{"查 看", "type1"}}}, {12, {{"查 看", "type1"}}}, {13, {{"查 看", "type1"}}},
      {14, {{"", "chatBtn"}, {"删 除", "delBtn"}}}, {15, {{"", "chatBtn"}, {"羞 辱", "fightBtn"}}}};
  for (const auto& [type, expect] : cases) {
    // Types 1 to 3 list the player's own heroes, so they get that record; the rest show other
    // players.
    HeroListBox row(type <= 3 ? ownHero() : player(), type);
    EXPECT_EQ(buttons(row), expect) << type;
    // The main button is on top and a direct child of the row.
    EXPECT_EQ(row.getChildAt(row.numChildren() - 1), row._choseBtn) << type;
    EXPECT_EQ(row._choseBtn->parent(), &row);
  }
  HeroListBox seven(player(), 7);
  // In a row with two buttons the main one stands at 380 and the second 150 further right.
  EXPECT_EQ(seven._choseBtn->x(), 380);
  EXPECT_EQ(seven._secondBtn->x(), 530);
  EXPECT_EQ(seven._secondBtn->parent(), &seven);
}

TEST_F(HeroListBoxTest, OwnHeroLines) {
  HeroListBox fighting(ownHero(), 1);
  EXPECT_EQ(named(fighting, "fightLine").size(), 1u);
  EXPECT_TRUE(hasText(fighting, "已上阵"));
  EXPECT_TRUE(hasText(fighting, "战力"));
  EXPECT_EQ(textField(fighting, "3000")->format().color, 0xE60012u);
  EXPECT_EQ(fighting._head->_type, 5);
  // The head of an own hero takes no touches, unlike the head of another player, which
  // HeadsOfOtherPlayers expects to be touchable.
  EXPECT_FALSE(fighting._head->touchable());
  Value bench = ownHero();
  bench.set("is_fight", 0);
  HeroListBox benched(bench, 1);
  EXPECT_FALSE(hasText(benched, "已上阵"));
  // The fightLine part stays when the hero is on the bench; is_fight switches the label alone.
  EXPECT_EQ(named(benched, "fightLine").size(), 1u);
}

TEST_F(HeroListBoxTest, ComprehensionPoints) {
  // The value after lw_point wins wherever it stands: "lw_lv:3;lw_point:12" gives 12. Without that
  // key these cases give the first entry's value, so "lw_lv:3;x:4" gives 3. An empty string and a
  // plain "0" both read as "0".
  const std::pair<const char*, const char*> cases[] = {
      {"0", "0"}, {"", "0"}, {"lw_point:12;lw_lv:3", "12"}, {"lw_lv:3;lw_point:12", "12"}, {"lw_lv:3;x:4", "3"},
      {"5:12", "12"}};
  for (auto [lw, shown] : cases) EXPECT_EQ(HeroListBox::comprehension(lw), shown) << lw;
  Value hero = ownHero();
  hero.set("lw", "lw_lv:2;lw_point:12");
  HeroListBox row(hero, 2);
  EXPECT_EQ(named(row, "value").size(), 1u);
  EXPECT_EQ(static_cast<platform::TextField*>(named(row, "value")[0])->text(), "12");
  EXPECT_TRUE(hasText(row, "领悟"));
}

TEST_F(HeroListBoxTest, HeadsOfOtherPlayers) {
  // Held in a variable because the row changes the record it is given, and the check below reads
  // it back: hero_ico goes from 2 to 102.
  Value brief = player();
  HeroListBox disciple(brief, 4);
  // The portrait id comes from the hero table and is written into the entry.
  EXPECT_EQ(brief.get("hero_ico").toInt(), 102);
  EXPECT_EQ(disciple._head->_type, 8);
  EXPECT_EQ(disciple._head->_head->name(), "h102");
  EXPECT_TRUE(disciple._head->touchable());
  EXPECT_TRUE(hasText(disciple, "弟子"));

  HeroListBox master(player(), 8);
  EXPECT_EQ(master._head->_type, 7);
  EXPECT_EQ(master._head->_head->name(), "h2");
  // The border follows quality 4, not rank 2, and the number on the head is level 41, not hero_lv
  // 40.
  EXPECT_EQ(master._head->_border->name(), "smBorder4");
  EXPECT_TRUE(hasText(*master._head, "41"));

  HeroListBox loot(player(), 10);
  EXPECT_EQ(textField(loot, "太极拳谱残页")->format().color, 0x971610u);
  EXPECT_EQ(loot._head->_head->name(), "h2");  // not looked up for loot rows
}

TEST_F(HeroListBoxTest, RankingRowsCarryTheBadge) {
  // The type picks the field that is ranked: 11 reads hero_lv, 12 fighting and 13 popularity.
  const std::pair<int, std::pair<const char*, const char*>> cases[] = {
      {11, {"等级:", "40"}}, {12, {"战力:", "5200"}}, {13, {"声望:", "88"}}};
  for (const auto& [type, lv] : cases) {
    Value entry = player();
    // Set before the row is built, since the colour of the value is chosen while building.
    entry.set("my", 1);
    HeroListBox row(entry, type);
    EXPECT_TRUE(hasText(row, lv.first));
    // at(0) throws when the row has no value field, which fails the test instead of reading past
    // the end of an empty list.
    auto* value = static_cast<platform::TextField*>(named(row, "value").at(0));
    EXPECT_EQ(value->text(), lv.second);
    EXPECT_EQ(value->format().color, 0x950000u);
    EXPECT_EQ(countNamed(row, "topSign"), 1);
    EXPECT_EQ(static_cast<platform::TextField*>(named(row, "top")[0])->text(), "3");
    // The head is centred in a height of 121 and then moved down by 5. A head 81 high would stand
    // at 20 + 5 = 25.
    EXPECT_EQ(row._head->y(), (121 - row._head->height()) / 2 + 5);
  }
}

TEST_F(HeroListBoxTest, ResetDataRebuildsTheContentOnce) {
  HeroListBox row(ownHero(), 3);
  Value next = ownHero();
  next.set("fighting", 4100);
  next.set("is_fight", 0);
  // The content is replaced, not added to: the old power and the label must be gone, with one head
  // and one button left. The two backgrounds are fixed parts and must not double.
  row.reSetData(next);
  EXPECT_EQ(buttons(row), (std::vector<std::pair<std::string, std::string>>{{"突 破", ""}}));
  EXPECT_TRUE(hasText(row, "4100"));
  EXPECT_FALSE(hasText(row, "3000"));
  EXPECT_FALSE(hasText(row, "已上阵"));
  EXPECT_EQ(ofType<TeamHeadBox>(row).size(), 1u);
  EXPECT_EQ(countNamed(row, "choseBoxBg"), 2);
}

TEST_F(HeroListBoxTest, ChatButtonComesFromTheFriendsModule) {
  platform::assets::AssetManager friends;
  friends.addTexture("chatBtn", makeTexture({"chatBtn", 60, 60}));
  services::friendAssets = &friends;
  auto row = place(std::make_shared<HeroListBox>(player(), 14));
  // Cleared before the first ASSERT, which may leave the test early, because friends is a local
  // and the global pointer would outlive it. The row keeps the texture it took while it was built.
  services::friendAssets = nullptr;
  ASSERT_NE(row->_chatBtn, nullptr);
  EXPECT_NE(row->_chatBtn->_bg->texture(), nullptr);
  EXPECT_EQ(row->_chatBtn->x(), 400);
  // The host finds the row from the touched image.
  const auto b = row->_chatBtn->getBounds(&stage());
  // The touch lands on the image inside the button, 30 in from the corner of a 60 by 60 texture.
  // One parent up is the button and two up is the row, so an extra layer between them would break
  // that walk.
  auto* hit = stage().hitTest({b.x + 30, b.y + 30});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->parent(), row->_chatBtn.get());
  EXPECT_EQ(hit->parent()->parent(), row.get());
  // Without the module its button draws nothing.
  HeroListBox bare(player(), 15);
  EXPECT_EQ(bare._chatBtn->_bg->texture(), nullptr);
}
