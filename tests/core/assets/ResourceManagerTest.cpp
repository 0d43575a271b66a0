/*
 * Drives ResourceManager with a recording fetcher in place of real loading, so a test decides when
 * a requested address succeeds or fails and then reads which callbacks ran. The load tests share
 * one model: two loads run, later ones wait, and a finished or stopped load passes its slot to the
 * queue. The preloader recorder shows when background loading is paused for waiting requests and
 * resumed. The stored-resource tests skip the queue: they finish a DisplayLoader by hand and file
 * it in the static tables RES_DATA and RES_TYPE before looking it up.
 */
#include <gtest/gtest.h>

#include <regex>

#include "core/BGLoadingManager.h"
#include "core/ResourceManager.h"
#include "core/loader/DisplayLoader.h"
#include "platform/package/Package.h"
#include "platform/runtime/Random.h"
#include "support/assets/RecordingFetcher.h"
#include "support/assets/TempAppDir.h"
#include "support/runtime/VirtualTime.h"

using core::ResContent;
using core::ResourceManager;
using platform::Value;

namespace {
class ResourceManagerTest : public testsupport::VirtualTimeTest {
 protected:
  // ResourceManager and BGLoadingManager keep their state between tests, so they are emptied
  // before the new recorders go in. A load left over from an earlier test would otherwise hold one
  // of the two slots. The fixed seed makes the random part of busted addresses repeatable.
  void SetUp() override {
    VirtualTimeTest::SetUp();
    ResourceManager::reset();
    core::BGLoadingManager::getInstance().reset();
    fetcher = testsupport::RecordingFetcher::install();
    preloader = testsupport::RecordingPreloader::install();
    platform::Random::instance().seed(1);
  }
  // Undoes SetUp: the static state is emptied while the recorders are still installed, then both
  // recorders are taken out, and the base fixture goes last.
  void TearDown() override {
    ResourceManager::reset();
    platform::assets::Fetcher::install(nullptr);
    platform::assets::PreloaderChannel::install(nullptr);
    VirtualTimeTest::TearDown();
  }
  // Loads path and records the callback's args (as text) in `called`.
  void load(const std::string& path, Value args = Value::null(), bool cache = false) {
    // The callbacks copy path because a waiting load calls back long after this function has
    // returned, when the referenced string may be gone.
    ResourceManager::loadTempRes(
        path, core::TempResCallback::anonymous([this, path](const ResContent& c, const Value& a) {
          called.push_back(path);
          contents.push_back(c);
          calledArgs.push_back(a);
        }),
        args, cache,
        core::TempResFailure::anonymous([this, path](const Value&) { failed.push_back(path); }));
  }
  std::shared_ptr<testsupport::RecordingFetcher> fetcher;
  std::shared_ptr<testsupport::RecordingPreloader> preloader;
  // called, contents and calledArgs grow together in the success callback, so one index describes
  // one call. The order is that of finishing, not of requesting. failed is filled by the failure
  // callback alone.
  std::vector<std::string> called, failed;
  std::vector<ResContent> contents;
  std::vector<Value> calledArgs;
  const platform::Bytes png = testsupport::makePng(2, 2, 0xffffffff);
};
}  // namespace

TEST_F(ResourceManagerTest, TwoLoadsRunTheThirdWaitsAndThePreloaderPausesOnce) {
  load("a.jpg", "mapA");
  load("b.jpg");
  // Both slots are taken by a and b, so c is queued without an address being fetched, and this
  // first wait is what sends the pause.
  load("c.jpg");
  EXPECT_EQ(fetcher->addresses(), (std::vector<std::string>{"a.jpg", "b.jpg"}));
  EXPECT_EQ(ResourceManager::runningLoads(), 2);
  EXPECT_EQ(ResourceManager::waitingLoads(), 1u);
  EXPECT_EQ(preloader->messages, (std::vector<std::string>{"pause"}));

  fetcher->succeed("b.jpg", png);  // either finishing load hands its slot on
  EXPECT_EQ(fetcher->open(), (std::vector<std::string>{"a.jpg", "c.jpg"}));
  // c has just left the queue, yet no resume is sent. It goes out when a load finishes and finds
  // nothing waiting, which happens only with a.
  EXPECT_EQ(preloader->messages.size(), 1u);
  fetcher->succeed("a.jpg", png);
  // Nothing waits: resume, although c still loads.
  EXPECT_EQ(preloader->messages, (std::vector<std::string>{"pause", "resume"}));
  fetcher->succeed("c.jpg", png);
  EXPECT_EQ(preloader->messages.size(), 2u);
  EXPECT_EQ(called, (std::vector<std::string>{"b.jpg", "a.jpg", "c.jpg"}));
  // b finished first, so the argument given with a is found at index 1.
  EXPECT_EQ(calledArgs[1].asString(), "mapA");
  ASSERT_TRUE(contents[0].picture);
  EXPECT_EQ(contents[0].picture->w, 2);
  EXPECT_EQ(ResourceManager::runningLoads(), 0);
}

