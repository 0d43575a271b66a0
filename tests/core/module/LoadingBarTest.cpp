// The loading bar on the real alert layer, driven on the virtual clock.
#include <cmath>

#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/module/ModuleFixtures.h"
#include "modules/loadingbar/LoadingBar.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"
#include "support/display/RenderFixture.h"
#include "support/runtime/VirtualTime.h"

using core::Layer3DManager;
using modules::loadingbar::LoadingBar;

namespace {

class LoadingBarTest : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    core::ModuleManager::reset();
    stage->addChild(root);
    layers.removeAlertAllChild();
    bar = core::Module::create<LoadingBar>(testsupport::solidTexture(64, 64, 0x30C0F0));
  }
  void TearDown() override {
    layers.removeAlertAllChild();
    core::ModuleManager::reset();
    VirtualTimeTest::TearDown();
  }
  bool onLayer(const platform::DisplayObjectPtr& o) const { return o->parent() == layers.alertLayer().get(); }
  double veil() const { return layers.alertVeil()->alpha(); }
  static void advanceBy(double ms) { platform::Loop::instance().advanceBy(ms, kFrameMs); }

  platform::StagePtr stage = std::make_shared<platform::Stage>();
  std::shared_ptr<core::Main3D> root = std::make_shared<core::Main3D>();
  Layer3DManager& layers = Layer3DManager::getInstance();
  std::shared_ptr<LoadingBar> bar;
};

TEST_F(LoadingBarTest, BuiltAtTheirPlacesWithTheLabelNamed) {
  EXPECT_DOUBLE_EQ(bar->spinner()->x(), 320);
  EXPECT_DOUBLE_EQ(bar->spinner()->y(), 480);
  EXPECT_DOUBLE_EQ(bar->spinner()->pivotX(), 32);
  EXPECT_EQ(bar->label()->name(), "globalLoading");
  EXPECT_DOUBLE_EQ(bar->label()->x(), 160);
  EXPECT_EQ(bar->label()->format().size, 22);
  EXPECT_EQ(bar->label()->format().font, "lishu_fonts");
  EXPECT_EQ(core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false), bar);
}

TEST_F(LoadingBarTest, FirstShowIsTransparentWithoutTextLaterShowsVeiled) {
  bar->show();
  EXPECT_TRUE(onLayer(bar->spinner()));
  EXPECT_TRUE(onLayer(bar->label()));
  EXPECT_TRUE(layers.alertLayer()->visible());
  EXPECT_DOUBLE_EQ(veil(), 0);
  EXPECT_FALSE(bar->label()->visible());
  EXPECT_TRUE(bar->spinner()->visible());
  EXPECT_DOUBLE_EQ(bar->label()->y(), 600);  // resize: spinner's y + 120
  bar->hide();
  EXPECT_FALSE(onLayer(bar->spinner()));
  EXPECT_FALSE(layers.alertLayer()->visible());
  bar->show();
  EXPECT_DOUBLE_EQ(veil(), 0.5);
  bar->hide();
  bar->showAlphaBg(false);
  bar->show();
  EXPECT_DOUBLE_EQ(veil(), 0);
  // On a bar already shown the flag changes nothing visible.
  bar->showAlphaBg(true);
  EXPECT_DOUBLE_EQ(veil(), 0);
}

TEST_F(LoadingBarTest, TimeOutKeepsARunningTimerAndHidesTheBar) {
  bar->show();
  bar->setTimeout(6000);
  advanceBy(3000);
  bar->setTimeout(15000);
  EXPECT_DOUBLE_EQ(bar->timeoutDelay(), 6000);
  advanceBy(2900);
  EXPECT_TRUE(bar->isShow());
  advanceBy(200);
  EXPECT_FALSE(bar->isShow());
  EXPECT_FALSE(onLayer(bar->spinner()));
  // After the hide a new time-out starts afresh.
  bar->show();
  bar->setTimeout(15000);
  EXPECT_DOUBLE_EQ(bar->timeoutDelay(), 15000);
  advanceBy(14900);
  EXPECT_TRUE(bar->isShow());
  advanceBy(200);
  EXPECT_FALSE(bar->isShow());
}

TEST_F(LoadingBarTest, HideStopsTheTimeOutAndItRunsWhileHidden) {
  bar->show();
  bar->setTimeout(5000);
  bar->hide();
  EXPECT_FALSE(bar->timeoutRunning());
  bar->setTimeout(5000);  // not shown: runs all the same
  EXPECT_TRUE(bar->timeoutRunning());
  advanceBy(5100);
  EXPECT_FALSE(bar->timeoutRunning());
  EXPECT_FALSE(bar->isShow());
}

