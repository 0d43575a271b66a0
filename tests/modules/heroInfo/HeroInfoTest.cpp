// The hero information window against the stand-in (scenario "role_page"): the recruit check and
// its question, the buttons of each mode, the move block, and the breakthrough link.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/heroInfo/HeroInfo.h"
#include "modules/heroInfo/ui/HeroInfoUI.h"
#include "modules/common/KitSupport.h"
#include "modules/home/FeatureHooks.h"
#include "modules/role/ui/TempleLinks.h"
#include "core/RouteWait.h"
#include "platform/input/TouchProcessor.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"
#include "support/hud/HudFixture.h"

using core::ModuleName;
using modules::heroInfo::HeroInfoUI;
using platform::Value;
using testsupport::StubModules;

namespace {

// Builds the hero information window from argument objects of different modes and checks its
// captions, labels, messages and requests. recruitArgs and souls set up the tokens and souls that
// the recruit check adds together, and press finds a button by its caption and touches it through
// the stage. Toasts and three messages are collected in toasts and heard. The bag and the
// arguments must be ready before build, since the window's counts are drawn once. Tests that look
// at the HUD lock call showHud first.
class HeroInfoTest : public testsupport::HudTest {
 protected:
  std::string scenario() const override { return "role_page"; }
  void SetUp() override {
    testsupport::HudTest::SetUp();
    auto& am = core::Global::assetManager();
    for (const char* n : {"globalBtn1", "windowCloseBtn", "sk11", "sk12", "skillNull2", "bookInfoBg", "publicAlertBg"})
      if (!am.getTexture(n)) am.addTexture(n, testsupport::solidTexture(120, 60, 0x406080));
    modules::common::kit::setToastSink([this](const std::string& m) { toasts.push_back(m); });
    for (const std::string& key : {std::string(events::ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE), std::string("trans_power"),
                                  std::string(events::ModuleMsgEvent::CHILD_MOD_CLOSE)})
      core::MessageManager::addListener(key, core::MsgFunc::bound(this, key, [this, key](const platform::Args& a) {
                                          // The first argument is kept beside the key, and a
                                          // message without arguments is stored with an empty
                                          // value, so a[0] is never read from an empty list.
                                          heard.emplace_back(key, a.empty() ? Value() : a[0]);
                                        }));
    StubModules::reset();
    StubModules::registerNames({ModuleName::FUBEN, ModuleName::LOADINGBAR});
  }
  void TearDown() override {
    // A window that still has its question up holds the HUD lock, so it is destroyed before the
    // base fixture takes the HUD down.
    if (ui) ui->destroy();
    ui.reset();
    core::RouteWait::cancel();
    // The sink captures this and would outlive the fixture if it stayed set.
    modules::common::kit::setToastSink(nullptr);
    core::MessageManager::removeAll();
    testsupport::HudTest::TearDown();
  }
  void build(Value args) {
    ui = std::make_shared<HeroInfoUI>(args);
    layers.sceneLayer->addChild(ui);
  }
  // Mode 1 for hero 12 with a recruit row and a role.
  Value recruitArgs(const char* heroIds, int itemId, int tokenItem, int sum, Value role = Value()) {
    // The default role owns 3, 4 and 0 of the three tokens. A role passed in replaces it whole,
    // and heroIds is then not used.
    if (role.isNullish())
      role = Value::object({{"hero_ids", heroIds}, {"token1", "3"}, {"token2", "4"}, {"token3", "0"}});
    // Item 5102 is the soul that souls puts in the bag; sum is what tokens and souls together have
    // to reach.
    return Value::object({{"type", 1},
                          {"choseHero", Value::object({{"id", "12"}, {"hero_name", "独孤"}, {"action_skill", "11"}})},
                          {"recruitData", Value::object({{"token_item_id", tokenItem}, {"item_id", itemId},
                                                         {"soul_item_id", "5102"}, {"sum_number", sum}})},
                          {"role", role}});
  }
  // Two-character captions are drawn with a blank between them.
  static std::string plain(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
  }
  void press(const std::string& caption) {
    // The first button with the caption is touched. If there is none, the test is marked as failed
    // but goes on.
    for (auto& b : ui->_buttons)
      if (plain(b->caption()) == caption) {
        const auto r = b->getBounds(stage.get());
        stage->touches().began(r.x + r.width / 2, r.y + r.height / 2);
        stage->touches().ended(r.x + r.width / 2, r.y + r.height / 2);
        return;
      }
    ADD_FAILURE() << "no button " << caption;
  }
  std::vector<std::string> captions() const {
    std::vector<std::string> out;
    for (auto& b : ui->_buttons) out.push_back(plain(b->caption()));
    return out;
  }
  void souls(int n) {
    // The value refers to the shared bag, so the push changes what the window reads. Calls add up:
    // souls(2) and then souls(3) leave two rows that count as 5.
    Value bag = data::DataManager::getData("bag_data");
    bag.push(Value::object({{"id", "8800"}, {"item_id", "5102"}, {"num", n}, {"type", "7"}}));
  }
  // The field ui below hides the base class's method of that name, so the HUD needs the qualified
  // call.
  modules::bottommenu::BottomUI& hud() { return testsupport::HudTest::ui(); }
  std::shared_ptr<HeroInfoUI> ui;
  std::vector<std::string> toasts;
  std::vector<std::pair<std::string, Value>> heard;
};

}  // namespace

