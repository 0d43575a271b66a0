// The player information sheet through its real host: what it shows, the stamina countdown on the
// virtual clock, the stamina purchase and the shortcuts to the screens that raise each figure.
#include <gtest/gtest.h>

#include "PowerFixture.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleName.h"
#include "core/RouteWait.h"
#include "modules/hero/Hero.h"
#include "data/DataManager.h"
#include "modules/infoList/InfoList.h"
#include "modules/mental/Mental.h"
#include "modules/role/Role.h"
#include "platform/input/TouchProcessor.h"
#include "platform/value/Json.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"
#include "support/net/Loopback.h"

using core::ModuleManager;
using core::ModuleName;
using modules::infoList::InfoListUI;
using platform::Value;
using testsupport::StubModules;

namespace {

// Tests open the sheet themselves, some of them several times, and may leave it open for TearDown
// to destroy.
class InfoSheetTest : public testsupport::power::PowerTest {
 protected:
  void SetUp() override {
    PowerTest::SetUp();
    // Stubs stand in for the shortcut targets, so a test can read from StubModules::opened which
    // module was asked for and with what arguments.
    StubModules::registerNames({ModuleName::RECHARGE, ModuleName::HOCK, ModuleName::VIP});
    for (const char* n : {"addBtn", "skillNull2"})
      if (!core::Global::assetManager().getTexture(n))
        core::Global::assetManager().addTexture(n, testsupport::solidTexture(60, 60, 0x806040));
  }
  void TearDown() override {
    // The sheet goes before the bench it runs on. Tests that destroyed it themselves leave a null
    // here.
    if (auto m = ModuleManager::getModule(ModuleName::INFO_LIST, false)) m->destroy();
    PowerTest::TearDown();
  }
  // Opens the sheet once its own countdown request has had its (empty) answer.
  void open() {
    // Counted before entering, so that a request from an earlier opening in the same test cannot
    // end the wait: with one already logged, the wait needs a second.
    const std::size_t before = sent("02008").size();
    ModuleManager::enterModule(ModuleName::INFO_LIST);
    ASSERT_TRUE(ui());
    ASSERT_TRUE(pumpUntil([&] { return sent("02008").size() > before; }));
    // The wait above ends when the request is logged, not when its answer arrives. This extra
    // pumping lets the answer come in before the test pushes a countdown of its own.
    testnet::pumpFor(30);
  }
  // Null when the module is gone, so a test that looks at the view after a destroy has to keep its
  // own pointer.
  std::shared_ptr<InfoListUI> ui() {
    auto m = host<modules::infoList::InfoList>(ModuleName::INFO_LIST);
    return m ? m->view() : nullptr;
  }
  // Starts from the fixture role on each call, so changes do not add up: a field left out goes
  // back to its fixture value.
  void role(std::initializer_list<std::pair<const char*, Value>> changes) {
    Value r = fixtureRole();
    for (const auto& [k, v] : changes) r.set(k, v);
    push("08002", r);
  }
  std::string countdown() { return ui()->_timeText->text(); }
};

}  // namespace

TEST_F(InfoSheetTest, TheSheetShowsThePlayerTheMainHeroAndTheFormation) {
  open();
  EXPECT_EQ(ui()->_nameText->text(), "乙");
  EXPECT_EQ(ui()->_levelText->text(), "20级");
  EXPECT_EQ(ui()->_factionText->text(), "正派");
  EXPECT_EQ(ui()->_titleText->text(), "一方豪杰");
  EXPECT_EQ(ui()->_powerText->text(), "5000");
  EXPECT_EQ(ui()->_ybText->text(), "800");
  EXPECT_EQ(ui()->_vouchersText->text(), "20");
  EXPECT_EQ(ui()->_moneyText->text(), "9000");
  EXPECT_EQ(ui()->_popularityText->text(), "120");
  EXPECT_EQ(ui()->_vitText->text(), "47/50");
  EXPECT_EQ(ui()->_vipText->text(), "1");
  EXPECT_EQ(ui()->_teamText->text(), "3/5");
  EXPECT_EQ(ui()->_moveName->text(), "开山掌");
  EXPECT_EQ(ui()->_passiveName->text(), "铁布衫");
  EXPECT_EQ(ui()->_head->_type, 6);
  EXPECT_EQ(ui()->_head->myData["faction"].toText(), "1") << "the player's camp on the main hero's record";
  EXPECT_EQ(ui()->_expText->text(), "30/120");
  // The cover hides the part still to be earned: 30 of 120 fills 82.5 of the 330, which leaves a
  // cover of 247.5.
  EXPECT_DOUBLE_EQ(ui()->expCoverWidth(), 330 - 330 * 30.0 / 120);
  EXPECT_EQ(countdown(), "") << "nothing running before a countdown reply";
}

