// The client starting on the generated resource pack: in-process through the real offscreen
// renderer, and as the executable the run command starts.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "core/SoundName.h"
#include "modules/loadingbar/LoadingBar.h"
#include "platform/assets/Fetcher.h"
#include "platform/fs/AppDir.h"
#include "platform/text/Fonts.h"
#include "shell/Test99.h"
#include "support/display/RenderFixture.h"
#include "support/data/BusRecorder.h"
#include "support/pack/EndSession.h"
#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;

namespace {

using testsupport::packDir;

// The app directory's fetcher, except that one address waits until the test lets it through.
class HoldingFetcher : public platform::assets::Fetcher {
 public:
  explicit HoldingFetcher(std::string held) : held_(std::move(held)) {}
  std::shared_ptr<platform::assets::FetchHandle> fetch(const std::string& address,
                                                       platform::assets::FetchListener listener) override {
    // The match is by substring, so with held_ set to "widgets1.atf" an address waits wherever
    // that text appears in it. Other addresses, and matching ones once released is set, go
    // straight to the app directory.
    if (address.find(held_) == std::string::npos || released) return files_.fetch(address, std::move(listener));
    asked = true;
    waiting_.emplace_back(address, std::move(listener));
    return std::make_shared<Waiting>();
  }
  // Sends the parked requests on to files_ with their original listeners. The flag is set before
  // the loop, so a matching fetch that arrives while the loop runs goes straight through and does
  // not grow waiting_ under the iteration.
  void release() {
    released = true;
    for (auto& [address, listener] : waiting_) handles_.push_back(files_.fetch(address, std::move(listener)));
    waiting_.clear();
  }
  bool asked = false;
  bool released = false;

 private:
  // Cancelling a parked request does nothing: it stays in waiting_ and release() still forwards
  // it.
  struct Waiting : platform::assets::FetchHandle {
    void cancel() override {}
  };
  std::string held_;
  platform::assets::AppDirFetcher files_;
  std::vector<std::pair<std::string, platform::assets::FetchListener>> waiting_;
  // Keeps the real handles of forwarded requests, since the callers hold only a Waiting.
  std::vector<std::shared_ptr<platform::assets::FetchHandle>> handles_;
};

class StartupOnThePack : public testsupport::OnThePackTest {
 protected:
  void TearDown() override {
    // The base TearDown is handed over as a callback and not called here, so endClientSession
    // decides when it runs relative to ending the shell and renderer. Both pointers are null after
    // the first test, which resets its shell and never makes a renderer.
    testsupport::endClientSession({.shell = shell_, .render = render_},
                                  {.packState = [this] { OnThePackTest::TearDown(); }});
  }
  // Bright pixels in a box of the latest frame.
  static int brightIn(testsupport::Snapshot& s, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        auto p = s.at(x, y);
        // Brightness is the plain sum of the three channels, alpha left out: a grey of 70, 70, 70
        // gives 210 and counts, while 66, 66, 66 gives 198 and does not.
        if (p.r + p.g + p.b > 200) ++n;
      }
    return n;
  }

  std::unique_ptr<shell::AppShell> shell_;
  // Held by the fixture so the shell that draws through it goes first.
  std::unique_ptr<testsupport::RenderFixture> render_;
};

// Runs without a renderer. The held atlas keeps the startup group incomplete, so the test can tell
// the announcement "82000" apart from the end of startup.
TEST_F(StartupOnThePack, TheCommonTexturesAreReadyWithGlobalAloneWhileASecondAtlasIsSlow) {
  auto fetcher = std::make_shared<HoldingFetcher>("widgets1.atf");
  // Installed before the shell starts, so that the startup loads already pass through it.
  platform::assets::Fetcher::install(fetcher);
  testsupport::BusRecorder bus({"82000"});
  shell_ = shell::Test99::create();
  shell_->start(nullptr);
  // The frame limit turns an announcement that never comes into a failed expectation below, not an
  // endless loop.
  for (int i = 0; i < 200 && bus.count("82000") == 0; ++i) frame();
  EXPECT_TRUE(fetcher->asked) << "the widget atlas is part of the group";
  EXPECT_EQ(bus.count("82000"), 1) << "announced with the widget atlas still loading";
  EXPECT_TRUE(core::Global::assetManager().getTexture("global") || core::Global::assetManager().getTextureAtlas("global"));
  fetcher->release();
  for (int i = 0; i < 200 && !shell_->startupDone(); ++i) frame();
  EXPECT_TRUE(shell_->startupDone());
  // Still one: finishing the held atlas must not announce the textures a second time.
  EXPECT_EQ(bus.count("82000"), 1);
  // The shell goes while the holding fetcher is still installed; only then is the static
  // installation undone, so it does not carry over into later tests.
  shell_.reset();
  platform::assets::Fetcher::install(nullptr);
}