TEST_F(HeroInfoTest, RecruitCheckTable) {
  struct Case {
    const char* name;
    const char* heroIds;
    int itemId, sum, souls;
    // An empty text means that the recruit may go ahead.
    const char* refusal;
  } cases[] = {
      {"112 is not 12", "112,7", 0, 5, 5, ""},
      {"already recruited, whatever the counts", "12,7", 0, 1, 10, "已经招募过此侠客"},
      {"no token may be spent: souls only", "7", 0, 5, 4, "元神数量不足"},
      {"token 240 reads token2 beside the souls", "7", 240, 10, 5, "侠客令及元神数量不足，拜访可获得侠客令"},
      {"token 240 and souls enough", "7", 240, 9, 5, ""},
      {"an item outside the group counts souls only", "7", 300, 6, 5, "侠客令及元神数量不足，拜访可获得侠客令"},
      {"an item outside the group, souls enough", "7", 300, 5, 5, ""},
  };
  // The role has 4 of token2. With item 240 the check adds them to the souls: 4 + 5 = 9 fails
  // against 10 and passes against 9. With item 0 or 300 the souls stand alone, so 5 fails against
  // 6, though the text still speaks of tokens when the item is 300.
  for (const auto& c : cases) {
    // souls appends, so without an empty bag each case would also count the souls of the cases
    // before it.
    data::DataManager::setData("bag_data", Value::array());
    souls(c.souls);
    build(recruitArgs(c.heroIds, c.itemId, 239, c.sum));
    EXPECT_EQ(ui->recruitRefusal(), c.refusal) << c.name;
    ui->destroy();
    ui.reset();
  }
}

// The recruit is asked for twice: closing the question must undo the veil and the lock without
// sending, and agreeing must undo them and send.
TEST_F(HeroInfoTest, TheQuestionLocksAndTheAnswerSendsTheRecruit) {
  showHud();
  souls(30);
  build(recruitArgs("7", 0, 239, 5));
  press("招募");
  ASSERT_TRUE(ui->_alert);
  EXPECT_TRUE(ui->_veil && ui->_veil->parent());
  EXPECT_TRUE(hud().locked());
  // Nothing goes out while the question is still open.
  EXPECT_EQ(requestsOf("03007"), 0);
  ui->_alert->dispatchEventWith(modules::common::PublicAlert::CLOSE);
  EXPECT_FALSE(ui->_alert);
  EXPECT_FALSE(hud().locked());
  frames(30);
  press("招募");
  ASSERT_TRUE(ui->_alert) << (toasts.empty() ? "" : toasts.back());
  ui->_alert->dispatchEventWith(modules::common::PublicAlert::OK);
  EXPECT_FALSE(ui->_alert);
  EXPECT_FALSE(hud().locked());
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("03007") == 1; }));
  const Value req = (*server)->log().requests("03007")[0].request;
  // The request carries the hero's template id from choseHero.
  EXPECT_EQ(req.get("hero_id").toInt(), 12);
  EXPECT_TRUE(toasts.empty());
}