TEST_F(InfoSheetTest, ABarWhoseMaximumIsZeroShowsFull) {
  // Changed before the sheet opens, so that its first drawing already meets the zero divisor.
  data::DataManager::getHeroDataById(Value("9101")).set("next_exp", "0");
  open();
  EXPECT_DOUBLE_EQ(ui()->expCoverWidth(), 0);
  EXPECT_FALSE(ui()->_expCover->visible());
}

// The role has 47 of 50 stamina, so three points are due: the first after need_time (100 s), the
// others after vit_time (300 s) each. The steps below add up to 100, 300 and 300 seconds, and the
// text restarts at 05:00 after the first two points.
TEST_F(InfoSheetTest, TheCountdownRunsDownPointByPointAndEndsEmpty) {
  for (bool topLevel : {false, true}) {
    SCOPED_TRACE(topLevel ? "payload at the top" : "payload under data");
    open();
    const Value body = Value::object({{"need_time", 100}, {"vit_time", 300}});
    // The same body is accepted bare or wrapped in a data object, and the whole run is repeated
    // for both.
    push("02008", topLevel ? body : Value::object({{"data", body}}));
    seconds(1);
    EXPECT_EQ(countdown(), "01:39");
    seconds(98);
    EXPECT_EQ(countdown(), "00:01");
    seconds(1);
    EXPECT_EQ(countdown(), "05:00");
    seconds(1);
    EXPECT_EQ(countdown(), "04:59");
    seconds(299);
    EXPECT_EQ(countdown(), "05:00") << "the second point";
    seconds(300);
    EXPECT_EQ(countdown(), "") << "the third point: full";
    EXPECT_EQ(ui()->pointsLeft(), 0);
    ModuleManager::getModule(ModuleName::INFO_LIST, false)->destroy();
  }
}

TEST_F(InfoSheetTest, MinutesAreUnboundedAndZeroIsEmpty) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  // Minutes are not carried into hours: 3725 s is 62 * 60 + 5, hence 62:05. Zero and negative
  // values give an empty text, not 00:00.
  const Case cases[] = {{3725, "62:05"}, {59, "00:59"}, {600, "10:00"}, {0, ""}, {-3, ""}};
  for (const Case& c : cases) EXPECT_EQ(InfoListUI::countdownText(c.seconds), c.text) << c.seconds;
  open();
  push("02008", Value::object({{"data", Value::object({{"need_time", 3725}, {"vit_time", 300}})}}));
  EXPECT_EQ(countdown(), "62:05");
  push("02008", Value::object({{"data", Value::object({{"need_time", 0}, {"vit_time", 300}})}}));
  EXPECT_EQ(countdown(), "62:05") << "a zero leaves a running count";
}

TEST_F(InfoSheetTest, ARolePushRedrawsStaminaAndCurrenciesAndAFullRoleStopsTheCount) {
  open();
  push("02008", Value::object({{"data", Value::object({{"need_time", 100}, {"vit_time", 300}})}}));
  // curr_vit 50 reaches the maximum of 50, so the count started just above has nothing left to
  // wait for.
  role({{"yb", "700"}, {"vouchers", "5"}, {"money", "1"}, {"curr_vit", "50"}});
  EXPECT_EQ(ui()->_ybText->text(), "700");
  EXPECT_EQ(ui()->_vouchersText->text(), "5");
  EXPECT_EQ(ui()->_moneyText->text(), "9000") << "silver is not redrawn";
  EXPECT_EQ(ui()->_vitText->text(), "50/50");
  EXPECT_EQ(countdown(), "");
  press(*ui()->_vitAdd);
  // Comparing the whole list also proves that the press raised exactly one toast.
  EXPECT_EQ(toasts(), (std::vector<std::string>{InfoListUI::FULL}));
  EXPECT_FALSE(ui()->_alert);
}