TEST_F(ResourceManagerTest, TheSamePathInFlightIsBustedAndNeverCached) {
  // Moves the clock to a known value, since the suffix of a busted address starts with the current
  // time.
  platform::Clock::instance().advance(4321);
  load("./Images/avatar/7.png");
  // The path is still loading, so this request goes out under an address of its own. It also asks
  // for caching, which the last check shows is not honoured for such a load.
  load("./Images/avatar/7.png", Value::null(), true);
  ASSERT_EQ(fetcher->addresses().size(), 2u);
  const std::string busted = fetcher->addresses()[1];
  std::smatch m;
  // The digits after 4321 are the random part: a suffix of ?432117 would give 17, which must lie
  // between 1 and 10000.
  ASSERT_TRUE(std::regex_match(busted, m, std::regex(R"(\./Images/avatar/7\.png\?4321(\d+))"))) << busted;
  const long long r = std::stoll(m[1]);
  EXPECT_GE(r, 1);
  EXPECT_LE(r, 10000);
  fetcher->succeed(busted, png);
  fetcher->succeed("./Images/avatar/7.png", png);
  EXPECT_EQ(called.size(), 2u);
  // Both answers have arrived and one request asked for caching, but nothing may be stored under
  // the plain path.
  EXPECT_FALSE(ResourceManager::getTmpData("./Images/avatar/7.png").picture);
}

TEST_F(ResourceManagerTest, CachedAnswersUseNoSlot) {
  load("a.png", Value::null(), true);
  fetcher->succeed("a.png", png);
  // Taken before the second request, so that a new fetch would show as a larger count.
  const auto before = fetcher->addresses().size();
  load("a.png");
  EXPECT_EQ(called.size(), 2u);  // at once, no loader
  EXPECT_EQ(fetcher->addresses().size(), before);
  EXPECT_EQ(contents[1].picture, contents[0].picture);  // the very copy the first callback got
  EXPECT_EQ(ResourceManager::runningLoads(), 0);
  // Two fresh loads start at once only if the cached answer left both slots free. Had it kept one,
  // c.png would be waiting.
  load("b.png");
  load("c.png");
  EXPECT_EQ(ResourceManager::runningLoads(), 2);
  EXPECT_EQ(ResourceManager::waitingLoads(), 0u);
}

TEST_F(ResourceManagerTest, AWaitingRequestAnsweredFromTheCacheHandsTheSlotOn) {
  // Caching must be on here. Without it the queued second request for a.png would need a load of
  // its own when its turn comes.
  load("a.png", Value::null(), true);
  load("b.png");
  load("a.png");  // waits; by its turn a is cached
  load("d.png");
  // One success moves the whole queue: a is stored and called back, the waiting a is answered from
  // the cache without using the slot, and the slot then goes to d.
  fetcher->succeed("a.png", png);
  EXPECT_EQ(called, (std::vector<std::string>{"a.png", "a.png"}));
  EXPECT_EQ(fetcher->open(), (std::vector<std::string>{"b.png", "d.png"}));
  EXPECT_EQ(ResourceManager::runningLoads(), 2);
  EXPECT_EQ(ResourceManager::waitingLoads(), 0u);
}

TEST_F(ResourceManagerTest, AFailedLoadNeverCallsBackAndTheQueueGoesOn) {
  load("x.jpg");
  load("y.jpg");
  load("z.jpg");
  // Three rounds use up the first attempt and its retries. The match is on the start of the
  // address, because a retry may carry a suffix after x.jpg.
  for (int i = 0; i < 3; ++i)
    for (auto& a : fetcher->open())
      if (a.rfind("x.jpg", 0) == 0) fetcher->fail(a);
  EXPECT_TRUE(called.empty());
  EXPECT_EQ(failed, (std::vector<std::string>{"x.jpg"}));  // once, after the last retry
  EXPECT_EQ(fetcher->open(), (std::vector<std::string>{"y.jpg", "z.jpg"}));
  // Asked with the plain path, the manager must have forgotten the load once the retries were used
  // up.
  EXPECT_FALSE(ResourceManager::isLoading("x.jpg"));
}

