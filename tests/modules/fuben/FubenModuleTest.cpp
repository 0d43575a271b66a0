// The dungeon module against the stand-in: the opening table, what each visit asks for, replies of
// the wrong shape, the node-list road, the floor's loads, the run end, the kept showcase, destroy,
// music and the top bar.
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "core/net/GameNet.h"
#include "platform/value/Json.h"
#include "support/net/Loopback.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "data/StoryDB.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/bigmap/FubenBigMap.h"
#include "modules/fuben/view/grid/FubenGrid.h"
#include "modules/fuben/view/grid/GridLogPage.h"
#include "modules/fuben/view/npcmap/NpcMap.h"
#include "modules/guide/Guide02.h"
#include "platform/input/TouchProcessor.h"
#include "platform/texture/TextureAtlas.h"
#include "support/data/BusRecorder.h"
#include "support/display/RenderFixture.h"
#include "support/fuben/FubenBench.h"
#include "support/fuben/FubenReplies.h"

using modules::fuben::FubenModel;
using platform::Value;
using testsupport::BusRecorder;
namespace fb = testsupport::fuben;

namespace {

// Each test drives the real module through the bench: a reply is queued or pushed, a visit or a
// module call sets it going, and the result is read from the model, the shown screen and the
// recorded requests. The model is a singleton, so its progress outlives a leave(); a test that
// wants the progress asked for again has to dispose the model first.
class FubenModuleTest : public fb::FubenBench {
 protected:
  FubenModel& model() { return FubenModel::getInstance(); }
  // A loading bar that getModule does not return counts as hidden, so the check also holds before
  // a bar has been shown.
  bool barShown() {
    auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false);
    return bar && bar->isShow();
  }
  int alertChildren() { return core::Layer3DManager::getInstance().getAlertLayerChildNums(); }
  // Both records belong to map 101, and 1001 is also the node of the open run in the opening
  // table.
  Value nodes() { return Value::array({fb::nodeRecord(1001, 101), fb::nodeRecord(1003, 101)}); }
  // An atlas of one region, as the loads would store it.
  static void addAtlas(const std::string& name) {
    // The single region is named after the atlas, "grid" giving "grid_r", so atlases added under
    // different names never share a region name. The destroy test relies on this when it counts
    // the textures left.
    auto atlas = std::make_shared<platform::TextureAtlas>(testsupport::solidTexture(32, 32, 0x808080));
    atlas->addRegion(name + "_r", {0, 0, 32, 32});
    modules::fuben::Fuben::assetManager().addTextureAtlas(name, atlas);
  }
};