TEST_F(StartupOnThePack, SpinnerFirstThenCommonTexturesFontAndFightPackage) {
  render_ = std::make_unique<testsupport::RenderFixture>();
  auto& render = *render_;
  ASSERT_TRUE(render.ok());
  shell_ = shell::Test99::create();
  shell_->start(&render.renderer());
  // Stops at the first frame on which the loading bar exists, so the picture below is taken early
  // in startup.
  for (int i = 0; i < 60 && !core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false); ++i) frame();
  auto bar = std::dynamic_pointer_cast<modules::loadingbar::LoadingBar>(
      core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false));
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->isShow());
  ASSERT_TRUE(bar->spinner()->texture());
  EXPECT_DOUBLE_EQ(bar->spinner()->width(), 64);

  // The spinner stands at the centre of the design space, nothing else is drawn yet.
  render.renderer().renderFrame(*shell_->stage3D());
  testsupport::Snapshot shot(render.renderer().readPixels());
  ASSERT_TRUE(shot.ok());
  // The box matches the 64 pixel spinner: 288 + 32 and 448 + 32 put its middle at 320, 480. More
  // than 40 of its 4096 pixels must be bright, which leaves room for a mostly dark or transparent
  // image.
  EXPECT_GT(brightIn(shot, 288, 448, 64, 64), 40);
  // A corner well away from the spinner must have no bright pixel at all.
  EXPECT_EQ(brightIn(shot, 0, 0, 200, 200), 0);
  render.renderer().savePng(testsupport::outputPath("startup-spinner.png"));

  for (int i = 0; i < 200 && !shell_->startupDone(); ++i) frame();
  ASSERT_TRUE(shell_->startupDone());
  auto& assets = core::Global::assetManager();
  EXPECT_FALSE(assets.hasWaitRes());
  auto bottom = assets.getTexture("bottomBg");
  ASSERT_TRUE(bottom);
  EXPECT_EQ(bottom->width(), 320) << "the left half of the bar";
  EXPECT_TRUE(assets.getTexture("skill1"));
  EXPECT_TRUE(assets.getTexture("propsect_1"));
  EXPECT_EQ(assets.getObject("itemOrgiWH")["item1"]["w"].toInt(), 80);
  EXPECT_TRUE(assets.getObject("headOrgiWH").isObject());
  EXPECT_TRUE(assets.getXml("effect"));
  EXPECT_TRUE(assets.getXml("FightBgEffect"));
  // Looks up each defined sound in the fight package, so a failure names the one that is absent.
  for (auto name : core::SoundName::Definitions)
    EXPECT_TRUE(core::ResourceManager::getReourece("Fight_1", std::string(name)).definition) << name;
  EXPECT_TRUE(platform::text::Fonts::instance().has("lishu_fonts"));
}

TEST(RunCommand, ExecutableStartsOffscreenAndWritesTheSpinnerPicture) {
  const fs::path exe = packDir().parent_path() / "jianghu";
  // Needs both the built executable and the generated pack; without either the test is skipped,
  // not failed.
  if (!fs::exists(exe) || !fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "executable or pack not built";
  const fs::path pngs = fs::path(testsupport::outputPath("run-command"));
  // Clears pictures of earlier runs, so the spinner picture checked at the end can only come from
  // this one.
  fs::remove_all(pngs);
  // The variables apply to this one command. Single quotes keep paths with spaces whole, and 2>&1
  // brings the error output into the pipe so that log holds both streams.
  const std::string cmd = "JIANGHU_TRACE=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + exe.string() +
                          "' --offscreen --exit-after-startup --png-dir '" + pngs.string() + "' 2>&1";
  // pclose as the deleter closes the pipe and waits for the child on every way out of the test, a
  // failed assertion included.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::string log;
  std::array<char, 4096> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe.get())) log += buf.data();
  // Each text only has to occur somewhere in the log; the order in this list is not checked.
  for (const char* line : {"spinner texture loaded: loading", "Common2 loaded", "82000", "entering drop.Drop",
                           "switching to start.Start", "Fight_1 stored", "pictures go to", "jianghu: bye"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  // Common2 loads before the first modules are opened.
  EXPECT_LT(log.find("Common2 loaded"), log.find("entering drop.Drop"));
  EXPECT_TRUE(fs::exists(pngs / "000-spinner.png")) << log;
}

}  // namespace
