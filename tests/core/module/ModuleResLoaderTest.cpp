// The group loader over the real loaders, resource store, module manager and loading bar.
#include <gtest/gtest.h>

#include "core/BGLoadingManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "core/ModuleManager.h"
#include "core/ModuleResLoader.h"
#include "core/ResourceManager.h"
#include "core/module/ModuleFixtures.h"
#include "modules/loadingbar/LoadingBar.h"
#include "platform/display/Stage.h"
#include "support/assets/RecordingFetcher.h"
#include "support/display/RenderFixture.h"

using core::Global;
using core::ModuleResLoader;
using core::ResourceManager;
using platform::Value;

namespace {

// Keeps the behaviour of the real bar apart from progress(), which is recorded and not passed on,
// so the drawn bar does not move.
class RecordingBar : public modules::loadingbar::LoadingBar {
 public:
  RecordingBar() : LoadingBar(testsupport::solidTexture(16, 16, 0xFFFFFF)) {}
  void loadInfo(const std::string& text) override {
    infos.push_back(text);
    LoadingBar::loadInfo(text);
  }
  void progress(double r) override { progresses.push_back(r); }
  std::vector<std::string> infos;
  std::vector<double> progresses;
};

struct Calls {
  int count = 0;
  Value lastArgs;
  // The callback captures this object, so a Calls must outlive the load it is handed to.
  core::ResLoadDone cb() {
    return core::ResLoadDone::anonymous([this](const Value& a) {
      ++count;
      lastArgs = a;
    });
  }
};

class GroupLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    core::ModuleManager::reset();
    // These singletons remember what was loaded; without the resets a file used by an earlier test
    // would not be fetched again.
    ModuleResLoader::getInstance().reset();
    ResourceManager::reset();
    core::BGLoadingManager::getInstance().reset();
    Global::MODULE_RES_LIST.clear();
    stage->addChild(root);
    core::Layer3DManager::getInstance().removeAlertAllChild();
    fetch = testsupport::RecordingFetcher::install();
    preloader = testsupport::RecordingPreloader::install();
    // Creation registers the bar, so it must follow the manager's reset. Calls that are not given
    // a bar, such as enterModuleByPG, can then find this one.
    bar = core::Module::create<RecordingBar>();
  }
  void TearDown() override {
    ModuleResLoader::getInstance().reset();
    core::ModuleManager::reset();
    ResourceManager::reset();
    Global::MODULE_RES_LIST.clear();
    core::Layer3DManager::getInstance().removeAlertAllChild();
    platform::assets::Fetcher::install(nullptr);
    platform::assets::PreloaderChannel::install(nullptr);
  }
  static void group(const std::string& name, std::vector<core::ResEntry> entries) {
    Global::MODULE_RES_LIST[name] = std::move(entries);
  }
  static std::string text(const std::string& id) {
    // Indexing adds an empty entry for an unknown id, so a test that expects an id to be absent
    // should use count() instead.
    auto c = ResourceManager::RES_DATA[id];
    return c.bytes ? std::string(c.bytes->begin(), c.bytes->end()) : std::string("<none>");
  }

  platform::StagePtr stage = std::make_shared<platform::Stage>();
  std::shared_ptr<core::Main3D> root = std::make_shared<core::Main3D>();
  std::shared_ptr<testsupport::RecordingFetcher> fetch;
  std::shared_ptr<testsupport::RecordingPreloader> preloader;
  std::shared_ptr<RecordingBar> bar;
  ModuleResLoader& loader = ModuleResLoader::getInstance();
};

TEST_F(GroupLoader, OnePathNamedByTwoGroupsLoadsOnceAndFilesEveryId) {
  group("A", {{"A_1", "dat", "./Resource/shared.json"}});
  group("B", {{"B_4", "dat", "./Resource/shared.json"}, {"B_5", "dat", "./Resource/b.json"}});
  Calls calls;
  loader.loadModuleRes({"A", "Missing", "B"}, calls.cb(), Value::null(), bar);
  // "Missing" has no list and is passed over. The other groups hold three entries but two distinct
  // paths, so two requests go out.
  EXPECT_EQ(fetch->addresses(), (std::vector<std::string>{"./Resource/shared.json", "./Resource/b.json"}));
  EXPECT_TRUE(bar->isShow());
  fetch->succeed("./Resource/shared.json", "[1]");
  // One answer serves both A_1 and B_4, yet the callback waits until b.json has arrived too.
  EXPECT_EQ(calls.count, 0);
  fetch->succeed("./Resource/b.json", "[2]");
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(text("A_1"), "[1]");
  EXPECT_EQ(text("B_4"), "[1]");
  EXPECT_EQ(text("B_5"), "[2]");
  EXPECT_EQ(ResourceManager::RES_TYPE["B_4"], "dat");
  EXPECT_FALSE(bar->isShow());
  EXPECT_FALSE(loader.started());
}

