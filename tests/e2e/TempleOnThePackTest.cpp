// The hero temple on the generated resource pack against the stand-in (scenario "temple"),
// logged in and driven by taps: the recruitment page, a recruit with its showcase, a visit of
// three calls, the soul exchange and the exp pill exchange, with a checked picture of each.
#include <gtest/gtest.h>

#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/drop/Drop.h"
#include "modules/expSwap/ExpSwap.h"
#include "modules/getToken/GetToken.h"
#include "modules/heroTemple/HeroTemple.h"
#include "modules/heroTemple/TempleKit.h"
#include "modules/heroVisit/HeroVisit.h"
#include "modules/home/Home.h"
#include "modules/soulSwap/SoulSwap.h"
#include "modules/start/Start.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/settings/Settings.h"
#include "platform/text/TextField.h"
#include "platform/value/Json.h"
#include "shell/Test99.h"
#include "support/display/RenderFixture.h"
#include "support/pack/EndSession.h"
#include "support/pack/OnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
    {R"~(image in heroTempleUI at * covered by image in heroVisitBox)~",
     R"~(The temple's backdrop is the page's ground: the centred card stands on it, as the player sees it)~"},
    {R"~(progressBg at * covered by visitPic1)~",
     R"~(The frame of the current call lies behind its picture on purpose and shows round it)~"},
};


// A dialog over the page takes the taps meant for what lies under it until it closes.
std::vector<testsupport::Allow> underDialog(const std::vector<std::string>& controls, const std::string& dialog) {
  std::vector<testsupport::Allow> out;
  for (const auto& c : controls)
    out.push_back({c + " at * lands on quad in " + dialog,
                   "The page lies under the open dialog: the dialog takes the tap until it closes"});
  return out;
}

class TempleOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>("temple");
    ASSERT_TRUE(standin_->running());
    auto& s = platform::Settings::instance();
    s.set("game.account_host", "127.0.0.1");
    s.set("game.account_port", static_cast<double>(standin_->httpPort()));
    conf::GameConfig::applySettings();
    render_ = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render_->ok());
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
  }
  void TearDown() override {
    testsupport::endClientSession({shell_, standin_, storage_, render_},
                                  {.packState = [this] { OnThePackTest::TearDown(); }});
  }
  // Each step is reached within 60 virtual seconds.
  bool reach(const std::function<bool()>& pred) {
    const double end = platform::Clock::instance().nowMs() + 60000;
    return pumpUntil([&] { return pred() || platform::Clock::instance().nowMs() > end; }) && pred();
  }
  void pumpFor(double virtualMs) {
    const double end = platform::Clock::instance().nowMs() + virtualMs;
    pumpUntil([end] { return platform::Clock::instance().nowMs() >= end; });
  }
  platform::Stage& stage() { return *shell_->stage3D(); }
  void tap(const platform::DisplayObjectPtr& o) {
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
    const auto r = o->getBounds(&stage());
    stage().touches().tap(r.x + r.width / 2, r.y + r.height / 2);
    frame(400);
  }
  void step(const std::string& png, const std::vector<std::string>& shown, const std::vector<std::string>& textures,
            const std::vector<std::string>& texts, const platform::assets::AssetManager* page = nullptr,
            std::vector<platform::DisplayObjectPtr> uses = {}, std::vector<std::string> controls = {},
            std::vector<std::string> veils = {}, std::vector<testsupport::Allow> allow = {}) {
    testsupport::ScreenStep s;
    s.allow = std::move(allow);
    s.uses = std::move(uses);
    s.controls = std::move(controls);
    s.veils = std::move(veils);
    s.module = ModuleName::HERO_TEMPLE;
    s.shown = shown;
    s.textures = textures;
    s.texts = texts;
    s.managers.push_back(&modules::heroTemple::HeroTemple::assetManager());
    s.managers.push_back(&modules::heroVisit::HeroVisit::assetManager());
    if (page) s.managers.push_back(page);
    s.png = png;
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults))) << png;
  }
  template <class M>
  static auto viewOf(const char* name) {
    auto m = std::dynamic_pointer_cast<M>(ModuleManager::getModule(name, false));
    return m ? m->view() : nullptr;
  }
  static auto visit() { return viewOf<modules::heroVisit::HeroVisit>(ModuleName::HERO_VISIT); }
  static auto token() { return viewOf<modules::getToken::GetToken>(ModuleName::GET_TOKEN); }
  static auto souls() { return viewOf<modules::soulSwap::SoulSwap>(ModuleName::SOUL_SWAP); }
  static auto pills() { return viewOf<modules::expSwap::ExpSwap>(ModuleName::EXP_SWAP); }
  static bool onStage(const std::shared_ptr<core::View>& v) { return v && v->stage(); }

  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
};