// The rows fix an order of precedence: the tutorial slot beats an open run, an open run beats node
// records, and with none of them the chapter map opens.
TEST_F(FubenModuleTest, TheOpeningScreenFollowsTheTutorialTheRunAndTheNodes) {
  // The tutorial's slots as the role sent them; none for a role that sent no slot at all.
  struct Case {
    const char* what;
    // The first comma-separated field is the tutorial's slot. An empty field and a null pointer
    // differ: the empty one still opens the chapter map, while the null one leaves the guide
    // cleared and lets the run decide.
    const char* guide;
    std::string reply;
    const char* enter;
  };
  // The first four rows share one reply, so only the guide text can explain why two open the
  // chapter map and two the floor. The last three share one guide text and vary the reply instead.
  const std::vector<Case> cases = {
      {"tutorial running, a run open", "1,0,0,0,0,0,0,0", fb::progress({101}, nodes(), 1001, 101), "bigmap"},
      {"tutorial slot empty, a run open", ",0,0,0,0,0,0,0", fb::progress({101}, nodes(), 1001, 101), "bigmap"},
      {"tutorial slot not sent, a run open", nullptr, fb::progress({101}, nodes(), 1001, 101), "grid"},
      {"tutorial over, a run open", "0,0,0,0,0,0,0,0", fb::progress({101}, nodes(), 1001, 101), "grid"},
      {"tutorial over, node records", "0,0,0,0,0,0,0,0", fb::progress({101}, nodes()), "npcmap"},
      {"tutorial over, nothing", "0,0,0,0,0,0,0,0", fb::progress({101}), "bigmap"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the progress of the row before would still be loaded, 04030 would not be asked
    // for, and the reply queued below would go unused.
    model().dispose();
    if (c.guide)
      core::Global::setGuide(c.guide);
    else
      core::Global::guide.clear();
    addPlaceholders();
    queue("04030", c.reply);
    ASSERT_TRUE(visit());
    EXPECT_EQ(enter(), c.enter);
    leave();
  }
}

// Two independent flags decide the requests: the model's loaded progress governs 04030 and
// StoryDB::isParse governs 07004. Request counts add up over the visits, running 1 and 1, then 1
// and 2, then unchanged, and 04030 reaches 2 after the dispose.
TEST_F(FubenModuleTest, ProgressIsAskedForOncePerLoginAndTheStoryNeverHoldsTheOpening) {
  data::StoryDB::isParse = false;
  (*server)->queueSilence("07004");
  // The story request was told to get no answer, so a successful visit proves that the opening
  // does not wait for it.
  ASSERT_TRUE(visit());
  EXPECT_EQ(requests("04030").size(), 1u);
  ASSERT_TRUE(heard("07004", 1));
  EXPECT_EQ(enter(), "bigmap");
  leave();

  // Model loaded, story not parsed: only {7,4}, and the screen opens without waiting for it.
  (*server)->queueSilence("07004");
  addPlaceholders();
  ASSERT_TRUE(visit());
  ASSERT_TRUE(heard("07004", 2));
  EXPECT_EQ(requests("04030").size(), 1u);
  leave();

  // Story parsed too: the next visit asks for nothing.
  data::StoryDB::isParse = true;
  addPlaceholders();
  ASSERT_TRUE(visit());
  // Gives a request sent by mistake time to arrive; counting at once could pass merely because it
  // was still on its way.
  testnet::pumpFor(20);
  EXPECT_EQ(requests("04030").size(), 1u);
  EXPECT_EQ(requests("07004").size(), 2u);
  leave();

  // After a logout the progress is asked for again.
  model().dispose();
  addPlaceholders();
  ASSERT_TRUE(visit());
  EXPECT_EQ(requests("04030").size(), 2u);
  // The flag is static and outlives the test, so it is put back to the unparsed state that the
  // test began with.
  data::StoryDB::isParse = false;
}

TEST_F(FubenModuleTest, AProgressReplyOfTheWrongShapeOpensAnEmptyChapterMap) {
  for (const char* body : {R"({"err":"busy"})", R"({"data":"text"})"}) {
    SCOPED_TRACE(body);
    // Earlier passes leave their requests in the record, so each body is measured against the
    // count before it: 0 becomes 1, then 1 becomes 2.
    const auto asked = requests("04030").size();
    model().dispose();
    addPlaceholders();
    queue("04030", body);
    ASSERT_TRUE(visit());
    EXPECT_EQ(requests("04030").size(), asked + 1);
    // A failed reply must not mark the progress as loaded, or the empty state would pass for the
    // role's real progress.
    EXPECT_FALSE(model().dataInit1);
    EXPECT_EQ(enter(), "bigmap");
    ASSERT_TRUE(ui()->bigMap());
    // The chapter map is built as usual but gets no pages; the bad reply leaves neither the bar
    // nor an alert in the way.
    EXPECT_EQ(ui()->bigMap()->pages()->length(), 0);
    EXPECT_FALSE(barShown());
    EXPECT_EQ(alertChildren(), 0);
    leave();
  }
}

TEST_F(FubenModuleTest, TheNodeMapIsAskedForUnlessItIsTheCurrentMap) {
  ASSERT_TRUE(visit());
  auto f = module();
  // Making 101 the current map beforehand is what lets the next call open it without a request.
  model().mapId = 101;
  f->openNpcMap(101);
  EXPECT_EQ(enter(), "npcmap");
  testnet::pumpFor(20);
  EXPECT_TRUE(requests("04029").empty());

  // The second argument forces the request although 101 is still the current map.
  f->openNpcMap(101, true);
  ASSERT_TRUE(heard("04029", 1));
  EXPECT_EQ(requests("04029")[0]["map_id"].toInt(), 101);
  // Hearing the request does not mean that its reply has been handled, so the test waits for the
  // four records to reach the model.
  ASSERT_TRUE(until([&] { return model().npcUserDB.size() == 4u; }));  // the fixture's list
  EXPECT_EQ(enter(), "npcmap");

  // A silent request: the bar gives up at 6000 ms.
  (*server)->queueSilence("04029");
  f->openNpcMap(102);
  // The current map changes as soon as the request goes out, not when the reply comes; here none
  // comes.
  EXPECT_EQ(model().mapId, 102);
  ASSERT_TRUE(heard("04029", 2));
  EXPECT_TRUE(barShown());
  // 5900 ms is still inside the limit of 6000; the next 200 bring the total to 6100 and past it.
  frame(5900);
  EXPECT_TRUE(barShown());
  frame(200);
  EXPECT_FALSE(barShown());
}

TEST_F(FubenModuleTest, ANodeListWhileHiddenIsDropped) {
  ASSERT_TRUE(visit());
  auto f = module();
  f->hide();
  // The count is taken after hiding and compared twice, so neither the dropped list nor the later
  // refusal may change the records.
  const auto before = model().npcUserDB.size();
  push("04029", Value::object({{"data", Value::object({{"nodeList", Value::array({fb::nodeRecord(1004, 102)})}})}}));
  EXPECT_EQ(model().npcUserDB.size(), before);
  // A refused one while shown only hides the bar.
  f->show();
  push("04029", Value::object({{"err", "no"}}));
  EXPECT_EQ(model().npcUserDB.size(), before);
  EXPECT_EQ(enter(), "bigmap");
}

TEST_F(FubenModuleTest, TheLaterShowcaseWaitsForTheNextNodeMapAndIsShownOnce) {
  ASSERT_TRUE(visit());
  BusRecorder rec({"scene_fun_open"});
  // Two showcases arrive before a node map opens. One slot holds the waiting showcase, so 4
  // replaces 3 and a single event carrying 4 comes out.
  push("06057", Value::object({{"data", Value::object({{"new_scene", 3}})}}));
  push("06057", Value::object({{"data", Value::object({{"new_scene", 4}})}}));
  EXPECT_EQ(rec.count("scene_fun_open"), 0);
  // With 101 as the current map, openNpcMap needs no request, so the event can be counted right
  // after the call.
  model().mapId = 101;
  module()->openNpcMap(101);
  ASSERT_EQ(rec.count("scene_fun_open"), 1);
  EXPECT_EQ(rec.events[0].second["data"]["new_scene"].toInt(), 4);
  // The showcase was used up by the first opening, so opening the same map again announces nothing
  // and the count stays at 1.
  module()->openNpcMap(101);
  EXPECT_EQ(rec.count("scene_fun_open"), 1);

  // The path map stops at a waiting showcase.
  push("06057", Value::object({{"data", Value::object({{"new_scene", 5}})}}));
  // The count goes from 1 to 2 for showcase 5, and the node map stays on screen instead of the
  // path map that was asked for.
  module()->openSmallMap(101);
  EXPECT_EQ(rec.count("scene_fun_open"), 2);
  EXPECT_EQ(enter(), "npcmap");
}

TEST_F(FubenModuleTest, AFloorLoadsTheGridAtlasOnlyWhenMissingAndSwapsTheBackgroundByStyle) {
  ASSERT_TRUE(visit());
  auto& am = modules::fuben::Fuben::assetManager();
  // No atlas yet: the grid atlas, the background and the particles are queued.
  queue("04032", fb::floor(1001, 101));
  // The request key is mod in two digits and act in three, so mod 4 with act 32 draws the reply
  // queued as "04032".
  core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 4}, {"act", 32}, {"node_id", 1001}}));
  ASSERT_TRUE(until([&] { return enter() == "grid"; }));
  EXPECT_EQ(model().npcNodeBg, "1");
  EXPECT_FALSE(barShown());

  // Atlases present and the same style: shown at once, nothing queued.
  addAtlas("grid");
  addAtlas("gridBg1");
  // Leaves the floor first; otherwise the wait for "grid" below would be met at once by the floor
  // already showing.
  module()->openBigMap(101);
  queue("04032", fb::floor(1001, 101));
  core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 4}, {"act", 32}, {"node_id", 1001}}));
  ASSERT_TRUE(until([&] { return enter() == "grid"; }));
  EXPECT_EQ(am.numQueuedAssets(), 0u);
  EXPECT_TRUE(am.getTextureAtlas("gridBg1"));

  // A new style: the old background goes first.
  module()->openBigMap(101);
  queue("04032", fb::floor(1003, 101));
  core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 4}, {"act", 32}, {"node_id", 1003}}));
  ASSERT_TRUE(until([&] { return enter() == "grid"; }));
  EXPECT_EQ(model().npcNodeBg, "3");
  // The background atlas is named "gridBg" plus npcNodeBg. Going from "1" to "3" drops gridBg1,
  // while the grid atlas serves both styles and stays.
  EXPECT_FALSE(am.getTextureAtlas("gridBg1"));
  EXPECT_TRUE(am.getTextureAtlas("grid"));

  // A refusal and a payload of the wrong shape change nothing.
  module()->openBigMap(101);
  for (const char* body : {R"({"err":"need_tili"})", R"({"data":[1]})"}) {
    // Pushed straight to the listener, so no request is needed to show that the error and the
    // array payload both leave the chapter map up and the bar hidden.
    push("04032", platform::json::parse(body).value);
    EXPECT_EQ(enter(), "bigmap");
    EXPECT_FALSE(barShown());
  }
}