TEST_F(InfoSheetTest, ThePurchaseRefusalsToastAndOpenNoDialog) {
  struct Case {
    const char* buys;
    const char* vip;
    const char* toast;
  };
  // The rows hold purchases made, VIP level and expected toast. Three purchases use up the day at
  // VIP 1, whereas at VIP 3 the same three pass that check and fail on the price.
  const Case cases[] = {{"3", "1", "今日购买次数已用完，提升VIP等级可增加次数"},
                        {"0", "9", InfoListUI::NO_VIT},
                        {"3", "3", InfoListUI::NO_VIT}};  // no price for the 4th purchase
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buys);
    open();
    role({{"vit_buy_times", c.buys}, {"vip_lv", c.vip}});
    press(*ui()->_vitAdd);
    ASSERT_FALSE(toasts().empty());
    // Looks at the newest toast, since those of earlier rounds may still be in the box.
    EXPECT_EQ(toasts().back(), c.toast);
    EXPECT_FALSE(ui()->_alert);
    EXPECT_FALSE(hudLocked());
    ModuleManager::getModule(ModuleName::INFO_LIST, false)->destroy();
  }
}

TEST_F(InfoSheetTest, TheConfirmNamesTheNextPriceAndThePurchasesLeft) {
  open();
  press(*ui()->_vitAdd);
  ASSERT_TRUE(ui()->_alert);
  EXPECT_EQ(ui()->_alert->message->text(), "是否花费100元宝回复体力？（还能购买2次）");
  ASSERT_TRUE(ui()->_veil);
  EXPECT_DOUBLE_EQ(ui()->_veil->alpha(), 0.7);
  EXPECT_TRUE(hudLocked());
  // Cancelling has to undo all three effects of the dialog: the alert, the veil and the lock on
  // the HUD's bottom bar.
  press(*ui()->_alert->closeBtn);
  EXPECT_FALSE(ui()->_alert);
  EXPECT_FALSE(ui()->_veil);
  EXPECT_FALSE(hudLocked());
  // Gives a wrongly sent purchase time to reach the log; checked at once, the log could be empty
  // merely because nothing had been delivered yet.
  testnet::pumpFor(30);
  EXPECT_TRUE(sent("04028").empty());
  frames(40);  // past the button's guard
  press(*ui()->_vitAdd);
  ASSERT_TRUE(ui()->_alert);
  press(*ui()->_alert->okBtn);
  EXPECT_FALSE(ui()->_alert);
  EXPECT_FALSE(ui()->_veil);
  EXPECT_FALSE(hudLocked());
  ASSERT_TRUE(pumpUntil([&] { return sent("04028").size() == 1; }));
}

TEST_F(InfoSheetTest, DestroyStopsTheCountAndClosesAnOpenConfirm) {
  open();
  push("02008", Value::object({{"data", Value::object({{"need_time", 100}, {"vit_time", 300}})}}));
  ASSERT_TRUE(ui()->ticking());
  press(*ui()->_vitAdd);
  ASSERT_TRUE(hudLocked());
  // Keeps the view alive past the destroy, after which ui() can no longer reach it.
  const auto sheet = ui();
  ModuleManager::getModule(ModuleName::INFO_LIST, false)->destroy();
  EXPECT_FALSE(hudLocked());
  EXPECT_FALSE(sheet->ticking());
  EXPECT_FALSE(sheet->_alert);
  push("02008", Value::object({{"data", Value::object({{"need_time", 50}, {"vit_time", 300}})}}));
  // The clock is not advanced in this test, so 100 is the value from the first push; a view still
  // listening would show 50.
  EXPECT_EQ(sheet->countdown(), 100) << "no longer listening";
}