TEST_F(GroupLoader, EverythingLoadedBeforeCallsBackAtOnceAndHidesTheBar) {
  group("A", {{"A_1", "dat", "./Resource/a.json"}});
  Calls first;
  loader.loadModuleRes({"A"}, first.cb());
  fetch->succeed("./Resource/a.json", "{}");
  // Put up by hand, because even a call with nothing left to load has to take the bar down.
  bar->show();
  Calls second;
  Value args = Value::object({{"k", 1}});
  loader.loadModuleRes({"A"}, second.cb(), args, bar);
  // No fetch was answered since the call, so the callback ran before loadModuleRes returned.
  EXPECT_EQ(second.count, 1);
  EXPECT_TRUE(second.lastArgs.sameRef(args));
  EXPECT_FALSE(bar->isShow());
  EXPECT_EQ(fetch->addresses().size(), 1u);
}

TEST_F(GroupLoader, ExtrasLoadAgainOnEveryCallUnlessOnceLoadedFromAGroup) {
  group("A", {{"A_1", "dat", "./Resource/a.json"}});
  Calls first;
  loader.loadModuleRes({"A"}, first.cb());
  fetch->succeed("./Resource/a.json", "{}");
  for (int round = 0; round < 2; ++round) {
    // x_1 is named only as an extra and is fetched in both rounds. A_1 was already loaded through
    // its group, so naming it as an extra starts nothing, and a.json is requested once in the
    // whole test.
    Value extras = Value::array({Value::object({{"id", "x_1"}, {"type", "dat"}, {"path", "./Resource/x.json"}}),
                                 Value::object({{"id", "A_1"}, {"type", "dat"}, {"path", "./Resource/a.json"}})});
    Value args = Value::object({{"addRes", extras}});
    Calls calls;
    loader.loadModuleRes({"A"}, calls.cb(), args);
    // The loader takes the list out of the caller's record, which is why each round builds a new
    // one.
    EXPECT_FALSE(args.has("addRes"));
    EXPECT_TRUE(fetch->isOpen("./Resource/x.json")) << round;
    fetch->succeed("./Resource/x.json", "{}");
    EXPECT_EQ(calls.count, 1);
    EXPECT_FALSE(loader.wasLoaded("x_1"));
  }
  const auto all = fetch->addresses();
  EXPECT_EQ(std::count(all.begin(), all.end(), "./Resource/a.json"), 1);
}

