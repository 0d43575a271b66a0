// The home screen headless through the renderer: buildings and grey buildings with their toasts,
// the right column, the herald following role changes, the gift box and the first-recharge veil.
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "data/DataManager.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/kit1/Kit1Fixture.h"
#include "modules/home/FeatureHooks.h"
#include "modules/home/GiftClock.h"
#include "modules/home/HomeUI.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"

using modules::home::FeatureHooks;
using modules::home::HomeUI;
using modules::home::PrizeBox;
using platform::Value;
using testsupport::StubModules;

namespace {

Value role(const char* uiScene, const char* openScene, Value sumPay, Value herald = Value(0)) {
  return Value::object({{"user_name", "少侠"}, {"level", 12}, {"fighting", 3456}, {"vouchers", 7}, {"yb", 88},
                        {"money", 1000}, {"vip_lv", 1}, {"role", 1}, {"ui_scene", uiScene},
                        {"open_scene", openScene}, {"sum_pay", sumPay}, {"herald", herald}, {"curr_ll", 1},
                        {"next_ll", 10}});
}

class HomeScreenTest : public kit1::Kit1Test {
 protected:
  void SetUp() override {
    Kit1Test::SetUp();
    core::ModuleManager::reset();
    StubModules::reset();
    FeatureHooks::reset();
    StubModules::registerNames({"biwuchang.BiWuChang", "top.Top", "gem.Gem", "gameSet.GameSet", "recharge.Recharge"});
    auto& am = core::Global::assetManager();
    const std::pair<const char*, std::uint32_t> names[] = {
        {"bg_main", 0x3A6A4A}, {"ui1", 0xA04040}, {"ui2", 0x40A040}, {"ui3", 0x4040A0}, {"ui4", 0xA0A040},
        {"ui5", 0xA040A0}, {"ui6", 0x40A0A0}, {"ui7", 0x806040}, {"ui8", 0x408060}, {"proBgHome", 0x704020},
        {"expBar", 0x20C020}, {"activeBtn", 0xE0A020}, {"lotteryBtn", 0xE02020}, {"fristPayBtn", 0xE020E0},
        {"prizeBtn", 0xC0C0FF}, {"heraldBg", 0x202020}, {"gameSetBtn", 0x909090}, {"ybBtn", 0xF0F000},
        {"mall", 0x00A0F0}};
    for (const auto& [n, c] : names)
      if (!am.getTexture(n)) {
        const bool bg = std::string(n) == "bg_main";
        am.addTexture(n, testsupport::solidTexture(bg ? 640 : 80, bg ? 960 : 60, c));
      }
    sent.clear();
    PrizeBox::sender = [this](const Value& v) { sent.push_back(v); };
    toasts = modules::common::PublicMsgBox::create();
    data::DataManager::setData("hero_data", Value::object({{"data", Value::object({{"hero", Value::array({Value::object(
                                                             {{"id", 1}, {"is_main", 1}, {"curr_exp", 30},
                                                              {"next_exp", 0}})})}})}}));
  }
  void TearDown() override {
    FeatureHooks::reset();  // hooks may point into a finished test body
    if (ui) ui->destroy();
    ui.reset();
    PrizeBox::sender = nullptr;
    toasts.reset();
    core::ModuleManager::reset();
    Kit1Test::TearDown();
  }
  void build(const Value& r) {
    data::DataManager::setData("role_data", r);
    ui = std::make_shared<HomeUI>();
    layers.sceneLayer->addChild(ui);
  }
  std::vector<std::string> toastTexts() const {
    std::vector<std::string> out;
    for (const auto& b : toasts->boxes()) out.push_back(b->msg);
    return out;
  }
  std::shared_ptr<HomeUI> ui;
  std::vector<Value> sent;
  std::shared_ptr<modules::common::PublicMsgBox> toasts;
  testsupport::RenderFixture render;
};

}  // namespace

TEST_F(HomeScreenTest, NewRoleHasFourGreyBuildingsAndTheGreyArenaOnlyToasts) {
  build(role("", "", Value(0)));
  ASSERT_EQ(ui->buildings().size(), 4u);
  EXPECT_TRUE(ui->buildings()[0].grey);
  EXPECT_EQ(ui->buildings()[0].id, 1);
  const auto b = ui->buildings()[0].layer->getBounds(nullptr);
  tap(b.x + b.width / 2, b.y + b.height / 2);
  EXPECT_TRUE(StubModules::opened.empty());
  frame(100);
  EXPECT_FALSE(toasts->boxes().empty());
  if (render.ok()) {
    render.renderer().renderFrame(st());
    EXPECT_TRUE(render.renderer().savePng(testsupport::outputPath("home_new_role.png")));
  }
}