TEST_F(FubenModuleTest, TheFinishReplyOpensTheRunEndWindowAndARefusalNone) {
  ASSERT_TRUE(visit());
  // The refusal has to come first: once the good reply has opened the window, its absence could no
  // longer be checked.
  push("04035", Value::object({{"err", "x"}}));
  EXPECT_FALSE(layers.hasAlertName("FubenPassAllFloor"));
  EXPECT_FALSE(barShown());
  push("04035", Value::object({{"data", Value::object({{"mapList", Value::array()}})}}));
  EXPECT_TRUE(layers.hasAlertName("FubenPassAllFloor"));
}

TEST_F(FubenModuleTest, DestroyKeepsThreeAtlasesTheListenersAndTheRegistration) {
  // The style decides which background survives: with "2", gridBg2 is kept, while gridBg3 is
  // dropped along with "other".
  model().npcNodeBg = "2";
  ASSERT_TRUE(visit());
  for (const char* a : {"fuben", "grid", "gridBg2", "gridBg3", "other"}) addAtlas(a);
  leave();
  auto f = module();
  ASSERT_TRUE(f) << "still registered";
  EXPECT_FALSE(f->isShow());
  auto names = modules::fuben::Fuben::assetManager().getTextureAtlasNames();
  // Sorted so that the comparison does not depend on the order in which the manager lists its
  // names.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"fuben", "grid", "gridBg2"}));
  EXPECT_TRUE(modules::fuben::Fuben::assetManager().getTextureNames().size() <= 3u) << "only the kept regions";

  // A showcase pushed while home shows is kept and shown at the next node map.
  BusRecorder rec({"scene_fun_open"});
  // Unlike a node list, which is dropped while the module is hidden, a showcase is remembered.
  push("06057", Value::object({{"data", Value::object({{"new_scene", 9}})}}));
  // Passing the model's own mapId makes this the current map, so the node map opens without a
  // request.
  f->openNpcMap(model().mapId);
  EXPECT_EQ(rec.count("scene_fun_open"), 1);
  // The progress listener still answers.
  push("04030", Value(platform::json::parse(fb::progress({101, 102})).value));
  EXPECT_EQ(model().mapUserDB.size(), 2u);
}

