/*
 * Checks the small display parts of the boss battle one at a time: the layered health bar, the
 * damage share bar, the boss picture with its shaking, the slash and the rising damage text. The
 * parts are built directly, without a server, and take their data from setters or from the
 * GMDModel singleton, which a test fills before it calls the part. Animated parts hang on the
 * stage or a host sprite and are driven by frames of 16 ms, so elapsed time follows from the frame
 * count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/LoopFrame.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/bosseffect/BossBox.h"
#include "modules/activity/guangmingding/view/bosseffect/BossDropBlood.h"
#include "modules/activity/guangmingding/view/bosseffect/BossHurtEffect.h"
#include "modules/activity/guangmingding/view/bosseffect/DamageBar.h"
#include "modules/activity/guangmingding/view/bosseffect/HPBar.h"
#include "platform/runtime/Random.h"
#include "support/display/RenderFixture.h"
#include "BossFixture.h"

namespace {

namespace gmd = modules::activity::guangmingding;
using gmd::GMDModel;

class BossPiecesTest : public testsupport::BossTest {
 protected:
  bool withServer() const override { return false; }
  void SetUp() override {
    BossTest::SetUp();
    auto& am = gmd::GuangMingDing::assetManager();
    for (const auto& n : bossTextures()) am.addTexture(n, testsupport::solidTexture(100, 20, 0x808080));
  }
  // setHP receives the health alone, while the layer count and the maximum come from the shared
  // model, so both are written there before the bar is built.
  std::shared_ptr<gmd::HPBar> bar(int layers, int maxHp) {
    auto& m = GMDModel::getInstance();
    m.hpLayer = layers;
    m.maxHp = maxHp;
    return std::make_shared<gmd::HPBar>();
  }
};

// With three layers each one holds a third of maxHp: 150 of 300 fills layer 1, leaves layer 2 at
// (150 - 100) / 100 = 0.5 and hides layer 3. The topmost shown layer loses 0.06 once its fraction
// passes 0.93, so 931 of 1000 shows 0.871 and a full layer shows 0.94. Health 0 still shows 0.03,
// and health above the maximum looks the same as full.
TEST_F(BossPiecesTest, HealthTable) {
  struct Case {
    const char* name;
    int layers, maxHp, health;
    double l1, l2, l3;  // shown fractions, 0 hidden
  };
  const Case cases[] = {
      {"no capacity shows layer 1 full", 3, 0, 0, 0.94, 0, 0},
      {"health 0 shows a sliver", 1, 100, 0, 0.03, 0, 0},
      {"exactly 0.93 shows 0.93", 1, 100, 93, 0.93, 0, 0},
      {"just above 0.93 shows just above 0.87", 1, 1000, 931, 0.871, 0, 0},
      {"full three layers", 3, 300, 300, 1, 1, 0.94},
      {"second third", 3, 300, 150, 1, 0.5, 0},
      {"last third", 3, 300, 40, 0.4, 0, 0},
      {"above capacity: the top layer full", 3, 301, 301, 1, 1, 0.94},
      {"one layer above its maximum", 1, 100, 150, 0.94, 0, 0},
      {"an odd layer count uses one layer", 4, 100, 50, 0.5, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = bar(c.layers, c.maxHp);
    b->setHP(c.health);
    EXPECT_NEAR(b->shown(1), c.l1, 1e-9);
    EXPECT_NEAR(b->shown(2), c.l2, 1e-9);
    EXPECT_NEAR(b->shown(3), c.l3, 1e-9);
  }
}

TEST_F(BossPiecesTest, ThreeLayersFallingShrinkTopDownAndTheCutIsNotASqueeze) {
  auto b = bar(3, 300);
  double last3 = 2, last2 = 2, last1 = 2;
  for (int h = 300; h >= 0; h -= 10) {
    b->setHP(h);
    // The limits are exclusive: at 200 layer 3 is already hidden and layer 2 is the top one, and
    // at 100 layer 1 takes over in the same way.
    if (h > 200) {
      EXPECT_EQ(b->shown(1), 1);
      EXPECT_EQ(b->shown(2), 1);
      EXPECT_LE(b->shown(3), last3);
      last3 = b->shown(3);
    } else if (h > 100) {
      EXPECT_EQ(b->shown(3), 0);
      EXPECT_EQ(b->shown(1), 1);
      EXPECT_LE(b->shown(2), last2);
      last2 = b->shown(2);
    } else {
      EXPECT_EQ(b->shown(2), 0);
      EXPECT_LE(b->shown(1), last1);
      last1 = b->shown(1);
    }
  }
  // The shown fraction is a cut of the texture at the same fraction.
  b->setHP(50);
  // 50 is half of the 100 that layer 1 holds. Corners 1 and 3 form the right edge, so x = 0.5
  // there means the right half is cut off.
  const auto& img = b->bars[0];
  EXPECT_NEAR(img->texCoords(1).x, 0.5, 1e-9);
  EXPECT_NEAR(img->texCoords(3).x, 0.5, 1e-9);
  // A refill (a new gate) shows the lower layers full again.
  b->setHP(300);
  EXPECT_EQ(b->shown(1), 1);
  EXPECT_EQ(b->shown(2), 1);
  EXPECT_NEAR(b->bars[0]->texCoords(1).x, 1, 1e-9);
}

// The bar is 355 wide and is split by share of damage. For 1 and 2 the left part is 355 / 3 =
// 118.33 wide, so the right part starts at 60 + 118.33 = 178.33. Two zeros have no share to divide
// by and give an even split, and a negative figure counts as no damage.
TEST_F(BossPiecesTest, DamageTable) {
  struct Case {
    int d1, d2;
    const char* left;
    const char* right;
    double hp1;
  };
  const Case cases[] = {{1, 2, "伤害:33%", "伤害:67%", 355.0 / 3},
                        {0, 0, "伤害:50%", "伤害:50%", 177.5},
                        {5, 0, "伤害:100%", "伤害:0%", 355},
                        {-5, 10, "伤害:0%", "伤害:100%", 0}};
  gmd::DamageBar d(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.d1) + "/" + std::to_string(c.d2));
    d.setDamage(c.d1, c.d2);
    EXPECT_EQ(d.leftText->text(), c.left);
    EXPECT_EQ(d.rightText->text(), c.right);
    EXPECT_NEAR(d.hp1->width(), c.hp1, 1e-6);
    EXPECT_NEAR(d.hp2->x(), 60 + c.hp1, 1e-6);
    EXPECT_NEAR(d.hp2->width(), 355 - c.hp1, 1e-6);
    EXPECT_NEAR(d.arrow->x(), 54 + c.hp1, 1e-6);
  }
}

TEST_F(BossPiecesTest, UpdateBossKeepsThePictureOfAGateThatIsMissing) {
  auto& am = gmd::GuangMingDing::assetManager();
  auto& m = GMDModel::getInstance();
  gmd::BossBox box;
  m.bossLayer = 7;
  box.updateBoss();
  ASSERT_TRUE(box.boss);
  EXPECT_FALSE(box.boss->visible()) << "no picture before the first gate that has one";
  auto one = testsupport::solidTexture(50, 60, 0x101010);
  am.addTexture("boss1", one);
  m.bossLayer = 1;
  box.updateBoss();
  EXPECT_EQ(box.boss->texture(), one);
  EXPECT_TRUE(box.boss->visible());
  m.bossLayer = 2;
  box.updateBoss();
  EXPECT_EQ(box.boss->texture(), one);
  EXPECT_EQ(box.getChildIndex(box.boss.get()), 0) << "beneath the frame";
}

TEST_F(BossPiecesTest, QuakeStepsElevenTimesAtMostEvery45msThenRests) {
  platform::Random::instance().seed(7);
  auto box = std::make_shared<gmd::BossBox>();
  stage->addChild(box);
  box->setPosition(328, 375);
  box->updateBoss();
  box->quake();
  EXPECT_TRUE(box->hurtBorder->visible());
  int moves = 0;
  double lastX = box->x(), lastY = box->y();
  // 200 frames are 3.2 s against about 11 * 45 = 495 ms for a quake, so a quake that never stops
  // fails the check below and does not hang the test.
  for (int i = 0; i < 200 && box->quaking(); ++i) {
    frame(16);
    const double dx = box->x() - 328, dy = box->y() - 375;
    EXPECT_GE(dx, 0);
    EXPECT_LE(dx, 6);
    EXPECT_GE(dy, 0);
    EXPECT_LE(dy, 6);
    // Offsets are whole points from 0 to 6 measured from the resting place, not from the previous
    // step, so the box cannot drift away.
    EXPECT_EQ(dx, std::floor(dx));
    if (box->x() != lastX || box->y() != lastY) ++moves;
    lastX = box->x();
    lastY = box->y();
  }
  EXPECT_FALSE(box->quaking());
  EXPECT_EQ(box->steps, gmd::BossBox::QUAKE_STEPS);
  EXPECT_LE(moves, 12);
  EXPECT_EQ(box->x(), 328);
  EXPECT_EQ(box->y(), 375);
  EXPECT_FALSE(box->hurtBorder->visible());
  box->removeFromParent(true);
}

TEST_F(BossPiecesTest, EffectsLeaveNothingBehind) {
  auto host = std::make_shared<platform::Sprite>();
  stage->addChild(host);
  const int before = countObjects(host.get());
  for (int i = 0; i < 10; ++i) {
    auto slash = std::make_shared<gmd::BossHurtEffect>();
    slash->setPosition(550, 170);
    host->addChild(slash);
    EXPECT_NEAR(slash->slash->rotation(), 0.785, 1e-9);
    EXPECT_EQ(slash->slash->pivotX(), slash->slash->texture()->width());
    // drop goes out of scope at the end of each round while its text is still on the host, so the
    // text has to finish and leave without it.
    gmd::BossDropBlood drop;
    drop.play({"甲  -10", 328, 410, host.get()});
    frame(16);
  }
  EXPECT_GT(countObjects(host.get()), before);
  frames(120, 16);
  EXPECT_EQ(countObjects(host.get()), before);
  host->removeFromParent(true);
}

TEST_F(BossPiecesTest, RisingTextTimeline) {
  auto host = std::make_shared<platform::Sprite>();
  stage->addChild(host);
  gmd::BossDropBlood drop;
  drop.play({"乙  -99", 328, 410, host.get()});
  auto label = drop.label;
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "乙  -99");
  EXPECT_DOUBLE_EQ(label->alpha(), 0.5);
  EXPECT_EQ(label->pivotX(), 190);
  frames(8, 16);  // 0.128 s: the first step is over
  EXPECT_NEAR(label->y(), 410, 3);
  frames(10, 16);  // 0.288 s: risen 25 points
  EXPECT_NEAR(label->y(), 385, 2);
  EXPECT_NEAR(label->alpha(), 1, 0.05);
  // 58 frames in all, 0.928 s, after which the text has taken itself off the host.
  frames(40, 16);
  EXPECT_FALSE(label->parent());
  host->removeFromParent(true);
}

}  // namespace