// A wait that only pushes answer: the bar gives up after 15 s and says so once; a screen that
// hid it first hears nothing; the reply that comes late is handled as usual.
TEST_F(LoadingBarTest, PushWaitGivesUpAtFifteenSecondsAndAnnouncesItOnce) {
  struct Screen : platform::HasLife {
    int timedOut = 0;
    int replies = 0;
    void onTimedOut() { ++timedOut; }
    void onReply(const platform::Args&) { ++replies; }
  } screen;
  bar->timedOut().add(platform::Callback<>(&screen, &Screen::onTimedOut));
  core::MessageManager::addListener("11001", core::MsgFunc(&screen, &Screen::onReply));

  bar->show();
  bar->setTimeout(core::ILoadingBar::PUSH_WAIT_MS);
  advanceBy(14900);
  EXPECT_TRUE(bar->isShow());
  EXPECT_EQ(screen.timedOut, 0);
  advanceBy(200);
  EXPECT_FALSE(bar->isShow());
  EXPECT_EQ(screen.timedOut, 1);
  core::MessageManager::dispatch("11001", platform::Value::object({{"code", 0}}));
  EXPECT_EQ(screen.replies, 1);
  advanceBy(30000);
  EXPECT_EQ(screen.timedOut, 1);

  // Hidden by the screen before the give-up: no announcement.
  bar->show();
  bar->setTimeout(core::ILoadingBar::PUSH_WAIT_MS);
  advanceBy(5000);
  bar->hide();
  advanceBy(20000);
  EXPECT_EQ(screen.timedOut, 1);
  // Not shown while the time-out ran: nothing to give up.
  bar->setTimeout(core::ILoadingBar::PUSH_WAIT_MS);
  advanceBy(20000);
  EXPECT_EQ(screen.timedOut, 1);
  core::MessageManager::removeListener("11001", core::MsgFunc(&screen, &Screen::onReply));
}

// A show with no time-out of its own gives up after ui.reply_wait_ms (20 s unless set), says so
// on timedOut and in the trace; a caller's time-out, a later show and the reconnection's
// waitWithoutGiveUp each change that as stated.
TEST_F(LoadingBarTest, AShowWithoutATimeOutOfItsOwnGivesUpAfterTheReplyWait) {
  struct Screen : platform::HasLife {
    int timedOut = 0;
    void onTimedOut() { ++timedOut; }
  } screen;
  bar->timedOut().add(platform::Callback<>(&screen, &Screen::onTimedOut));
  std::string trace;
  const bool wasOn = platform::Trace::enabled();
  platform::Trace::setEnabled(true);
  platform::Trace::setSink([&](std::string_view ch, std::string_view m) {
    if (ch == "loadingbar") trace += std::string(m) + "\n";
  });

  bar->show();
  advanceBy(19900);
  EXPECT_TRUE(bar->isShow());
  advanceBy(200);
  EXPECT_FALSE(bar->isShow());
  EXPECT_FALSE(onLayer(bar->spinner()));
  EXPECT_EQ(screen.timedOut, 1);
  EXPECT_NE(trace.find("no reply within 20000 ms; last request sent: none"), std::string::npos) << trace;

  // A second show for a new wait, 15 s into the first, gets its full wait.
  bar->show();
  advanceBy(15000);
  bar->show();
  advanceBy(15000);
  EXPECT_TRUE(bar->isShow());
  advanceBy(5100);
  EXPECT_FALSE(bar->isShow());
  EXPECT_EQ(screen.timedOut, 2);

  // The caller's own time-out governs, longer or shorter.
  bar->show();
  bar->setTimeout(30000);
  advanceBy(29900);
  EXPECT_TRUE(bar->isShow());
  advanceBy(200);
  EXPECT_FALSE(bar->isShow());
  EXPECT_EQ(screen.timedOut, 3);

  // The reconnection's wait stands until someone hides it; the next show gives up again.
  bar->show();
  bar->waitWithoutGiveUp();
  bar->show();
  advanceBy(120000);
  EXPECT_TRUE(bar->isShow());
  bar->hide();
  bar->show();
  advanceBy(20100);
  EXPECT_FALSE(bar->isShow());
  EXPECT_EQ(screen.timedOut, 4);

  // The setting; hidden in time: nothing announced.
  platform::Settings::instance().set("ui.reply_wait_ms", 3000);
  bar->show();
  advanceBy(3100);
  EXPECT_FALSE(bar->isShow());
  bar->show();
  advanceBy(1000);
  bar->hide();
  advanceBy(30000);
  EXPECT_EQ(screen.timedOut, 5);
  platform::Settings::instance().clear();
  platform::Trace::setSink({});
  platform::Trace::setEnabled(wasOn);
}

