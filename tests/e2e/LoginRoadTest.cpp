// The login road end to end: the login module opened by name, the server list and the passport
// service of the stand-in over loopback HTTP, quick registration, and the login frame on the game
// socket; pictures of the login screen and the account panel for people.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/EffectDB.h"
#include "modules/start/Start.h"
#include "support/net/Loopback.h"
#include "support/runtime/WallSafety.h"
#include "support/start/LoginFixture.h"

using modules::start::Start;
using standin::LogEntry;
namespace {
// I/O until pred holds; real time is only a safety net.
bool pumpUntil(const std::function<bool()>& pred) { return testnet::pumpUntil(pred, testsupport::kWallSafetyMs); }
}  // namespace

namespace {

class LoginRoad : public testsupport::LoginFixture {
 protected:
  void TearDown() override {
    Start::fubenPreloadRes = nullptr;
    Start::fightPreloadRes = nullptr;
    LoginFixture::TearDown();
  }
  // Centre of an object on the stage.
  std::pair<int, int> centre(const platform::DisplayObjectPtr& o) {
    const auto r = o->getBounds(&render->stage());
    return {static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)};
  }
};

// Modules the road switches to; they only show.
class Elsewhere : public core::Module {
 public:
  Elsewhere() : Module("home.Home") {}
  void preResLoad(const platform::Value& args) override {
    Module::preResLoad(args);
    resLoadCallback(1);
  }
};

}  // namespace

TEST_F(LoginRoad, QuickRegistrationToTheLoginFrameWithPictures) {
  int fubenPreloads = 0, fightPreloads = 0;
  Start::fubenPreloadRes = [&] { ++fubenPreloads; };
  Start::fightPreloadRes = [&] { ++fightPreloads; };
  Start::registerFactory();
  core::ModuleManager::switchModule(core::ModuleName::START);
  auto start = std::dynamic_pointer_cast<Start>(core::ModuleManager::getModule(core::ModuleName::START, false));
  ASSERT_TRUE(start);
  ui = start->ui();
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->parent(), core::Layer3DManager::getInstance().sceneLayer.get());
  frame(20);
  EXPECT_EQ(fubenPreloads, 0);
  frame(20);
  EXPECT_EQ(fubenPreloads, 1);

  ASSERT_TRUE(waitForList());
  ASSERT_TRUE(ui->enterShown());
  EXPECT_TRUE(ui->interBtn()->visible());
  EXPECT_TRUE(ui->interBtn()->touchable());
  frames(10);  // the enter button pulses
  EXPECT_GT(ui->interBtn()->scaleX(), 1.0);
  {
    auto snap = render->snap();
    ASSERT_TRUE(snap && snap->ok());
    auto [ex, ey] = centre(ui->interBtn());
    EXPECT_TRUE(snap->at(ex, ey).near(0xC0392B, 8)) << snap->at(ex, ey).text();
    EXPECT_TRUE(snap->at(5, 400).near(0x2E3B4E, 8)) << snap->at(5, 400).text();
  }
  EXPECT_TRUE(savePng("login_screen.png"));

  tap(ui->passportBtn());
  auto panel = ui->accountPanel();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(ui->enterShown());
  {
    auto snap = render->snap();
    auto [fx, fy] = centre(panel->fastButton());
    EXPECT_TRUE(snap->at(fx, fy).near(0x8E44AD, 8)) << snap->at(fx, fy).text();
  }
  EXPECT_TRUE(savePng("login_account_panel.png"));

  tap(panel->fastButton());
  ASSERT_TRUE(pumpUntil([&] { return ui->messagePanel() != nullptr; }));
  EXPECT_TRUE(savePng("login_registered.png"));
  const std::string pass = panel->account()->value();
  tap(ui->messagePanel()->okButton());
  ASSERT_TRUE(pumpUntil([&] {
    return !standin()->log().matching([](const LogEntry& e) { return e.code == 1001; }).empty();
  }));
  const auto frames1001 = standin()->log().matching([](const LogEntry& e) { return e.code == 1001; });
  EXPECT_EQ(frames1001[0].request["passport"].toText(), pass);
  ASSERT_TRUE(pumpUntil([&] { return !ui->socketLoginReply().isUndefined(); }));
  // A new account has no role yet.
  EXPECT_EQ(ui->socketLoginReply()["data"]["reg"].toInt(), 1);

  // Leaving the login screen prepares the battle once per run.
  data::EffectDB::isParse = false;
  core::ModuleManager::registerModuleFactory("home.Home", [] { return core::Module::create<Elsewhere>(); });
  core::ModuleManager::switchModule("home.Home");
  EXPECT_FALSE(core::ModuleManager::getModule(core::ModuleName::START, false));
  EXPECT_FALSE(start->ui());
  EXPECT_EQ(fightPreloads, 1);
  ui.reset();
}
