// A battle on the generated resource pack: the client started as it ships, the battle preload of
// the login teardown, then a whole battle from the stand-in's battle scenario, shown with the
// pack's atlas, font, portraits, boss body and background.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <poll.h>

#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "data/EffectDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/start/Start.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/text/Fonts.h"
#include "platform/value/Json.h"
#include "shell/Test99.h"
#include "support/display/RenderFixture.h"
#include "support/fight/BattleWatch.h"
#include "support/pack/EndSession.h"
#include "support/pack/OnThePack.h"
#include "support/runtime/WallSafety.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::fight::Fight;

// Owns a complete client session for one test: temporary storage, the local server, a renderer,
// the shell and a battle watcher. The members are declared in the order they are built, so
// whatever TearDown leaves set is destroyed in reverse, the watcher first and the storage last.
class BattleOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    // A skip raised in the base SetUp returns only from that function, so without this check the
    // session would be built anyway.
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>("battle");
    ASSERT_TRUE(standin_->running());
    render_ = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render_->ok());
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
    battles_ = std::make_unique<testsupport::BattleWatch>();
  }
  // Runs after a skip or a failed SetUp too, so the pointers may be null; that is why the watcher
  // is tested before use. It is verified and released before the session it watches is ended.
  void TearDown() override {
    if (battles_) { EXPECT_TRUE(battles_->verify(0)); }
    battles_.reset();
    // The owning pointers are passed together and the remaining steps as callbacks, so
    // endClientSession decides when each runs. The battle controller and the asset store are
    // reached through Fight itself, so destroying the fixture's members would not empty them for
    // the next test.
    testsupport::endClientSession({shell_, standin_, storage_, render_},
                                  {.packState = [this] { OnThePackTest::TearDown(); },
                                   .afterShell =
                                       [] {
                                         Fight::fightCtrl.reset();
                                         Fight::assetManager().purge();
                                       }});
  }

  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
  std::unique_ptr<testsupport::BattleWatch> battles_;
};

// Follows the art through three stages: what the preload brings, what the first wave adds, and
// what the second wave loads. Each stage waits for its loads before looking at textures.
TEST_F(BattleOnThePack, PreloadThenAWholeBattleShowsWithThePacksArt) {
  ASSERT_TRUE(pumpUntil([&] { return shell_->startupDone(); }));
  // Both counters are raised by bus listeners while pumpUntil runs the client, so the conditions
  // below see them change.
  int waits = 0, shows = 0;
  core::MessageManager::addListener(events::ModuleMsgEvent::FIGHT_RESLOAD_OK,
                                    core::MsgFunc::anonymous([&](const platform::Args&) { ++waits; }));
  core::MessageManager::addListener(events::ModuleMsgEvent::MOD_SHOW,
                                    core::MsgFunc::anonymous([&](const platform::Args&) { ++shows; }));
  // What the login screen's teardown does once per run.
  data::DataManager::setData("hero_data", platform::json::parse(R"({"data":{"hero":[{"id":"9001","hero_id":"101",
      "hero_ico":"101","is_main":"1","is_fight":"1","action_skill":"11"}]}})").value);
  ASSERT_TRUE(data::EffectDB::getInstance().parseFromSharedAssets());
  modules::start::Start::fightPreloadRes();
  auto& store = Fight::assetManager();
  // The event and the idle store are both required, since either alone could hold while textures
  // are still missing. The exact count also makes a second preload event fail the wait.
  ASSERT_TRUE(pumpUntil([&] { return waits == 1 && !store.isLoading(); }));
  EXPECT_TRUE(store.getTextureAtlas("fight"));
  EXPECT_TRUE(store.getTexture("fightoverBg"));
  EXPECT_TRUE(platform::text::Fonts::instance().has("fontTop"));
  EXPECT_TRUE(store.getTexture("heroImg101"));

  conf::GameConfig::HOST = "127.0.0.1";
  // The port comes from the running server, so it is read only after SetUp has started it.
  conf::GameConfig::PORT = standin_->gamePort();
  auto& sock = core::net::GameNet::getinstance();
  sock.connect(conf::GameConfig::HOST, conf::GameConfig::PORT);
  // The request below needs an established connection, so the status is awaited before anything is
  // sent.
  ASSERT_TRUE(pumpUntil([&] { return sock.status(); }));
  // MOD_SHOW is counted for whichever module is shown, including earlier ones, so only a rise
  // above this snapshot tells that something opened after the request.
  const int before = shows;
  sock.sendMsg(platform::Value::object({{"mod", 4}, {"act", 10}, {"pk_user_id", 7}}));
  ASSERT_TRUE(pumpUntil([&] { return shows > before; }));
  // The cast gives null both for a missing module and for one of another type, and the assertion
  // below covers either.
  auto fight = std::dynamic_pointer_cast<Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
  ASSERT_TRUE(fight && fight->isShow());

  for (const char* id : {"101", "102", "201"}) {
    auto portrait = store.getTexture(std::string("heroImg") + id);
    ASSERT_TRUE(portrait) << id;
    EXPECT_EQ(portrait->width(), 92) << id;
    EXPECT_EQ(portrait->height(), 115) << id;
  }
  auto map = store.getTexture("fightMap");
  ASSERT_TRUE(map);
  EXPECT_EQ(map->width(), 640);
  EXPECT_EQ(map->height(), 960);
  EXPECT_FALSE(store.getTextures("angerEct_").empty());
  EXPECT_FALSE(store.getTextures("deadEct_").empty());
  EXPECT_TRUE(data::EffectDB::getInstance().get("angerEffect"));
  EXPECT_FALSE(store.getXml("fightTop"));

  // The boss of wave 2 comes with its body picture.
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_OVER);
  // The wave change is driven by dispatching the two events by hand, so the test does not wait for
  // the first wave to play out.
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
  // An idle store is not enough, because it may be idle before the new load begins. Waiting for
  // the texture as well also makes the dereferences below valid.
  ASSERT_TRUE(pumpUntil([&] { return !store.isLoading() && store.getTexture("heroImgB202"); }));
  EXPECT_EQ(store.getTexture("heroImgB202")->width(), 218);
  EXPECT_EQ(store.getTexture("heroImgB202")->height(), 257);
}

}  // namespace
