// The equipment host on the stand-in's "equip" scenario: the first page chosen from the
// arguments, the tabs by role level, tab changes, the crafting badge, the way home, and the
// hero strip the pages share.
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/HeroStrip.h"
#include "modules/common/KitServices.h"
#include "modules/common/PublicTimes.h"
#include "platform/value/Json.h"
#include "support/equip/EquipFixture.h"
#include "support/home/StubModules.h"

using core::ModuleManager;
using core::ModuleName;
using modules::common::HeroStrip;
using platform::Value;

namespace {

// The selected tab and the entered page are read separately because they can disagree: page 3
// leaves the strengthening tab selected while no page name is set at all.
class EquipHost : public testsupport::EquipTest {
 protected:
  std::string tab() const { return host()->_equipUI->nav()->chickBtn->sname; }
  std::string page() const { return host()->_equipUI->_enterModName; }
  // The index counts the tabs shown at that moment, from 0. With the full bar 0 is strengthening,
  // 1 washing and 2 crafting; an index beyond the bar throws from at().
  void tapTab(int index) {
    tapOn(host()->_equipUI->nav()->buttons().at(static_cast<std::size_t>(index)));
    frame();
  }
  // Writes into the stored role data, so the level test calls it before the host opens and its
  // tabs are built.
  static void setLevel(const char* lv) { data::DataManager::getData("role_data").set("level", Value(lv)); }
};

TEST_F(EquipHost, WithoutArgumentsStrengtheningOpensOnTheMainHero) {
  openHost();
  ASSERT_TRUE(host() && host()->_equipUI);
  EXPECT_EQ(tab(), "equipStrongBtn");
  EXPECT_EQ(page(), ModuleName::EQUIP_STRONG);
  ASSERT_TRUE(strong());
  EXPECT_EQ(strong()->_choseHero.get("id").toInt(), 9001);
  EXPECT_FALSE(strong()->strip()->switchOn());
  EXPECT_EQ(strong()->_showItemId, 0);
  // A row's type tells its state: 9 is closed, 10 is open for strengthening and 12 is open for
  // washing.
  for (const auto& r : strong()->_listArr) EXPECT_EQ(r->_type, 9);
  EXPECT_EQ(host()->_equipUI->nav()->buttons().size(), 4u);
  EXPECT_EQ(modules::common::services::equipAssets, &core::Global::assetManager())
      << "the washing rows take their mode images from the shared manager";
}

TEST_F(EquipHost, ArgumentsChooseThePageTheHeroAndTheOpenRow) {
  // Unworn expects the strip's switch on and no chosen hero, whether heroId is null or left out
  // beside an item. Open is the bag id of the row that must be unfolded. An empty page name means
  // that no page may be entered, although the strengthening tab is still the selected one.
  struct Case {
    const char* args;
    const char* tab;
    const char* page;
    bool unworn;
    int open;
  } cases[] = {
      {R"({"page":1,"heroId":null,"itemId":8012})", "equitWashBtn", ModuleName::EQUIP_WASH, true, 8012},
      {R"({"page":0,"itemId":8011})", "equipStrongBtn", ModuleName::EQUIP_STRONG, true, 8011},
      {R"({"page":0,"heroId":9001,"itemId":8003})", "equipStrongBtn", ModuleName::EQUIP_STRONG, false, 8003},
      {R"({"page":3})", "equipStrongBtn", "", false, 0},
      {R"({"page":"x"})", "equipStrongBtn", "", false, 0},
      // The gem host reads its page by the same rule.
      {R"({"page":null,"itemId":8011})", "equipStrongBtn", ModuleName::EQUIP_STRONG, true, 8011},
      {R"({"page":"1","heroId":null,"itemId":8012})", "equitWashBtn", ModuleName::EQUIP_WASH, true, 8012},
      {R"({"page":1.5})", "equipStrongBtn", "", false, 0},
      {R"({"page":true})", "equipStrongBtn", "", false, 0},
      {R"({"page":""})", "equipStrongBtn", "", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    openHost(platform::json::parse(c.args).value);
    ASSERT_TRUE(host() && host()->_equipUI);
    EXPECT_EQ(tab(), c.tab);
    EXPECT_EQ(page(), c.page);
    const std::string p = c.page;
    // A page value such as 3, 1.5, true or an empty string enters nothing, so there is no strip or
    // row to look at; for those cases the absence of the strengthening module is checked instead.
    // The text "1" and null do count as pages, 1 and 0.
    if (!p.empty()) {
      auto m = ModuleManager::getModule(p, false);
      ASSERT_TRUE(m);
      modules::common::EquipWorkPage* ui =
          p == ModuleName::EQUIP_WASH ? static_cast<modules::common::EquipWorkPage*>(wash().get()) : strong().get();
      ASSERT_TRUE(ui);
      EXPECT_EQ(ui->strip()->switchOn(), c.unworn);
      EXPECT_EQ(ui->_choseHero.isNull(), c.unworn);
      EXPECT_EQ(ui->_showItemId, c.open);
      auto row = ui->rowOf(c.open);
      ASSERT_TRUE(row);
      EXPECT_EQ(row->_type, p == ModuleName::EQUIP_WASH ? 12 : 10);
    } else {
      EXPECT_FALSE(ModuleManager::getModule(ModuleName::EQUIP_STRONG, false));
    }
    // Each case needs a newly opened host, as the arguments are what is under test; leaving for
    // home also shows that the host takes its page down with it.
    ModuleManager::switchModule(ModuleName::HOME);
    frame();
    ASSERT_FALSE(host()) << "the host closes with its page";
    EXPECT_FALSE(ModuleManager::getModule(ModuleName::EQUIP_STRONG, false));
    EXPECT_FALSE(ModuleManager::getModule(ModuleName::EQUIP_WASH, false));
  }
}

// The washing page asked for does not exist at level 9, so the host falls back to strengthening
// but keeps the rest of the arguments, and row 8002 still opens there.
TEST_F(EquipHost, BelowLevelTenOnlyStrengtheningExistsAndOpensForAnyPage) {
  setLevel("9");
  openHost(platform::json::parse(R"({"page":1,"heroId":9001,"itemId":8002})").value);
  ASSERT_TRUE(host() && host()->_equipUI);
  ASSERT_EQ(host()->_equipUI->nav()->buttons().size(), 1u);
  EXPECT_EQ(host()->_equipUI->nav()->buttons()[0]->_text->text(), "强 化");
  EXPECT_EQ(page(), ModuleName::EQUIP_STRONG);
  ASSERT_TRUE(strong());
  EXPECT_EQ(strong()->_showItemId, 8002);
  EXPECT_FALSE(wash());
}

TEST_F(EquipHost, TabsSwapPagesWithoutArgumentsAndTheSelectedTabDoesNothing) {
  openHost(platform::json::parse(R"({"page":1,"heroId":null,"itemId":8012})").value);
  // Holding this pointer keeps the first page alive, so a page built anew could not get the same
  // address and pass the comparison by accident.
  auto first = wash();
  ASSERT_TRUE(first);
  tapTab(1);
  EXPECT_EQ(wash(), first) << "the selected tab neither destroys nor reopens its page";
  tapTab(0);
  EXPECT_FALSE(wash());
  EXPECT_EQ(page(), ModuleName::EQUIP_STRONG);
  ASSERT_TRUE(strong());
  // The host was opened for unworn pieces, yet the new page starts on the main hero with no open
  // row: a tab change does not carry the opening arguments over.
  EXPECT_EQ(strong()->_choseHero.get("id").toInt(), 9001);
  EXPECT_EQ(strong()->_showItemId, 0);
  tapTab(2);
  EXPECT_FALSE(strong());
  EXPECT_EQ(page(), ModuleName::EQUIP_MAKE);
  EXPECT_EQ(testsupport::StubModules::opened.back().first, ModuleName::EQUIP_MAKE);
  // Both forms of "no arguments" are accepted, a null value and an empty container.
  EXPECT_TRUE(testsupport::StubModules::opened.back().second.isNullish() ||
              testsupport::StubModules::opened.back().second.size() == 0);
}

TEST_F(EquipHost, TheCraftingBadgeShowsWhileItsFlagIsSet) {
  // The first entry is the crafting flag. It has to be set before the host opens for the badge to
  // be there from the start.
  modules::common::PublicTimes::TIMES = Value::array({Value(1), Value(0), Value(0)});
  openHost();
  auto badge = host()->_equipUI->badge();
  ASSERT_TRUE(badge);
  EXPECT_TRUE(badge->parent());
  const auto b = badge->getBounds(stage.get());
  EXPECT_NEAR(b.x, 395, 0.5);
  EXPECT_NEAR(b.y, 122, 0.5);
  // Clearing entry 0 takes the badge off its parent while the page stays open. The pointer held
  // here keeps the object itself alive, so its parent can still be asked for.
  modules::common::PublicTimes::setTimeWidthPos(0);
  frame();
  EXPECT_FALSE(badge->parent());
}

TEST_F(EquipHost, NoBadgeWithoutTheFlag) {
  // The second flag is set on purpose, to show that a neighbour's flag does not raise the crafting
  // badge.
  modules::common::PublicTimes::TIMES = Value::array({Value(0), Value(1), Value(0)});
  openHost();
  EXPECT_FALSE(host()->_equipUI->badge());
}

TEST_F(EquipHost, TheCloseImageLeadsHome) {
  openHost();
  tapOn(host()->_equipUI->nav()->closeMark());
  settle();
  EXPECT_EQ(testsupport::StubModules::opened.back().first, ModuleName::HOME);
  EXPECT_FALSE(host());
  EXPECT_FALSE(strong());
}

TEST_F(EquipHost, TheTopBarFollowsTheRole) {
  openHost();
  auto role = fixtureRole();
  role.set("money", Value("123"));
  // The whole role is pushed with one field changed, so the rest of the top bar's data stays as
  // the fixture has it.
  push("08002", role);
  frame();
  EXPECT_EQ(host()->_equipUI->topPro()->moneyText->text(), "123");
}

// ---- Hero strip ----

TEST_F(EquipHost, TheStripLeadsWithTheMainHeroThenRowsAndLeavesTheBenchOut) {
  openStrong();
  ASSERT_TRUE(strong());
  const auto& heads = strong()->strip()->area()->_headBoxArr;
  std::vector<int> got;
  for (const auto& h : heads) got.push_back(h->myData.get("id").toInt());
  // Hero 9005 sits on the bench and gets no head; 9001 leads as the main hero whatever his place
  // in the formation.
  EXPECT_EQ(got, (std::vector<int>{9001, 9003, 9002, 9004}));
  for (std::size_t i = 0; i < heads.size(); ++i) {
    // Heads stand 109 apart from a margin of 5, so the four lie at 5, 114, 223 and 332.
    EXPECT_EQ(heads[i]->x(), 5 + 109 * static_cast<double>(i));
    EXPECT_EQ(heads[i]->_type, 2);
  }
  EXPECT_TRUE(heads[0]->choseStatus);
  const auto sw = strong()->strip()->switchButton()->getBounds(stage.get());
  EXPECT_NEAR(sw.x + sw.width / 2, 589, 0.5);
  EXPECT_NEAR(sw.y + sw.height / 2, 260, 0.5);
  EXPECT_EQ(strong()->strip()->band()->y(), 200);
}

TEST_F(EquipHost, AHeroListWithoutAMainHeroGivesTheFormationAlone) {
  Value heroes = data::DataManager::heroList();
  // With the main mark gone, 9001 is no longer moved to the front and falls back to the last place
  // in the formation order.
  for (const auto& h : heroes.items()) h.set("is_main", Value("0"));
  HeroStrip strip(heroes);
  std::vector<int> got;
  for (const auto& h : strip.heroes()) got.push_back(h.get("id").toInt());
  EXPECT_EQ(got, (std::vector<int>{9003, 9002, 9004, 9001}));
  // A value that is not a list gives an empty strip, and the switch must still change its state
  // and its picture name without any head to unmark.
  HeroStrip none(Value("not a list"));
  EXPECT_TRUE(none.heroes().empty());
  none.setSwitch(true);
  EXPECT_TRUE(none.switchOn());
  EXPECT_EQ(none.switchButton()->sname, "noWearBtn1");
}

}  // namespace