// The lock lives in the HUD, which outlasts the window. If destroy left it set, the HUD would stay
// locked with no question left to answer.
TEST_F(HeroInfoTest, DestroyingWhileAskingUnlocksTheHud) {
  showHud();
  souls(30);
  build(recruitArgs("7", 0, 239, 5));
  press("招募");
  ASSERT_TRUE(hud().locked());
  ui->destroy();
  ui.reset();
  EXPECT_FALSE(hud().locked());
}

TEST_F(HeroInfoTest, CountsAreFrozenAndTheTokenLabelOnlyForTheThreeTokens) {
  souls(2);
  // Item 240 is both the token to spend and the one shown, so the label reads token2: 4 of 9,
  // beside 2 souls of 9.
  build(recruitArgs("7", 240, 240, 9));
  ASSERT_TRUE(ui->_tokenText);
  EXPECT_EQ(ui->_tokenText->text(), "侠客令4/9");
  EXPECT_EQ(ui->_soulText->text(), "元神2/9");
  souls(3);
  EXPECT_EQ(ui->_soulText->text(), "元神2/9") << "never redrawn";
  // The label and the check part ways here: the text still says 2, while the check reads the bag
  // anew and 5 + 4 just reaches 9.
  EXPECT_EQ(ui->recruitRefusal(), "") << "souls counted at the press: 5 + 4 tokens";
  ui->destroy();
  // Token item 300 is none of the three tokens, so its label is left out while the soul label
  // stays.
  build(recruitArgs("7", 240, 300, 9));
  EXPECT_FALSE(ui->_tokenText);
  EXPECT_TRUE(ui->_soulText);
}

TEST_F(HeroInfoTest, ButtonsByMode) {
  const Value me = data::DataManager::getHeroDataById(Value(9002));
  // Without a type the window shows a hero of the player's own team, with the change and power
  // transfer buttons.
  build(Value::object({{"choseHero", me}}));
  EXPECT_EQ(captions(), (std::vector<std::string>{"更换", "传功"}));
  press("传功");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, "trans_power");
  // The listener gets the very hero object passed in, not a copy, so changes made to it are seen
  // on both sides.
  EXPECT_TRUE(heard[0].second.get("data").get("heroData").sameRef(me));
  press("更换");
  EXPECT_EQ(heard[1].first, "child_mod_change_page");
  EXPECT_EQ(heard[1].second.get("page").toText(), "team.Team");
  ui->destroy();

  // In mode 2 the role's type picks the buttons: 1 leaves just the way back, while 0, further
  // down, offers friend and chat.
  build(Value::object({{"type", 2}, {"choseHero", me}, {"role", Value::object({{"type", 1}})}}));
  EXPECT_EQ(captions(), (std::vector<std::string>{"返回"}));
  press("返回");
  EXPECT_EQ(heard.back().first, events::ModuleMsgEvent::CHILD_MOD_CLOSE);
  ui->destroy();

  build(Value::object({{"type", 2}, {"choseHero", me},
                       {"role", Value::object({{"type", 0}, {"user_id", 777}, {"user_name", "乙"}})}}));
  EXPECT_EQ(captions(), (std::vector<std::string>{"加好友", "私聊"}));
  press("加好友");
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("07032") == 1; }));
  // The friend request names the user_id of the role, not the id of the hero on show.
  EXPECT_EQ((*server)->log().requests("07032")[0].request.get("friend_id").toInt(), 777);
}