TEST_F(ResourceManagerTest, GroupCancelStopsRunningDropsWaitingAndStartsOthers) {
  // The group is read from the args of the load, so requests carrying this value can be cancelled
  // together.
  auto g = Value::object({{"group", "g"}});
  load("g1.png", g);
  load("g2.png", g);
  load("g3.png", g);
  load("h1.png", Value::object({{"group", "h"}}));
  // At this point g1 and g2 run while g3 and h1 wait. The cancel has to drop g3 before the freed
  // slots are filled, or g3 would start in place of being discarded.
  ResourceManager::stopLoadTempResByGroup("g");
  EXPECT_EQ(fetcher->open(), (std::vector<std::string>{"h1.png"}));
  EXPECT_EQ(ResourceManager::waitingLoads(), 0u);
  EXPECT_EQ(ResourceManager::runningLoads(), 1);
  fetcher->succeed("h1.png", png);
  // Cancelled loads do not call back, so h1 is the only entry.
  EXPECT_EQ(called, (std::vector<std::string>{"h1.png"}));
}

TEST_F(ResourceManagerTest, StopOneLoadFreesItsSlot) {
  load("a.png");
  load("b.png");
  load("c.png");
  ResourceManager::stopLoadTempRes("a.png");
  EXPECT_EQ(fetcher->open(), (std::vector<std::string>{"b.png", "c.png"}));
  // Stopping a path that is not loading must leave the slot count alone. Freeing a slot here would
  // let a third load run beside b and c.
  ResourceManager::stopLoadTempRes("nothing.png");
  EXPECT_EQ(ResourceManager::runningLoads(), 2);
}

TEST_F(ResourceManagerTest, ARequestInsideACallbackStillSeesTheFinishingLoad) {
  // b fills the second slot. With a alone running, the request made inside the callback would
  // start at once and the wait could not be seen.
  load("b.png");
  ResourceManager::loadTempRes("a.png", core::TempResCallback::anonymous([this](const ResContent&, const Value&) {
                                 load("c.png");  // two running (a, b): c must wait
                                 EXPECT_EQ(ResourceManager::waitingLoads(), 1u);
                               }));
  // The callback runs before the slot of a is given back, so c is queued first and started once
  // the callback has returned.
  fetcher->succeed("a.png", png);
  EXPECT_EQ(fetcher->open(), (std::vector<std::string>{"b.png", "c.png"}));
}

// The extension decides which field of ResContent is filled: .dat gives raw bytes, .pkg gives an
// opened package, and the .png loads of the other tests give a picture.
TEST_F(ResourceManagerTest, KindsByExtensionDataPackagesAndPictures) {
  load("./Data/t.dat");
  load("./Resource/p.pkg");
  fetcher->succeed("./Data/t.dat", std::string("bytes"));
  fetcher->succeed("./Resource/p.pkg", platform::package::PackageWriter("p").write());
  ASSERT_EQ(contents.size(), 2u);
  ASSERT_TRUE(contents[0].bytes);
  EXPECT_EQ(platform::bytesToText(*contents[0].bytes), "bytes");
  ASSERT_TRUE(contents[1].package);
  EXPECT_EQ(contents[1].package->rootClass(), "p");
}