TEST_F(HomeScreenTest, OpenBuildingSwitchesAndRoleChangeRebuildsOnlyOnCount) {
  build(role("1,2,3,4,5,6,7,8", "21,14,19", Value(6)));
  ASSERT_EQ(ui->buildings().size(), 8u);
  for (const auto& e : ui->buildings()) EXPECT_FALSE(e.grey);
  auto first = ui->buildings()[1].layer;
  const auto b = first->getBounds(nullptr);
  tap(b.x + b.width / 2, b.y + b.height / 2);
  EXPECT_EQ(StubModules::openedNames(), std::vector<std::string>{"top.Top"});
  Value r = role("1,2,3,4,5,6,7,8", "21", Value(6));
  r.set("money", 5);
  data::DataManager::setData("role_data", r);
  EXPECT_EQ(ui->buildings()[1].layer, first);  // same count: kept
  EXPECT_EQ(std::dynamic_pointer_cast<platform::ui::Label>(ui->getChildByName("money"))->text(), "5");
  data::DataManager::setData("role_data", role("1,2,3,4,5,6,7,8,9", "21", Value(6), Value(4)));
  EXPECT_NE(ui->buildings()[1].layer, first);
  if (render.ok()) {
    render.renderer().renderFrame(st());
    EXPECT_TRUE(render.renderer().savePng(testsupport::outputPath("home_all_buildings.png")));
  }
}

TEST_F(HomeScreenTest, RightColumnPacksWithoutGaps) {
  struct Case {
    const char* open;
    int sumPay;
    double giftY;
  } cases[] = {{"21", 0, HomeUI::COLUMN_Y + 3 * HomeUI::COLUMN_STEP},
               {"", 0, HomeUI::COLUMN_Y + 2 * HomeUI::COLUMN_STEP},
               {"", 5, HomeUI::COLUMN_Y + 1 * HomeUI::COLUMN_STEP}};
  for (const auto& c : cases) {
    build(role("", c.open, Value(c.sumPay)));
    EXPECT_DOUBLE_EQ(ui->prizeBox()->y() + 40, c.giftY) << c.open << c.sumPay;
    EXPECT_EQ(ui->control("fristPayBtn") != nullptr, c.sumPay == 0);
    ui->destroy();
    ui->removeFromParent();
  }
  ui.reset();
}

TEST_F(HomeScreenTest, GiftBoxAsksOnPlacementAndClaimsOncePerReply) {
  build(role("", "", Value(5)));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["act"].toInt(), 54);
  auto box = ui->prizeBox();
  EXPECT_FALSE(box->contentShown());
  auto reply = [](int status, int need) {
    return Value::object({{"data", Value::object({{"id", 4}, {"status", status}, {"libao_name", "在线礼包"},
                                                  {"need_time", need}})}});
  };
  core::MessageManager::dispatch("06054", reply(0, 300));
  EXPECT_EQ(box->labelText(), "00:05:00");
  EXPECT_TRUE(box->timerRunning());
  box->tap();
  frame(100);
  EXPECT_EQ(toastTexts().back(), PrizeBox::COUNTING_TOAST);
  // Ten minutes pass in one go (asleep): one query, the label empties.
  frame(600000);
  frame(1000);
  frame(1000);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]["act"].toInt(), 54);
  EXPECT_EQ(box->labelText(), "");
  core::MessageManager::dispatch("06054", reply(1, 0));
  core::MessageManager::dispatch("06054", reply(1, 0));
  EXPECT_TRUE(box->bobbing());
  EXPECT_FALSE(box->timerRunning());
  box->tap();
  box->tap();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2]["act"].toInt(), 55);
  EXPECT_EQ(sent[2]["id"].toInt(), 4);
  // The bob swings 10 each side of rest.
  double lo = 0, hi = 0;
  for (int i = 0; i < 120; ++i) {
    frame();
    lo = std::min(lo, box->contentY());
    hi = std::max(hi, box->contentY());
  }
  EXPECT_NEAR(hi, 10, 0.5);
  EXPECT_NEAR(lo, -10, 0.5);
  core::MessageManager::dispatch("06054", Value::object({}));
  EXPECT_FALSE(box->contentShown());
}

TEST_F(HomeScreenTest, HeraldFollowsRoleChanges) {
  data::DataManager::setConfigData(
      "t_open_scene", Value::array({Value::object({{"id", 4}, {"herald_word", "当铺"}, {"tips", "通关5级副本开启"}})}));
  build(role("", "", Value(5), Value("0")));
  EXPECT_FALSE(ui->heraldBox()->shown());
  data::DataManager::setData("role_data", role("", "", Value(5), Value(4)));
  EXPECT_TRUE(ui->heraldBox()->shown());
  EXPECT_EQ(ui->heraldBox()->tips(), "通关5级副本开启");
  data::DataManager::setConfigData("t_open_scene", Value());
}

TEST_F(HomeScreenTest, VeilLocksTheHudAndUnlockLiftsIt) {
  std::vector<bool> hud;
  FeatureHooks::hudLock = [&](bool on) { hud.push_back(on); };
  build(role("", "", Value(0)));
  ui->lock();
  EXPECT_EQ(ui->veil()->numChildren(), 1);
  ui->unlock();
  EXPECT_EQ(ui->veil()->numChildren(), 0);
  EXPECT_EQ(hud, (std::vector<bool>{true, false}));
}