// The buttons of every mode stand whole above the HUD, whose rule runs along its top.
TEST_F(HeroInfoTest, ButtonsOfEveryModeStandAboveTheHud) {
  auto& am = core::Global::assetManager();
  // SetUp put a smaller texture under this name. It is replaced before build so that the buttons
  // are measured at the larger size.
  am.removeTexture("globalBtn1");
  am.addTexture("globalBtn1", testsupport::solidTexture(180, 70, 0x406080));  // the pack's size
  const Value me = data::DataManager::getHeroDataById(Value(9002));
  const Value modes[] = {Value::object({{"choseHero", me}}), recruitArgs("12", 5101, 5001, 3),
                         Value::object({{"type", 2}, {"choseHero", me}, {"role", Value::object({{"type", 1}})}})};
  for (const Value& args : modes) {
    build(args);
    // With no buttons the loop below would pass without checking anything.
    ASSERT_FALSE(ui->_buttons.empty());
    for (const auto& b : ui->_buttons) {
      const auto r = b->getBounds(stage.get());
      EXPECT_LE(r.bottom(), modules::bottommenu::BottomUI::VIEW_Y) << plain(b->caption()) << " runs under the HUD";
      EXPECT_GE(r.left(), 0) << plain(b->caption());
      EXPECT_LE(r.right(), 640) << plain(b->caption());
    }
    ui->destroy();
    ui.reset();
  }
}

TEST_F(HeroInfoTest, MoveBlockAndTheTemplateIdCopy) {
  // No move is found for 999, so neither the box nor the name is made.
  Value row = Value::object({{"id", "12"}, {"action_skill", "999"}});
  build(Value::object({{"type", 1}, {"choseHero", row}, {"recruitData", Value::object()}, {"role", Value::object()}}));
  EXPECT_FALSE(ui->_skillBox);
  EXPECT_FALSE(ui->_skillName);
  // The window copies id into hero_id on the object it was given, and row refers to that same
  // object. A caller that reuses its hero row will find the extra field there.
  EXPECT_EQ(row.get("hero_id").toInt(), 12) << "written into the object passed";
  ui->destroy();
  build(Value::object({{"choseHero", data::DataManager::getHeroDataById(Value(9002))}}));
  ASSERT_TRUE(ui->_skillBox);
  const auto r = ui->_skillBox->getBounds(stage.get());
  // The touch is split in two because the tips exist just while the finger is down.
  stage->touches().began(r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_TRUE(ui->_tips);
  stage->touches().ended(r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_FALSE(ui->_tips);
}

TEST_F(HeroInfoTest, DungeonButtonSwitchesToTheDungeon) {
  build(recruitArgs("7", 0, 239, 5));
  press("闯荡");
  EXPECT_EQ(StubModules::openedNames(), (std::vector<std::string>{ModuleName::FUBEN}));
}

// The real host builds its window from the arguments it was entered with: the payload object
// itself, not a copy, so the mode and the hero are the caller's.
TEST_F(HeroInfoTest, TheHostHandsItsArgumentsToTheWindow) {
  // The real module is registered here, so enterModule builds a window through its host and not
  // through build.
  core::ModuleManager::registerModule(ModuleName::HERO_INFO, std::make_shared<modules::heroInfo::HeroInfo>());
  const Value hero = Value::object({{"id", "9002"}, {"hero_id", "104"}, {"hero_name", "岳灵珊"}, {"action_skill", "12"}});
  const Value args = Value::object({{"type", 2}, {"choseHero", hero}, {"role", Value::object({{"type", 1}})}});
  core::ModuleManager::enterModule(ModuleName::HERO_INFO, args);
  auto host = std::dynamic_pointer_cast<modules::heroInfo::HeroInfo>(
      core::ModuleManager::getModule(ModuleName::HERO_INFO, false));
  ASSERT_TRUE(host);
  // The view is not there at once after entering, so the test pumps until the host has made it.
  ASSERT_TRUE(pumpUntil([&] { return host->view() != nullptr; }));
  // Stored in the fixture's field so that captions can read it and TearDown can clean up if a
  // later assertion ends the test.
  ui = host->view();
  EXPECT_TRUE(ui->_args.sameRef(args));
  EXPECT_TRUE(ui->_hero.sameRef(hero));
  EXPECT_EQ(ui->_mode, 2);
  EXPECT_EQ(captions(), (std::vector<std::string>{"返回"}));
  EXPECT_TRUE(ui->stage());
  host->destroy();
  // Destroying the host takes its window off the display list.
  EXPECT_FALSE(ui->parent());
  // The host has already destroyed the window, so the field is cleared to keep TearDown from doing
  // it again.
  ui.reset();
}
