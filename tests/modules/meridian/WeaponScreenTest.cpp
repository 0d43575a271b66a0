// The divine weapon: the weapon table's reading rules, the pages by unsealed count, the unseal
// with and without its question, the recharge dialog, paging with one and two weapons, rebuilds
// on role pushes, item nodes and what destroy leaves on the frame clock.
#include <gtest/gtest.h>

#include "MeridianFixture.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/FristPayAlert.h"
#include "modules/weapon/ui/WeaponTable.h"
#include "platform/anim/Juggler.h"
#include "platform/input/TouchProcessor.h"
#include "platform/text/TextField.h"
#include "support/net/Loopback.h"

using modules::weapon::WeaponTable;
using modules::weapon::WeaponUI;
using platform::Value;

namespace {

// Checks the weapon table's reading rules on plain values first, then the weapon screen built from
// them. The role's shenqi text gives the unsealed count of each weapon, and from that count follow
// the lights, lines, pulses, flames and price of its page. cost_tips decides whether an unseal
// asks first or sends request 03022 at once. The screen tests store both fields before opening,
// and a later role push rebuilds the pages.
TEST(WeaponTableRules, CountsFlagsAndGrouping) {
  struct Case {
    const char* shenqi;
    std::size_t weapons;
    std::vector<int> counts;
  };
  // Entries go to the weapons in order. In "x,,9,-1" the text, the gap and the negative number
  // give 0 and 9 is cut to 7, the number of nodes. Missing entries count 0 and surplus ones are
  // dropped.
  const Case cases[] = {{"", 3, {0, 0, 0}},          {"3,7", 3, {3, 7, 0}},   {"2", 2, {2, 0}},
                        {"x,,9,-1", 4, {0, 0, 7, 0}}, {"1,2,3,4", 2, {1, 2}}, {"5", 0, {}}};
  for (const auto& c : cases) EXPECT_EQ(WeaponTable::counts(c.shenqi, c.weapons), c.counts) << c.shenqi;
  // Fields are split at "|" and counted from 0, so field 3 is the fourth. The question is due only
  // when that field exists and is 0.
  EXPECT_TRUE(WeaponTable::confirmDue("0|0|0|0"));
  EXPECT_FALSE(WeaponTable::confirmDue("0|0|0|1"));
  EXPECT_FALSE(WeaponTable::confirmDue("0|0|0")) << "no field 3";
  // Rows 2 and 3 make weapon 1 and row 1 makes weapon 2. Row 4 has no numeric weapon and row 5 no
  // numeric place, so two weapons remain.
  const Value table = Value::array({
      Value::object({{"id", "1"}, {"shenqi_id", "2"}, {"pos", "1"}, {"shenqi_name", "乙"}}),
      Value::object({{"id", "2"}, {"shenqi_id", "1"}, {"pos", "1"}, {"shenqi_name", "甲一"}}),
      Value::object({{"id", "3"}, {"shenqi_id", "1"}, {"pos", "2"}, {"shenqi_name", "甲"}}),
      Value::object({{"id", "4"}, {"shenqi_id", "x"}, {"pos", "1"}}),
      Value::object({{"id", "5"}, {"shenqi_id", "1"}, {"pos", "?"}}),
  });
  const auto weapons = WeaponTable::weapons(table);
  ASSERT_EQ(weapons.size(), 2u);
  EXPECT_EQ(weapons[0].id, 1) << "in id order";
  EXPECT_EQ(weapons[0].rows.size(), 2u) << "rows without a numeric place are left out";
  EXPECT_EQ(weapons[0].name(), "甲") << "the second row names the weapon";
  EXPECT_EQ(weapons[1].name(), "乙") << "a weapon of one row is named by it";
}

class WeaponScreenTest : public testsupport::MeridianTest {
 protected:
  // The default tips leave field 3 at 0, so an unseal asks first unless the test passes other
  // tips.
  std::shared_ptr<WeaponUI> openWith(const std::string& shenqi, const std::string& tips = "0|0|0|0") {
    storeRole([&](Value& r) {
      r.set("shenqi", shenqi);
      r.set("cost_tips", tips);
    });
    return openWeapon();
  }
  // Keeps the weapons of the fixture table up to that id.
  static void keepWeapons(int upTo) {
    // The whole table is replaced by the shortened copy. Call this before openWith, because the
    // screen builds its pages from the table.
    Value rows = Value::array();
    for (const auto& r : data::DataManager::getConfigData(data::DataManager::T_WEAPON).items())
      if (r["shenqi_id"].toInt() <= upTo) rows.push(r);
    data::DataManager::setConfigData(data::DataManager::T_WEAPON, rows);
  }
  static int count(const platform::DisplayObject& o, const std::string& name) {
    return static_cast<int>(named(o, name).size());
  }
  static std::string text(const platform::DisplayObject& o, const std::string& name) {
    auto found = named(o, name);
    auto* t = found.empty() ? nullptr : dynamic_cast<platform::TextField*>(found[0].get());
    return t ? t->text() : "<none>";
  }
  static Value row(int weapon, std::size_t index) {
    std::size_t i = 0;
    // index counts only the rows of that weapon, because i++ is reached only after the weapon
    // matches. row(1, 3) is therefore the fourth row of weapon 1, and a place past the end gives
    // an empty Value.
    for (const auto& r : data::DataManager::getConfigData(data::DataManager::T_WEAPON).items())
      if (r["shenqi_id"].toInt() == weapon && i++ == index) return r;
    return Value();
  }
  void toPage(WeaponUI& ui, int p) {
    ui.pager()->scrollToPage(p);
    // Forty frames let the scroll finish, so the buttons can be tapped again afterwards.
    frames(40);
  }
  // Looks only at the layer's direct children, and gives null when there is no layer or no alert
  // of that name.
  platform::DisplayObjectPtr alert(const std::string& name) {
    const auto& layer = layers.alertLayer();
    for (int i = 0; layer && i < layer->numChildren(); ++i)
      if (layer->getChildAt(i)->name() == name) return layer->getChildAt(i);
    return nullptr;
  }
};

TEST_F(WeaponScreenTest, NothingUnsealedPulsesEveryFirstNode) {
  // An empty shenqi counts as 0 for each of the three weapons.
  auto ui = openWith("");
  ASSERT_TRUE(ui);
  ASSERT_EQ(ui->pages().size(), 3u);
  for (int w = 1; w <= 3; ++w) {
    SCOPED_TRACE(w);
    const auto& page = ui->pages()[w - 1];
    EXPECT_EQ(page.weapon, w);
    ASSERT_EQ(page.pulses.size(), 1u);
    EXPECT_TRUE(platform::Juggler::main().contains(page.pulses[0].get()));
    auto glows = named(*page.lower, "glow");
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_DOUBLE_EQ(glows[0]->x(), WeaponUI::CENTRES[0].x);
    EXPECT_DOUBLE_EQ(glows[0]->y(), WeaponUI::CENTRES[0].y);
    // With nothing unsealed the price comes from the weapon's first row, the one the next unseal
    // would pay for.
    EXPECT_EQ(page.price, row(w, 0)["yb_cost"].toText());
    EXPECT_EQ(text(*page.sprite, "price"), page.price);
    EXPECT_EQ(count(*page.upper, "light"), 0);
    EXPECT_EQ(count(*page.lower, "line"), 0);
    EXPECT_TRUE(page.flames.empty());
  }
}

TEST_F(WeaponScreenTest, ACompleteWeaponIsLitWithoutPriceOrButton) {
  // The text holds two entries for three weapons, so this one opening covers a full weapon and one
  // without an entry.
  auto ui = openWith("7,7");
  const auto& page = ui->pages()[0];
  EXPECT_EQ(count(*page.upper, "light"), 7);
  // Lines join neighbouring lit nodes, so seven nodes need six.
  EXPECT_EQ(count(*page.lower, "line"), 6);
  EXPECT_TRUE(page.pulses.empty());
  EXPECT_FALSE(page.unseal);
  EXPECT_EQ(count(*page.sprite, "price"), 0);
  EXPECT_EQ(count(*page.sprite, "jf1"), 0);
  EXPECT_EQ(count(*page.sprite, "gold"), 0);
  EXPECT_EQ(text(*page.sprite, "detail"), "");
  // Nodes 4 and 7 show items instead, which leaves five of the seven.
  EXPECT_EQ(page.flames.size(), 5u) << "a flame on every plain node";
  // Weapon 3 has no entry: it counts 0.
  EXPECT_EQ(ui->pages()[2].pulses.size(), 1u);
  EXPECT_EQ(count(*ui->pages()[2].upper, "light"), 0);
}

TEST_F(WeaponScreenTest, EveryUnsealAsksWhileFieldThreeIsZero) {
  auto ui = openWith("3,7,1");
  press(ui->pages()[0].unseal);
  release(ui->pages()[0].unseal);
  auto question = std::dynamic_pointer_cast<modules::common::FristPayAlert>(alert("FristPayAlert"));
  ASSERT_TRUE(question);
  // Three nodes are unsealed, so the next one is the fourth, at index 3, and the question names
  // its price.
  EXPECT_EQ(question->message->text(), modules::common::FristPayAlert::messageFor(row(1, 3)["yb_cost"].toInt()));
  // The press only opened the question; the request waits for its OK button.
  EXPECT_TRUE(sent("03022").empty());
  tapOn(question->okBtn);
  ASSERT_TRUE(pumpUntil([&] { return sent("03022").size() == 1; }));
  EXPECT_EQ(sent("03022")[0]["id"].toText(), "1");
  frame(400);
  // The one-row weapon has no next row: "--" reads 0 in the question.
  toPage(*ui, 2);
  EXPECT_EQ(ui->pages()[2].price, "--");
  tapOn(ui->pages()[2].unseal);
  question = std::dynamic_pointer_cast<modules::common::FristPayAlert>(alert("FristPayAlert"));
  ASSERT_TRUE(question);
  EXPECT_EQ(question->message->text(), modules::common::FristPayAlert::messageFor(0));
  tapOn(question->closeBtn);
  testnet::pumpFor(50);
  // The total is still the one request from weapon 1.
  EXPECT_EQ(sent("03022").size(), 1u) << "cancel sends nothing";
}

TEST_F(WeaponScreenTest, FieldThreeSetSendsAtOnceAndNeedYbOpensTheRechargeDialog) {
  auto ui = openWith("3,2", "0|0|0|1");
  // Weapon 2 stands on page 1, counted from 0, and has to be in view before its button can be
  // tapped.
  toPage(*ui, 1);
  (*server)->queueRefusal("03022", "need_yb");
  tapOn(ui->pages()[1].unseal);
  EXPECT_FALSE(alert("FristPayAlert"));
  ASSERT_TRUE(pumpUntil([&] { return sent("03022").size() == 1; }));
  const Value req = sent("03022")[0];
  EXPECT_EQ(req["mod"].toInt(), 3);
  EXPECT_EQ(req["act"].toInt(), 22);
  EXPECT_TRUE(req["id"].isString()) << "the weapon id as a JSON string";
  EXPECT_EQ(req["id"].toText(), "2");
  // The dialog follows the server's refusal, which comes back after the request was recorded, so
  // it needs a wait of its own.
  ASSERT_TRUE(pumpUntil([&] { return alert("GotoRechargeAlert") != nullptr; }));
}

TEST_F(WeaponScreenTest, OneWeaponHasNoPaging) {
  // The table is cut down before the screen opens, since the number of pages is settled there.
  keepWeapons(1);
  auto ui = openWith("3");
  ASSERT_EQ(ui->pages().size(), 1u);
  EXPECT_FALSE(ui->pager()->leftActive());
  EXPECT_FALSE(ui->pager()->rightActive());
  // Both arrows are tapped although they are inactive: the position must stay 0 on either side.
  for (const auto& arrow : {ui->pager()->right(), ui->pager()->left()}) {
    tapOn(arrow);
    frames(40);
    EXPECT_DOUBLE_EQ(ui->pager()->container()->horizontalScrollPosition(), 0);
  }
  EXPECT_FALSE(ui->pager()->leftActive());
  EXPECT_FALSE(ui->pager()->rightActive());
}

TEST_F(WeaponScreenTest, TwoWeaponsPageByArrowAndSwipe) {
  keepWeapons(2);
  auto ui = openWith("3,2");
  EXPECT_FALSE(ui->pager()->leftActive());
  EXPECT_TRUE(ui->pager()->rightActive());
  tapOn(ui->pager()->right());
  // Checked right after the tap, before any further frame, because the lock lasts only as long as
  // the scroll.
  EXPECT_FALSE(ui->pager()->container()->touchable()) << "locked while the scroll runs";
  EXPECT_FALSE(ui->pager()->right()->touchable());
  frames(40);
  EXPECT_DOUBLE_EQ(ui->pager()->container()->horizontalScrollPosition(), 640);
  EXPECT_TRUE(ui->pager()->leftActive());
  EXPECT_FALSE(ui->pager()->rightActive());
  EXPECT_TRUE(ui->pager()->container()->touchable());
  tapOn(ui->pager()->right());
  frames(40);
  EXPECT_DOUBLE_EQ(ui->pager()->container()->horizontalScrollPosition(), 640) << "no page beyond";
  // A swipe back to the first page.
  auto& t = stage->touches();
  // The finger goes from x 300 to 700 in ten steps of 40, and dragging to the right brings back
  // the page on the left.
  t.began(300, 450);
  for (int i = 1; i <= 10; ++i) {
    frame();
    t.moved(300 + 40 * i, 450);
  }
  frame();
  t.ended(700, 450);
  frames(60);
  EXPECT_DOUBLE_EQ(ui->pager()->container()->horizontalScrollPosition(), 0);
  EXPECT_FALSE(ui->pager()->leftActive());
  EXPECT_TRUE(ui->pager()->rightActive());
}

TEST_F(WeaponScreenTest, ARolePushRebuildsAndKeepsThePageInView) {
  auto ui = openWith("3,2");
  toPage(*ui, 1);
  // Holding the pulse keeps it alive through the rebuild, so the clock can be asked about this
  // very object.
  const auto oldPulse = ui->pages()[1].pulses.at(0);
  pushRole([](Value& r) {
    // Weapon 2 goes from 2 to 3 unsealed nodes, hence the three lights expected on its page.
    r.set("shenqi", "3,3");
    r.set("yb", "321");
  });
  EXPECT_EQ(ui->pager()->pageInView(), 1);
  EXPECT_DOUBLE_EQ(ui->pager()->container()->horizontalScrollPosition(), 640);
  EXPECT_FALSE(platform::Juggler::main().contains(oldPulse.get())) << "the old page's pulse is gone";
  // The pages are read from ui again, because the push replaced the ones built at opening.
  EXPECT_EQ(count(*ui->pages()[1].upper, "light"), 3);
  EXPECT_EQ(ui->topPro()->ybText->text(), "321");
  EXPECT_EQ(ui->pages().size(), 3u);
}

TEST_F(WeaponScreenTest, AnItemNodeKeepsItsGlowOnlyWhenUnsealed) {
  struct Case {
    const char* shenqi;
    bool unsealed;
  };
  // With 3 unsealed, node 4 is the next one and pulses; with 4 it is already unsealed and keeps a
  // glow of its own.
  for (const auto& c : {Case{"3", false}, Case{"4", true}}) {
    SCOPED_TRACE(c.shenqi);
    auto ui = openWith(c.shenqi);
    const auto& page = ui->pages()[0];
    ASSERT_EQ(page.boxes.size(), 2u) << "nodes 4 and 7 show items";
    const auto& box = page.boxes[0];
    EXPECT_EQ(static_cast<bool>(box->glow()), c.unsealed);
    if (c.unsealed) {
      EXPECT_DOUBLE_EQ(box->glow()->x(), 5);
      EXPECT_DOUBLE_EQ(box->glow()->y(), 5);
      auto still = named(*page.lower, "flash1");
      ASSERT_EQ(still.size(), 1u);
      // An unsealed item node has one still picture behind its box, enlarged 2.5 times, besides
      // the glow on the box.
      EXPECT_DOUBLE_EQ(still[0]->scaleX(), 2.5);
    } else {
      auto glows = named(*page.lower, "glow");
      ASSERT_EQ(glows.size(), 1u) << "the next item node pulses";
      // CENTRES counts from 0, so index 3 is node 4.
      EXPECT_DOUBLE_EQ(glows[0]->x(), WeaponUI::CENTRES[3].x);
    }
    EXPECT_FALSE(page.boxes[1]->glow()) << "node 7 is locked";
    core::ModuleManager::switchModule(core::ModuleName::HOME);
    frames(3);
    // Leaving the screen takes its art along, so the pictures are filled in again for the next
    // round.
    fillArt();
  }
}

TEST_F(WeaponScreenTest, TheOneRowWeaponShowsItsNameAndTooltipsFollowTheTouch) {
  auto ui = openWith("3,7,0");
  EXPECT_TRUE(shows(*ui->pages()[2].sprite, "炼妖壶"));
  // A weapon with several rows takes its name from the second, here row(1, 1).
  EXPECT_TRUE(shows(*ui->pages()[0].sprite, row(1, 1)["shenqi_name"].toText()));
  EXPECT_TRUE(shows(*ui, "神兵利器"));
  auto nodes = named(*ui->pages()[0].upper, "pos1");
  ASSERT_EQ(nodes.size(), 7u);
  press(nodes[1]);
  ASSERT_TRUE(ui->tip());
  EXPECT_TRUE(shows(*ui->tip(), row(1, 1)["detail"].toText()));
  // The tooltip stands 170 above and 150 left of the node's centre; nodes[1] and CENTRES[1] are
  // both the second node.
  EXPECT_DOUBLE_EQ(ui->tip()->y(), WeaponUI::CENTRES[1].y - 170);
  EXPECT_DOUBLE_EQ(ui->tip()->x(), WeaponUI::CENTRES[1].x - 150);
  release(nodes[1]);
  EXPECT_FALSE(ui->tip());
}

TEST_F(WeaponScreenTest, CloseLeadsHomeAndDestroyLeavesNothingOnTheClock) {
  // Four unsealed nodes on weapon 1 include an item node, so pulses, flames and a box glow are all
  // running.
  auto ui = openWith("4,2");
  // Plain addresses do not keep the animations alive; after the close the test only asks the clock
  // whether it still holds them.
  std::vector<const platform::IAnimatable*> running;
  for (const auto& page : ui->pages()) {
    for (const auto& p : page.pulses) running.push_back(p.get());
    for (const auto& f : page.flames) running.push_back(f.get());
    for (const auto& b : page.boxes)
      if (b->glow()) running.push_back(b->glow().get());
  }
  // This guards against an empty list, with which the checks below would pass without testing
  // anything.
  ASSERT_GE(running.size(), 5u);
  for (const auto* a : running) ASSERT_TRUE(platform::Juggler::main().contains(a));
  // The close button acts on the touch's start, so no release is needed.
  press(ui->closeButton());
  frames(3);
  EXPECT_EQ(core::ModuleManager::getCurrentModule()->Name(), core::ModuleName::HOME);
  EXPECT_FALSE(core::ModuleManager::getModule(core::ModuleName::WEAPON, false));
  for (const auto* a : running) EXPECT_FALSE(platform::Juggler::main().contains(a));
}

}  // namespace
