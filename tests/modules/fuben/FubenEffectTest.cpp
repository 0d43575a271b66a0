// The pickup flights and the looping effects on the virtual clock: totals, signals, landing
// times, style offsets, and what is left in the container and on the juggler.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "platform/display/Image.h"
#include "data/DataManager.h"
#include "modules/fuben/FubenEffect.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Quad.h"
#include "support/data/BusRecorder.h"
#include "support/fuben/FubenBench.h"

using modules::fuben::FubenEffect;
using modules::fuben::FubenModel;
using platform::Value;
using testsupport::BusRecorder;

namespace {

// Runs the flights and loops without a server, on the bench's virtual clock. The container hangs
// on the stage, while the cell has no parent and gives a source at (100, 100) for each flight. The
// model is a singleton, so the fields these tests read, the box count and the floor style, are set
// afresh before each test.
class FubenEffectTest : public testsupport::fuben::FubenBench {
 protected:
  bool withServer() const override { return false; }
  void SetUp() override {
    FubenBench::SetUp();
    container = std::make_shared<platform::Sprite>();
    stage->addChild(container);
    cell = std::make_shared<platform::Quad>(96, 96);
    cell->setPosition(100, 100);
    FubenModel::getInstance().boxNums = 0;
    FubenModel::getInstance().npcNodeBg = "1";
  }
  void TearDown() override {
    container->removeFromParent();
    FubenBench::TearDown();
  }
  FubenEffect& fx = FubenEffect::getInstance();
  std::shared_ptr<platform::Sprite> container;
  std::shared_ptr<platform::Quad> cell;
  platform::Juggler& juggler = platform::Juggler::main();
};

TEST_F(FubenEffectTest, IsASingleton) { EXPECT_THROW(FubenEffect(), std::logic_error); }

// The count goes up in the call itself, but the signal waits for the landing. The checks at 1000
// ms and 1100 ms stand on either side of the 1.05 s flight.
TEST_F(FubenEffectTest, TwoBoxesRaiseTheCountAtOnceAndSignalOnLanding) {
  BusRecorder rec({"30621"});
  fx.boxFly(container, cell, Value::object({{"id", 239}}));
  fx.boxFly(container, cell, Value::object({{"id", 239}}));
  EXPECT_EQ(FubenModel::getInstance().boxNums, 2);
  EXPECT_EQ(container->numChildren(), 2);
  frame(1000);
  EXPECT_EQ(rec.count("30621"), 0) << "1.05 s to land";
  frame(100);
  EXPECT_EQ(rec.count("30621"), 2);
  EXPECT_EQ(rec.events[0].second.toText(), "box");
  // Finished icons and their tweens are checked only after two more frames, so the test does not
  // demand that they vanish in the landing frame.
  frames(2);
  EXPECT_EQ(container->numChildren(), 0);
  EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(FubenEffectTest, StaminaLandsAfterAFlightAndEveryRoleListenerSeesIt) {
  showHud();
  Value role = data::DataManager::getData("role_data");
  // Copied out as an int, so that a later change to the role record cannot move the value compared
  // against.
  const int before = role["curr_vit"].toInt();
  BusRecorder rec({"role_data_change"});
  fx.tiliFly(container, cell, Value("5"));
  EXPECT_EQ(container->numChildren(), 0) << "flies on the display root";
  frame(1000);
  EXPECT_EQ(data::DataManager::getData("role_data")["curr_vit"].toInt(), before);
  frame(100);
  EXPECT_EQ(data::DataManager::getData("role_data")["curr_vit"].toInt(), before + 5);
  EXPECT_GE(rec.count("role_data_change"), 1);
  frames(2);
  EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(FubenEffectTest, SilverFliesThenRisesAndSignalsAsItStarts) {
  BusRecorder rec({"30621"});
  fx.silverFly(container, cell, Value(30));
  frame(1000);
  EXPECT_EQ(rec.count("30621"), 0);
  frame(100);
  ASSERT_EQ(rec.count("30621"), 1);
  EXPECT_EQ(rec.events[0].second.toText(), "silver");
  ASSERT_EQ(container->numChildren(), 1) << "the rising label";
  const auto label = container->getChildAt(0);
  EXPECT_EQ(label->x(), 47);
  frame(800);
  frames(2);
  EXPECT_EQ(container->numChildren(), 0);
  EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(FubenEffectTest, ExpStandsAtTheStylesOffset) {
  struct Case {
    const char* style;
    double dx, dy;
  };
  // Style "9" expects the same offset as "1". From (200, 300) the expected places are (230, 320),
  // (210, 305) and (230, 320).
  for (const Case& c : {Case{"1", 30, 20}, Case{"3", 10, 5}, Case{"9", 30, 20}}) {
    FubenModel::getInstance().npcNodeBg = c.style;
    fx.playExp(container, 200, 300, Value(12));
    ASSERT_EQ(container->numChildren(), 1) << c.style;
    auto g = container->getChildAt(0);
    EXPECT_EQ(g->x(), 200 + c.dx) << c.style;
    EXPECT_EQ(g->y(), 300 + c.dy) << c.style;
    EXPECT_FALSE(g->touchable());
    frame(800);
    // Each round must leave the container empty, because the next one takes child 0 as its own
    // label.
    frames(2);
    EXPECT_EQ(container->numChildren(), 0);
  }
  EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(FubenEffectTest, LoopsRunUntilTheirTweensAreRemoved) {
  auto box = std::make_shared<platform::Quad>(40, 40);
  container->addChild(box);
  fx.perfectBoxJump(container, box);
  double biggest = 0;
  // Samples the scale every 50 ms over 5 s. A sample can fall beside the exact peak, hence the
  // tolerance of 0.05 around 1.3.
  for (int i = 0; i < 100; ++i) {
    frame(50);
    biggest = std::max(biggest, box->scaleX());
  }
  EXPECT_NEAR(biggest, 1.3, 0.05);
  EXPECT_TRUE(juggler.containsTweens(box.get()));
  juggler.removeTweens(box.get());
  EXPECT_FALSE(juggler.containsTweens(box.get()));
  // With the tweens gone the scale must stay where the loop left it, even in the middle of a jump.
  const double s = box->scaleX();
  frame(500);
  EXPECT_EQ(box->scaleX(), s);
}

// Starts five effects and disposes the container at 400 ms, before the landings at about 1.05 s.
// The clock then runs well past those times, so a callback that was still alive would signal, or
// add the 3 stamina.
TEST_F(FubenEffectTest, NothingRunsAfterTheContainerIsDisposedMidFlight) {
  showHud();
  const int vit = data::DataManager::getData("role_data")["curr_vit"].toInt();
  BusRecorder rec({"30621", "08002"});
  fx.boxFly(container, cell, Value::object({{"id", 239}}));
  fx.silverFly(container, cell, Value(5));
  fx.tiliFly(container, cell, Value(3));
  fx.playExp(container, 0, 0, Value(1));
  fx.openGridEct(container, 10, 10);
  frame(400);
  container->removeFromParent();
  container->dispose();
  frames(3);
  frame(2000);
  EXPECT_EQ(rec.count("30621"), 0);
  EXPECT_EQ(rec.count("08002"), 0);
  EXPECT_EQ(data::DataManager::getData("role_data")["curr_vit"].toInt(), vit);
  EXPECT_EQ(juggler.size(), 0u);
  // The stamina icon flew on the display root; it went with the container.
  std::function<int(const platform::DisplayObjectContainer&)> count = [&](const platform::DisplayObjectContainer& c) {
    // Counts stamina icons through the whole display tree. The lambda calls itself, which is why
    // it is held in a named std::function and captured by reference.
    int n = 0;
    for (int i = 0; i < c.numChildren(); ++i) {
      auto ch = c.getChildAt(i);
      // An icon is recognised by its texture being the very one the asset manager holds under
      // "tili".
      if (auto img = std::dynamic_pointer_cast<platform::Image>(ch))
        n += img->texture() == modules::fuben::Fuben::assetManager().getTexture("tili");
      if (auto cc = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(ch)) n += count(*cc);
    }
    return n;
  };
  EXPECT_EQ(count(*stage), 0);
}

}  // namespace