TEST_F(LoadingBarTest, LoadInfoBeforeShowStaysHiddenAfterShowAppears) {
  bar->loadInfo("网络连接中...");
  bar->show();
  EXPECT_FALSE(bar->label()->visible());
  bar->loadInfo("正在请求用户信息...");
  EXPECT_TRUE(bar->label()->visible());
  EXPECT_EQ(bar->label()->text(), "正在请求用户信息...");
}

TEST_F(LoadingBarTest, SpinnerTurnsAThirtyDegreeStepEveryFiftyMs) {
  bar->show();
  for (int i = 0; i < 3; ++i) frame(50);
  EXPECT_NEAR(bar->spinner()->rotation(), 3.14159265358979 / 2, 1e-9);
  bar->hide();
  frame(50);
  EXPECT_NEAR(bar->spinner()->rotation(), 3.14159265358979 / 2, 1e-9);
}

TEST_F(LoadingBarTest, HideCircleAnimHoldsForOneShowOnly) {
  bar->hideCircleAnim();
  bar->show();
  EXPECT_FALSE(bar->spinner()->visible());
  bar->loadInfo("x");
  EXPECT_TRUE(bar->label()->visible());
  bar->hide();
  bar->show();
  EXPECT_TRUE(bar->spinner()->visible());
}

TEST_F(LoadingBarTest, EmptyingTheAlertLayerCountsAsHidden) {
  bar->show();
  layers.removeAlertAllChild();
  EXPECT_FALSE(bar->isShow());
  EXPECT_FALSE(onLayer(bar->spinner()));
  bar->show();
  EXPECT_TRUE(onLayer(bar->spinner()));
  EXPECT_TRUE(onLayer(bar->label()));
  bar->loadInfo("网络连接中...");
  EXPECT_TRUE(bar->label()->visible());
}

TEST_F(LoadingBarTest, NamelessObjectsAndTheSpinnerShareOneAlertKey) {
  // With the bar up, a nameless object is not added.
  bar->show();
  auto nameless = std::make_shared<platform::Quad>(10, 10);
  layers.addToAlertLayer(nameless);
  EXPECT_FALSE(onLayer(nameless));
  bar->hide();
  // With a nameless object up, the bar adds only its text, which still sets the veil.
  layers.addToAlertLayer(nameless, true);
  bar->showAlphaBg(false);
  bar->show();
  EXPECT_FALSE(onLayer(bar->spinner()));
  EXPECT_TRUE(onLayer(bar->label()));
  EXPECT_DOUBLE_EQ(veil(), 0);
}

TEST_F(LoadingBarTest, AnyModuleThatFinishesLoadingHidesTheBar) {
  moduletest::fetcher() = testsupport::RecordingFetcher::install();
  core::Global::MODULE_RES_LIST["A"] = {{"A_1", "dat", "./Resource/a.json"}};
  auto mod = core::Module::create<moduletest::ShapeModule>("a.A", true);
  bar->show();  // a screen's pending request
  bar->setTimeout(10000);
  mod->preResLoad(platform::Value());  // base preResLoad leaves the bar as it is
  EXPECT_TRUE(bar->isShow());
  mod->finishLoad();
  EXPECT_FALSE(bar->isShow());
  EXPECT_FALSE(bar->timeoutRunning());
  core::Global::MODULE_RES_LIST.clear();
  platform::assets::Fetcher::install(nullptr);
  moduletest::fetcher().reset();
}

}  // namespace

namespace {

TEST(LoadingBarWithoutTexture, ShowsAndHidesWithAnEmptySpinner) {
  auto stage = std::make_shared<platform::Stage>();
  auto root = std::make_shared<core::Main3D>();
  stage->addChild(root);
  core::ModuleManager::reset();
  auto bar = core::Module::create<LoadingBar>(nullptr);
  bar->show();
  EXPECT_TRUE(bar->isShow());
  bar->hide();
  bar->destroy();
  EXPECT_FALSE(core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false));
  core::ModuleManager::reset();
  Layer3DManager::getInstance().removeAlertAllChild();
}

}  // namespace