TEST_F(ResourceManagerTest, StoredPackageDefinitionsAndMissingIds) {
  auto fight = platform::package::PackageWriter("fight")
                   .definition("sound.boxboss", "sound", testsupport::makeWav(10))
                   .definition("pic", "image", png)
                   .write();
  // The loader is created without an extension and asks the fetcher for the same path with .pkg
  // added.
  auto loader = core::loader::DisplayLoader::create("Resource/fight/fight");
  loader->startLoad();
  fetcher->succeed("Resource/fight/fight.pkg", fight);
  // The content and its type are filed under the same id, because a lookup needs the type to know
  // that the loader holds a package.
  ResourceManager::RES_DATA["Fight_1"].loader = loader;
  ResourceManager::RES_TYPE["Fight_1"] = std::string(ResourceManager::PACKAGE_TYPE);

  auto def = ResourceManager::getReourece("Fight_1", "sound.boxboss");
  ASSERT_TRUE(def.definition);
  EXPECT_EQ(def.definition->kind, "sound");
  // A known id with an unknown definition and an unknown id both give an empty result rather than
  // an error.
  EXPECT_TRUE(ResourceManager::getReourece("Fight_1", "sound.none").empty());
  EXPECT_TRUE(ResourceManager::getReourece("Fight_9", "sound.boxboss").empty());
  ResourceManager::RES_DATA["Empty"] = ResContent{};  // a failed load stored as nothing
  EXPECT_TRUE(ResourceManager::getReourece("Empty").empty());

  // With true the decoded picture is kept and the next such call returns the same one. Without it
  // the caller gets a separate picture, as the inequality below shows.
  auto a = ResourceManager::getBitmapdata("Fight_1", "pic", true);
  ASSERT_TRUE(a);
  EXPECT_EQ(ResourceManager::getBitmapdata("Fight_1", "pic", true), a);
  EXPECT_NE(ResourceManager::getBitmapdata("Fight_1", "pic"), a);
  EXPECT_EQ(ResourceManager::getPackageContent("Fight_1")->rootClass(), "fight");
  // Removal must also end lookups inside the package: the same definition was found a few steps
  // earlier.
  ResourceManager::removeResource("Fight_1");
  EXPECT_TRUE(ResourceManager::getReourece("Fight_1", "sound.boxboss").empty());
}

TEST_F(ResourceManagerTest, ImageLoaderCopiesAreHandedOutOnce) {
  auto loader = core::loader::DisplayLoader::create("bg.png");
  loader->startLoad();
  fetcher->succeed("bg.png", png);
  ResourceManager::RES_DATA["bg"].loader = loader;
  ResourceManager::RES_TYPE["bg"] = "png";
  // With true the picture moves out of the loader and is kept as the shared copy, so repeated
  // calls with true return it. The plain call at the end looks to the loader, which has nothing
  // left.
  auto copy = ResourceManager::getBmdByPath("bg", true);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(loader->picture());  // the loader let go of its own
  EXPECT_EQ(ResourceManager::getBmdByPath("bg", true), copy);
  EXPECT_FALSE(ResourceManager::getBmdByPath("bg"));
}

TEST_F(ResourceManagerTest, IdsGluedIntoPathsMustBeSafeSegments) {
  EXPECT_EQ(ResourceManager::pathWithId("./Images/mapImg/", Value(12), ".jpg"), "./Images/mapImg/12.jpg");
  // The three parts are joined as they stand with no separator added: b and h_3-x become bh_3-x.
  // Letters, digits, underscore and hyphen are accepted in an id.
  EXPECT_EQ(ResourceManager::pathWithId("b", Value("h_3-x"), ".jpg"), "bh_3-x.jpg");
  // Refused ids give no path at all. A slash could lead into another folder, a dot is refused even
  // in 1.5, and empty or null would leave a path without an id.
  for (Value bad : {Value("../x"), Value("a/b"), Value(""), Value("1.5"), Value(Value::null())})
    EXPECT_FALSE(ResourceManager::pathWithId("./Images/", bad, ".jpg")) << bad.toText();
}

TEST_F(ResourceManagerTest, MemoryCache) {
  ResourceManager::putMemRes("k", 5);
  // The cast must name the exact type that was stored. The literal 5 went in as an int, and
  // std::any_cast to another type would throw.
  EXPECT_EQ(std::any_cast<int>(ResourceManager::getMemRes("k")), 5);
  ResourceManager::removeMemRes("k");
  EXPECT_FALSE(ResourceManager::getMemRes("k").has_value());
}

// This test has no fixture, so it installs its own recorder, resets the shared manager and takes
// the recorder out at the end.
TEST(BGLoadingManager, PauseAndResumeGoOutOnlyOnAChange) {
  auto rec = testsupport::RecordingPreloader::install();
  auto& bg = core::BGLoadingManager::getInstance();
  bg.reset();
  // After a reset the manager is not paused, so this resume changes nothing and sends no message.
  // The same holds for the second pause and the second resume.
  bg.resume();
  bg.pause();
  bg.pause();
  bg.resume();
  bg.resume();
  bg.add("./a.png");
  bg.clear();
  EXPECT_EQ(rec->messages, (std::vector<std::string>{"pause", "resume", "add", "clear"}));
  // Index 2 is the third message, the add. Its first argument is a list entry made of the path and
  // the priority 1 used when the caller gives none.
  EXPECT_EQ(rec->args[2][0]["path"].asString(), "./a.png");
  EXPECT_EQ(rec->args[2][0]["priority"].toInt(), 1);
  platform::assets::PreloaderChannel::install(nullptr);
}
