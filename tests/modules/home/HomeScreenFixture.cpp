#include "HomeScreenFixture.h"

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ResourceManager.h"
#include "data/DataManager.h"
#include "modules/home/Home.h"
#include "modules/home/PrizeBox.h"
#include "modules/start/ui/StartUI.h"
#include "platform/anim/Juggler.h"
#include "support/assets/TempAppDir.h"
#include "support/home/StubModules.h"
#include "support/hud/Toasts.h"

namespace hometest {

using platform::Value;

// The defaults keep the breakthrough hint off: curr_ll 1 is below next_ll 10, and the hint needs
// at least an equal value.
Value role(const char* uiScene, const char* openScene, Value sumPay, Value herald) {
  return Value::object({{"user_name", "少侠"}, {"level", 12}, {"fighting", 3456}, {"vouchers", 7}, {"yb", 88},
                        {"money", 1000}, {"vip_lv", 3}, {"role", 2}, {"ui_scene", uiScene},
                        {"open_scene", openScene}, {"sum_pay", sumPay}, {"herald", herald}, {"curr_ll", 1},
                        {"next_ll", 10}, {"curr_vit", 10}, {"max_vit", 20}});
}

namespace {
struct Tex {
  const char* name;
  int w, h;
  std::uint32_t rgb;
};
// Every shared texture the screen names, at the resource pack's sizes (the layout is made for them).
const Tex kHomeTextures[] = {
    {"ui1", 90, 80, 0xA04040},         {"ui2", 90, 80, 0x40A040},        {"ui3", 90, 80, 0x4040A0},
    {"ui4", 90, 80, 0xA0A040},         {"ui5", 90, 80, 0xA040A0},        {"ui6", 90, 80, 0x40A0A0},
    {"ui7", 90, 80, 0x806040},         {"ui8", 90, 80, 0x408060},        {"proBgHome", 400, 120, 0x704020},
    {"dragon", 60, 120, 0xC08020},     {"expBar", 300, 14, 0x20C020},    {"activeBtn", 70, 70, 0xE0A020},
    {"lotteryBtn", 70, 70, 0xE02020},  {"fristPayBtn", 70, 70, 0xE020E0}, {"prizeBtn", 70, 70, 0xC0C0FF},
    {"heraldBg", 160, 40, 0x202020},   {"gameSetBtn", 70, 70, 0x909090}, {"ybBtn", 70, 70, 0xF0F000},
    {"mall", 70, 70, 0x00A0F0},        {"wulin", 70, 70, 0x8080C0},      {"shenbing", 70, 70, 0xC08080},
    {"bubble", 70, 70, 0xF0F0F0},      {"vip_ico", 34, 26, 0xC0A020},    {"head2", 90, 90, 0x9A7A5A},
};
}  // namespace

// Without a working renderer the tests still get a plain stage, so logic checks run and only
// drawing is lost.
platform::StagePtr HomeScreenTest::createStage() {
  render = std::make_unique<testsupport::RenderFixture>();
  return render->ok() ? render->stagePtr() : std::make_shared<platform::Stage>();
}

void HomeScreenTest::SetUp() {
  HudTest::SetUp();
  core::ResourceManager::reset();
  fetcher = testsupport::RecordingFetcher::install();
  testsupport::StubModules::reset();
  testsupport::StubModules::registerNames({"biwuchang.BiWuChang", "top.Top", "gem.Gem", "gameSet.GameSet",
                                           "recharge.Recharge", "card.Card", "task.Task", "roleInfo.RoleInfo"});
  auto& am = core::Global::assetManager();
  // The shared manager is not purged in TearDown, so a name may already be present; the existing
  // texture is then kept.
  for (const auto& t : kHomeTextures)
    if (!am.getTexture(t.name)) am.addTexture(t.name, testsupport::solidTexture(t.w, t.h, t.rgb));
  // The index shifts the tint so neighbours differ: card 1 is 0x302080, card 6 is 0x802080.
  for (int i = 1; i <= 6; ++i)
    if (!am.getTexture("monCard" + std::to_string(i)))
      am.addTexture("monCard" + std::to_string(i), testsupport::solidTexture(70, 70, 0x202080 + i * 0x100000));
  for (int i = 0; i <= 3; ++i)
    if (!am.getTexture("taskBtn_" + std::to_string(i)))
      am.addTexture("taskBtn_" + std::to_string(i), testsupport::solidTexture(70, 70, 0x208020 + i * 0x100000));
  for (int i = 1; i <= 8; ++i)
    if (!am.getTexture("pk_role_" + std::to_string(i)))
      am.addTexture("pk_role_" + std::to_string(i), testsupport::solidTexture(100, 120, 0x802020 + i * 0x001000));
  // Needs no check for an existing name, because TearDown purges this manager.
  modules::home::Home::assetManager().addTexture("bg_main", testsupport::solidTexture(640, 960, 0x3A6A4A));
  modules::start::StartUI::needCardBtn = true;
  modules::home::HomeUI::NEED_ACTIVE_MV = true;
  sent.clear();
  // The lambda holds this fixture's pointer, so TearDown must clear the sender before the fixture
  // dies.
  modules::home::PrizeBox::sender = [this](const Value& v) { sent.push_back(v); };
  toasts = modules::common::PublicMsgBox::create();
  // next_exp is 0 here, so the screen is built with an experience goal of zero.
  data::DataManager::setData(
      "hero_data", Value::object({{"data", Value::object({{"hero", Value::array({Value::object(
                                                                 {{"id", 1}, {"is_main", 1}, {"curr_exp", 30},
                                                                  {"next_exp", 0}})})}})}}));
}

// The screen goes first, while the layers and stage it sits on still exist; the renderer that
// supplied the stage goes last.
void HomeScreenTest::TearDown() {
  destroyUi();
  modules::home::PrizeBox::sender = nullptr;
  toasts.reset();
  modules::home::Home::assetManager().purge();
  modules::start::StartUI::needCardBtn = true;
  modules::home::HomeUI::NEED_ACTIVE_MV = true;
  HudTest::TearDown();
  core::ResourceManager::reset();
  platform::assets::Fetcher::install(nullptr);
  render.reset();
}

void HomeScreenTest::build(const Value& r) {
  data::DataManager::setData("role_data", r);
  ui = std::make_shared<modules::home::HomeUI>();
  layers.sceneLayer->addChild(ui);
}

// Does nothing when the screen is already gone, so a test may call it before TearDown does.
void HomeScreenTest::destroyUi() {
  if (!ui) return;
  ui->destroy();
  ui->removeFromParent();
  ui.reset();
}

// A failed assertion leaves only this helper; the calling test carries on.
void HomeScreenTest::tapControl(const std::string& tag) {
  auto c = ui->control(tag);
  ASSERT_TRUE(c) << tag;
  tapOn(c);
}

std::vector<std::string> HomeScreenTest::toastTexts() const {
  return testsupport::toastTexts(modules::common::PublicMsgBox::mySp.lock());
}

std::vector<std::string> HomeScreenTest::openFor(const std::string& rel) const {
  std::vector<std::string> out;
  for (const auto& a : fetcher->open())
    if (a.rfind(core::Config::RES_PATH + rel, 0) == 0) out.push_back(a);
  return out;
}

// Returns false when no such request is open. Any path other than the background or close picture
// gets the 160 by 60 button size.
bool HomeScreenTest::answerFristPay(const std::string& rel) {
  const auto open = openFor(rel);
  if (open.empty()) return false;
  const bool bg = rel == FRIST_PAY_PICTURES[0], close = rel == FRIST_PAY_PICTURES[1];
  const int w = bg ? 400 : (close ? 50 : 160), h = bg ? 300 : (close ? 50 : 60);
  return fetcher->succeed(open.front(), testsupport::makePng(w, h, bg ? 0xff3050a0u : 0xffe0c040u));
}

// The popup must be built, so its pictures have to be answered first. The loop returns right after
// the tap, since the tap may destroy the screen and change the children being walked.
void HomeScreenTest::tapFristPayButton(const std::string& sname) {
  auto popup = ui ? ui->fristPay() : nullptr;
  ASSERT_TRUE(popup && popup->built());
  for (int i = 0; i < popup->numChildren(); ++i)
    if (auto b = std::dynamic_pointer_cast<modules::common::ButtomItem>(popup->getChildAt(i)); b && b->sname == sname)
      return tapOn(b);
  FAIL() << "no button " << sname;
}

// Draws the stage afresh before saving, so the picture shows the current state even if no frame
// was drawn since the last change.
void HomeScreenTest::savePng(const std::string& name) {
  if (!render || !render->ok()) return;
  render->renderer().renderFrame(*stage);
  EXPECT_TRUE(render->renderer().savePng(testsupport::outputPath(name + ".png")));
}

}  // namespace hometest