std::shared_ptr<modules::start::StartUI> loginScreen() {
  auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
  return start ? start->ui() : nullptr;
}

}  // namespace

TEST_F(TempleOnThePack, RecruitVisitAndExchangesByTaps) {
  ASSERT_TRUE(reach([] { return loginScreen() && loginScreen()->enterShown(); }));
  auto ui = loginScreen();
  tap(ui->passportBtn());
  auto panel = ui->accountPanel();
  ASSERT_TRUE(panel);
  if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
  tap(panel->account()->input());
  panel->account()->input()->typeText("u1001");
  tap(panel->password()->input());
  panel->password()->input()->typeText("abc123");
  tap(panel->loginButton());
  ASSERT_TRUE(reach([] {
    auto m = ModuleManager::getCurrentModule();
    return m && m->Name() == ModuleName::HOME && m->isShow();
  }));
  pumpFor(300);

  // 1. The temple building.
  stage().touches().tap(315, 379);
  frame(400);
  ASSERT_TRUE(reach([] { return onStage(visit()); }));
  pumpFor(300);
  // Counts of the second and third tokens that no other text shows, so the step finds them on
  // the strip: the third stands at its right end.
  auto counts = data::DataManager::getData("role_data").clone();
  counts.set("token2", "37");
  counts.set("token3", "48");
  standin_->server().push("08002", platform::json::stringify(counts));
  ASSERT_TRUE(reach([] { return modules::heroTemple::TempleKit::tokenCount(3) == 48; }));
  pumpFor(300);
  step("temple_1_recruit.png", {ModuleName::HERO_VISIT}, {"bg_temple", "plateBg", "title2"}, {"所需", "37", "48"}, nullptr,
       {visit()->recruitButton(), visit()->visitButton(), visit()->bookButton(), visit()->breakButton(),
        visit()->swapButton()});

  // 2. The token card has 6 tokens and 4 souls of 10: the confirm dialog.
  tap(visit()->recruitButton());
  ASSERT_TRUE(visit()->dialog());
  step("temple_2_confirm.png", {ModuleName::HERO_VISIT}, {}, {"是否确认招募此侠士？（招募侠士优先消耗侠客令）"}, nullptr,
       {visit()->dialog()->okBtn, visit()->dialog()->closeBtn}, {}, {},
       underDialog({"carousel", "heroVisitBox", "expSwapBtn"}, "PublicAlert"));

  // 3. The recruit and its showcase.
  tap(visit()->dialog()->okBtn);
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  ASSERT_TRUE(reach([&] { return hud->showcase().current() != nullptr; }));
  pumpFor(500);
  // The showcase takes the whole screen; its card shows the recruit's picture, where the tap goes.
  step("temple_3_showcase.png", {ModuleName::HERO_VISIT}, {"goTeam"}, {}, nullptr, {}, {"heroBody"}, {"GlobalShow"});
  EXPECT_EQ(standin_->server().log().requests("03007").size(), 1u);
  tap(hud->showcase().current());
  EXPECT_FALSE(hud->showcase().current());
  // The showcase leads on to the hero page; back home through the HUD, then the temple again.
  ASSERT_TRUE(reach([] {
    auto m = ModuleManager::getCurrentModule();
    return m && m->Name() == ModuleName::HERO && m->isShow();
  }));
  pumpFor(300);
  tap(hud->homeBtn);
  ASSERT_TRUE(reach([] {
    auto m = ModuleManager::getCurrentModule();
    return m && m->Name() == ModuleName::HOME && m->isShow();
  }));
  pumpFor(300);
  stage().touches().tap(315, 379);
  frame(400);

  // 4. A visit of three calls with the scripted replies and the role's new token counts.
  ASSERT_TRUE(reach([] { return onStage(visit()); }));
  tap(visit()->visitButton());
  ASSERT_TRUE(reach([] { return onStage(token()) && token()->picture(1) && token()->picture(3); }));
  pumpFor(300);
  step("temple_4_visit.png", {ModuleName::GET_TOKEN}, {"progressBg"}, {modules::common::ButtomItem::spacedCaption("一顾"), "48"},
       &modules::getToken::GetToken::assetManager(), {token()->phaseButton()});
  const char* replies[] = {R"({"data":{"number":1,"phase":1,"item_id":"239","visit_end":0}})",
                           R"({"data":{"number":2,"phase":2,"item_id":"239","visit_end":0}})",
                           R"({"data":{"number":3,"phase":3,"item_id":"239","visit_end":1}})"};
  int tokens = 6;
  for (int i = 0; i < 3; ++i) {
    standin_->server().queueReply("03018", replies[i]);
    tap(token()->phaseButton());
    ASSERT_TRUE(reach([] { return token()->drop() != nullptr; })) << i;
    tokens += i + 1;
    auto role = data::DataManager::getData("role_data").clone();
    role.set("token1", std::to_string(tokens));
    standin_->server().push("08002", platform::json::stringify(role));
    pumpFor(300);
    step("temple_4_drop" + std::to_string(i + 1) + ".png", {ModuleName::GET_TOKEN}, {"res1"}, {},
         &modules::getToken::GetToken::assetManager(), {token()->phaseButton()});
    pumpFor(1000);
  }
  ASSERT_TRUE(token()->ended());
  tap(token()->phaseButton());
  ASSERT_TRUE(reach([] { return onStage(visit()); }));
  pumpFor(300);
  EXPECT_EQ(visit()->tokenCountText()->text(), "12/10");
  step("temple_4_back.png", {ModuleName::HERO_VISIT}, {"bg_temple"}, {"12", "48"}, nullptr,
       {visit()->carousel(), visit()->visitButton()});

  // 5. The souls-only card, one page right. The swap button follows the card only when the page
  // is built, so a refused visit there stores the position first.
  auto& t = stage().touches();
  t.began(500, 420);
  frame();
  for (int i = 1; i <= 8; ++i) {
    t.moved(500 - 40 * i, 420);
    frame();
  }
  t.ended(180, 420);
  frame();
  ASSERT_TRUE(reach([] { return !visit()->carousel()->isScrolling() && visit()->currentIndex() == 1; }));
  pumpFor(300);
  standin_->server().queueRefusal("03017", "no");
  tap(visit()->visitButton());
  ASSERT_TRUE(reach([] { return data::DataManager::getData("VisitPos")["index"].toInt() == 1; }));

  // 6. The exp pill exchange (still offered by the swap button) and its first row; its close
  // rebuilds the page at the souls-only card.
  ASSERT_EQ(visit()->swapButton()->sname, "expSwapBtn");
  tap(visit()->swapButton());
  ASSERT_TRUE(reach([] { return onStage(pills()) && !pills()->rows().empty(); }));
  pumpFor(300);
  step("temple_6_pills.png", {ModuleName::EXP_SWAP}, {"plate1"}, {"经验丹"}, nullptr,
       {pills()->rows()[0]->_choseBtn, pills()->closeButton()});
  // Each row's token icon stands on its line, clear of the description's letters under it.
  for (const auto& row : pills()->rows()) {
    platform::DisplayObjectPtr icon;
    std::shared_ptr<platform::TextField> desc;
    for (const auto& c : row->children()) {
      if (c->name().rfind("plate", 0) == 0) icon = c;
      if (c->name() == "desc") desc = std::dynamic_pointer_cast<platform::TextField>(c);
    }
    ASSERT_TRUE(icon && desc);
    EXPECT_LE(icon->y() + icon->height(), desc->y() + desc->textBounds().y)
        << icon->name() << " runs into \"" << desc->text() << "\"";
  }
  tap(pills()->rows()[0]->_choseBtn);
  ASSERT_TRUE(reach([&] { return !standin_->server().log().requests("03015").empty(); }));
  EXPECT_EQ(standin_->server().log().requests("03015").back().request["token"].toInt(), 1);
  // The bar covers the page until the reply; a close tapped under it would be lost.
  ASSERT_TRUE(reach([] { return !core::ModuleManager::getModule(ModuleName::LOADINGBAR)->isShow(); }));
  tap(pills()->closeButton());
  ASSERT_TRUE(reach([] { return onStage(visit()) && !pills(); }));
  pumpFor(300);

  ASSERT_EQ(visit()->swapButton()->sname, "soulSwapBtn");
  tap(visit()->swapButton());
  ASSERT_TRUE(reach([] { return onStage(souls()) && !souls()->rows().empty(); }));
  pumpFor(300);
  tap(souls()->rows()[0]->_choseBtn);
  ASSERT_TRUE(souls()->panelOpen());
  step("temple_5_souls.png", {ModuleName::SOUL_SWAP}, {}, {"元神兑换", "兑换数量 0"}, nullptr, {souls()->okButton()}, {}, {},
       underDialog({"soulRow5106"}, "swapPanel"));
  tap(souls()->okButton());
  ASSERT_TRUE(reach([] { return !souls()->panelOpen(); }));
  EXPECT_EQ(standin_->server().log().requests("03019").size(), 1u);
  tap(souls()->closeButton());
  ASSERT_TRUE(reach([] { return onStage(visit()) && !souls(); }));
}