TEST_F(InfoSheetTest, EveryShortcutReachesItsModuleWithItsArguments) {
  struct Case {
    const char* control;
    std::string module;
    Value args;
  };
  // A null Value means that the arguments are not checked for that row.
  const Case cases[] = {{"power", ModuleName::HERO, Value()},
                        {"yb", ModuleName::RECHARGE, Value()},
                        {"money", ModuleName::HOCK, Value()},
                        {"popularity", ModuleName::BIWUCHANG, Value()},
                        {"vip", ModuleName::VIP, Value::object({{"back", ModuleName::ROLE_INFO}})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // Returns to a known page first, so the current module checked below cannot be left over from
    // the round before.
    ModuleManager::switchModule("home.Home");
    open();
    // Cleared after the sheet is open, so what gets recorded comes from the shortcut alone.
    StubModules::opened.clear();
    for (const auto& b : {ui()->_powerAdd, ui()->_ybAdd, ui()->_moneyAdd, ui()->_popularityAdd, ui()->_vipBtn})
      if (b->sname == c.control) press(*b);
    ASSERT_TRUE(ModuleManager::getCurrentModule());
    EXPECT_EQ(ModuleManager::getCurrentModule()->Name(), c.module);
    // The hero page is the real module here, not a stub, and so leaves no entry in
    // StubModules::opened.
    if (c.module != ModuleName::HERO) {
      ASSERT_EQ(StubModules::opened.size(), 1u);
      EXPECT_EQ(StubModules::opened[0].first, c.module);
      if (c.args.isObject()) { EXPECT_EQ(StubModules::opened[0].second["back"].toText(), c.args["back"].toText()); }
    }
    if (auto m = ModuleManager::getModule(ModuleName::INFO_LIST, false)) m->destroy();
  }
}

// The route has several steps: the hero page becomes current, the role page appears on it, and
// that page then opens the child named in _enterModName. The passive box leads to MENTAL, the move
// box to ACTION_SKILL.
TEST_F(InfoSheetTest, TheSkillBoxesEndOnTheHeroPageWithTheirWindowOverTheRolePage) {
  struct Case {
    bool passive;
    const char* child;
  };
  for (const Case c : {Case{true, ModuleName::MENTAL}, Case{false, ModuleName::ACTION_SKILL}}) {
    SCOPED_TRACE(c.child);
    ModuleManager::switchModule("home.Home");
    open();
    press(c.passive ? *ui()->_passiveBox : *ui()->_moveBox);
    ASSERT_TRUE(pumpUntil([&] {
      // A frame is run on each poll so that the route can advance while the test waits.
      frame();
      return ModuleManager::getModule(c.child, false) != nullptr;
    }));
    EXPECT_EQ(ModuleManager::getCurrentModule()->Name(), ModuleName::HERO);
    auto r = host<modules::role::Role>(ModuleName::ROLE);
    ASSERT_TRUE(r && r->_roleUI);
    EXPECT_EQ(r->_roleUI->_enterModName, c.child);
    if (c.passive) {
      auto mental = host<modules::mental::Mental>(ModuleName::MENTAL);
      ASSERT_TRUE(mental);
      EXPECT_EQ(mental->args()["choseHero"]["id"].toText(), "9101");
    }
    ModuleManager::getModule(c.child, false)->destroy();
    if (auto m = ModuleManager::getModule(ModuleName::INFO_LIST, false)) m->destroy();
  }
}

// Checks that an abandoned route stays dead even when the page it was waiting for turns up later.
TEST_F(InfoSheetTest, AShortcutFollowedByAnotherSwitchEntersNothingLater) {
  ModuleManager::switchModule("home.Home");
  open();
  // A hero page that never shows the role page.
  StubModules::registerNames({ModuleName::HERO});
  press(*ui()->_passiveBox);
  ASSERT_EQ(ModuleManager::getCurrentModule()->Name(), ModuleName::HERO);
  EXPECT_TRUE(core::RouteWait::pending());
  ModuleManager::switchModule("home.Home");
  EXPECT_FALSE(core::RouteWait::pending()) << "the next switch drops the wait";
  if (auto m = ModuleManager::getModule(ModuleName::INFO_LIST, false)) m->destroy();
  // Puts the real hero page back in place of the stub. Its role page now does appear, which is the
  // very event an undropped wait would react to.
  modules::hero::registerHeroModules();
  ModuleManager::switchModule(ModuleName::HERO);
  ASSERT_TRUE(pumpUntil([&] {
    frame();
    auto r = host<modules::role::Role>(ModuleName::ROLE);
    return r && r->_roleUI;
  }));
  // Extra frames give a late entry the chance to happen before the test asserts that none did.
  frames(30);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::MENTAL, false));
  EXPECT_TRUE(host<modules::role::Role>(ModuleName::ROLE)->_roleUI->_enterModName.empty());
}