TEST_F(FubenModuleTest, DestroyWithTheWalkUpFinishesItsStep) {
  setTutorial(true);
  ASSERT_TRUE(visit());
  auto guide = module()->guide02();
  ASSERT_TRUE(guide);
  EXPECT_EQ(guide->parent(), core::Layer3DManager::getInstance().windowLayer.get());
  // Leaves time for the walk and the chapter map to exchange messages, after which the walk holds
  // a map item.
  frame(150);
  EXPECT_TRUE(guide->mapItem) << "the chapter map answered 80004";
  leave();
  // Leaving in the middle of the walk closes the tutorial slot, takes the walk off its layer and
  // reports step 1 through 03040.
  EXPECT_EQ(core::Global::guideSlot(0), "0");
  EXPECT_FALSE(guide->parent());
  ASSERT_TRUE(heard("03040", 1));
  const Value step = requests("03040").back();
  EXPECT_EQ(step["step"].toInt(), 1);
}

// The first dungeon walk on the real chapter map and node map: the map item lifted by the walk is
// touched where it stands.
class FubenWalkTest : public FubenModuleTest {
 protected:
  // The tutorial and the progress reply must be in place before the visit, which reads both.
  // Returns null when the visit fails, no walk exists or the walk never reaches state "one", so
  // callers assert the result.
  std::shared_ptr<modules::guide::Guide02> liftedWalk(const std::string& progress) {
    setTutorial(true);
    queue("04030", progress);
    if (!visit()) return nullptr;
    auto walk = module()->guide02();
    if (!walk || !until([&] { return walk->state() == "one"; })) return nullptr;
    return walk;
  }
  // Measured in stage space because taps are given in stage coordinates, and the walk has moved
  // the item to another parent. Bounds starting at x 100 with width 50 give 125.
  platform::Point centreOf(const platform::DisplayObject& o) const {
    const auto b = o.getBounds(stage.get());
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
};

TEST_F(FubenWalkTest, WithNoNodeListedTheNodeMapComesByRequestAndTheWalkGoesOnToTheNpc) {
  auto walk = liftedWalk(fb::progress({101}));
  ASSERT_TRUE(walk);
  ASSERT_EQ(model().mapId, 0) << "no node listed, so no current map";
  auto item = walk->mapItem;
  ASSERT_TRUE(item);
  // Queued before the tap, since the tap itself sends the node-list request.
  queue("04029", fb::nodeList(nodes()));
  const auto at = centreOf(*item);
  tap(at.x, at.y);
  ASSERT_TRUE(heard("04029", 1));
  ASSERT_TRUE(until([&] { return enter() == "npcmap"; }));
  EXPECT_NE(item->parent(), walk.get()) << "given back once the node map opened";
  ASSERT_TRUE(until([&] { return walk->state() == "three"; })) << "the walk points at the first NPC";
  EXPECT_TRUE(walk->nodeItem);
  EXPECT_TRUE(walk->talk()->visible());
}

TEST_F(FubenWalkTest, ATouchThatSlidesOffTheMapItemLeavesTheWalkWhereItWasAndTheNextTapGoesOn) {
  auto walk = liftedWalk(fb::progress({101}, nodes()));
  ASSERT_TRUE(walk);
  auto item = walk->mapItem;
  ASSERT_TRUE(item);
  const auto at = centreOf(*item);
  stage->touches().began(at.x, at.y);
  frame();
  // Only y changes, to a point well off the item, so the touch ends outside the item on which it
  // began.
  stage->touches().moved(at.x, 900);
  frame();
  stage->touches().ended(at.x, 900);
  frame(150);
  EXPECT_EQ(enter(), "bigmap") << "nothing opened";
  EXPECT_EQ(walk->state(), "one");
  EXPECT_EQ(item->parent(), walk.get());
  EXPECT_TRUE(walk->talk()->visible());
  EXPECT_TRUE(walk->hand()->visible());
  // The same point still works because the item was left where the walk had put it.
  tap(at.x, at.y);
  ASSERT_TRUE(until([&] { return enter() == "npcmap"; }));
  ASSERT_TRUE(until([&] { return walk->state() == "three"; }));
}

TEST_F(FubenModuleTest, MusicFollowsTheScreenAndTheTopBarTheRole) {
  // Starts one voice before the visit; the count of 1 afterwards shows that the chapter map
  // neither restarts nor replaces it.
  core::SoundManager::getInstance().playByPath(std::string(core::SoundName::MainMusic), -1, core::SoundName::MusicVolume);
  auto* town = audio->last();
  ASSERT_TRUE(visit());
  EXPECT_EQ(audio->started(), 1u) << "the chapter map keeps the scene music";
  auto f = module();
  queue("04032", fb::floor(1001, 101));
  core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 4}, {"act", 32}, {"node_id", 1001}}));
  ASSERT_TRUE(until([&] { return enter() == "grid"; }));
  EXPECT_EQ(core::Global::nowMusic, "./sound/gridMusic.mp3");
  auto voices = audio->voicesOf("./sound/gridMusic.mp3");
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0]->plays, -1);
  // At 1100 ms the old voice has finished its fade while the new one is still below 0.9, so the
  // rise takes longer than the fall. By 3100 ms it has reached full volume.
  frame(1100);
  EXPECT_FALSE(town->playing) << "faded out over 1 s";
  EXPECT_LT(voices[0]->volume, 0.9);
  frame(2000);
  EXPECT_NEAR(voices[0]->volume, 1.0, 1e-6);
  const auto started = audio->started();
  f->openGridLog();
  EXPECT_EQ(audio->started(), started) << "the log leaves the music";
  EXPECT_TRUE(ui()->logPage());
  // The log page takes the grid off its parent without discarding it, so going back can attach the
  // grid again.
  EXPECT_TRUE(ui()->grid() && !ui()->grid()->parent()) << "the floor kept out of view";
  f->gobackGridPage();
  EXPECT_FALSE(ui()->logPage());
  EXPECT_TRUE(ui()->grid()->parent());
  ASSERT_TRUE(heard("04040", 1));

  // The top bar refills on every role change.
  Value role = data::DataManager::getData("role_data").clone();
  role.set("user_name", "新名字");
  // Editing the clone alone does not reach the bar; storing it under role_data is what makes the
  // name refill.
  data::DataManager::setData("role_data", role);
  EXPECT_EQ(ui()->topBar()->nameText->text(), "新名字");
}

}  // namespace