TEST_F(GroupLoader, TwoLoadsAtATimeEachIdToldAsItStarts) {
  group("A", {{"A_1", "dat", "./r/1.json"}, {"A_2", "dat", "./r/2.json"}, {"A_3", "dat", "./r/3.json"}});
  Calls calls;
  loader.loadModuleRes({"A"}, calls.cb(), Value::null(), bar);
  EXPECT_EQ(fetch->open(), (std::vector<std::string>{"./r/1.json", "./r/2.json"}));
  EXPECT_EQ(bar->infos, (std::vector<std::string>{"A_1", "A_2"}));
  EXPECT_EQ(preloader->messages, std::vector<std::string>{"pause"});
  fetch->succeed("./r/2.json", "{}");
  // A finished file frees its place at once: 2 ends, 3 starts, and 1 stays open.
  EXPECT_EQ(fetch->open(), (std::vector<std::string>{"./r/1.json", "./r/3.json"}));
  EXPECT_EQ(bar->infos.back(), "A_3");
  fetch->progress("./r/1.json", 50, 100);
  ASSERT_FALSE(bar->progresses.empty());
  // One of three files is done and another stands at 50 of 100, so the bar is told (1 + 0.5) / 3 =
  // 0.5.
  EXPECT_NEAR(bar->progresses.back(), (1 + 0.5) / 3, 1e-9);
  fetch->succeed("./r/1.json", "{}");
  fetch->succeed("./r/3.json", "{}");
  EXPECT_EQ(calls.count, 1);
  // Background preloading pauses once for the whole batch, not per file, and resumes after the
  // last one.
  EXPECT_EQ(preloader->messages, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(GroupLoader, ASecondCallStopsTheFirstWithoutItsCallback) {
  group("A", {{"A_1", "dat", "./r/a.json"}});
  group("B", {{"B_1", "dat", "./r/b.json"}});
  Calls first, second;
  loader.loadModuleRes({"A"}, first.cb());
  loader.loadModuleRes({"B"}, second.cb());
  // The new call closes the open file of the old one. Its callback is dropped and A_1 does not
  // count as loaded.
  EXPECT_FALSE(fetch->isOpen("./r/a.json"));
  fetch->succeed("./r/b.json", "{}");
  EXPECT_EQ(first.count, 0);
  EXPECT_EQ(second.count, 1);
  EXPECT_FALSE(loader.wasLoaded("A_1"));
}

TEST_F(GroupLoader, OneFailureAmongThreeStillCallsBackOnce) {
  group("A", {{"A_1", "dat", "./r/1.json"}, {"A_2", "dat", "./r/bad.json"}, {"A_3", "dat", "./r/3.json"}});
  Calls calls;
  loader.loadModuleRes({"A"}, calls.cb());
  for (int i = 0; i < 3; ++i) fetch->fail("./r/bad.json");  // the first try and both retries
  EXPECT_EQ(calls.count, 0);
  fetch->succeed("./r/1.json", "{}");
  // With two loads at a time, 3.json can be open only because the failed file gave up its place
  // after the last retry.
  fetch->succeed("./r/3.json", "{}");
  // A file that has failed for good counts as finished for the batch, but it is neither stored nor
  // marked as loaded.
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(ResourceManager::RES_DATA.count("A_2"), 0u);
  EXPECT_FALSE(loader.wasLoaded("A_2"));
}

TEST_F(GroupLoader, EnterModuleByPGLoadsOneAtATimeThenOpensWithThePointer) {
  group("P", {{"P_1", "dat", "./r/p1.json"}, {"P_2", "dat", "./r/p2.json"}});
  // A static hook that supplies the pointer position; it is set back to null at the end so that
  // later tests do not see it.
  core::ModuleManager::pointerPosition = [] { return std::pair<double, double>{12, 34}; };
  core::ModuleManager::registerModuleFactory("pg.P", [] { return core::Module::create<moduletest::ShapeModule>("pg.P"); });
  Value record = Value::object({{"from", "home"}});
  core::ModuleManager::enterModuleByPG("pg.P", record);
  // Only the first file is open, whereas a plain loadModuleRes call would have started both.
  EXPECT_EQ(fetch->open(), std::vector<std::string>{"./r/p1.json"});
  EXPECT_TRUE(bar->isShow());
  fetch->succeed("./r/p1.json", "{}");
  fetch->succeed("./r/p2.json", "{}");
  auto m = std::dynamic_pointer_cast<moduletest::ShapeModule>(core::ModuleManager::getModule("pg.P"));
  ASSERT_TRUE(m);
  // The caller's record goes through the whole load to the module, and the pointer coordinates are
  // written into that same object.
  EXPECT_TRUE(m->lastArgs.sameRef(record));
  EXPECT_EQ(record["clickMouseX"].toInt(), 12);
  EXPECT_EQ(record["clickMouseY"].toInt(), 34);
  core::ModuleManager::pointerPosition = nullptr;
}

TEST_F(GroupLoader, EnterManyModuleShowsEachAfterTheGroupsLoaded) {
  group("M1", {{"M1_1", "dat", "./r/m1.json"}});
  group("M2", {{"M2_1", "dat", "./r/m2.json"}});
  auto a = core::Module::create<moduletest::ShapeModule>("x.M1");
  auto b = core::Module::create<moduletest::ShapeModule>("y.M2");
  // Both modules are registered already and are passed as objects, so no factory is needed.
  core::ModuleManager::enterManyModule({a, b});
  EXPECT_FALSE(bar->isShow());
  fetch->succeed("./r/m1.json", "{}");
  // Finishing its own group is not enough for x.M1; neither module shows until the last group has
  // loaded.
  EXPECT_FALSE(a->isShow());
  fetch->succeed("./r/m2.json", "{}");
  EXPECT_TRUE(a->isShow());
  EXPECT_TRUE(b->isShow());
}

}  // namespace
