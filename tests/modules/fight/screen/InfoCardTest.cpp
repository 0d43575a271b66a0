// The fighter info card, shown while a card is held.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Layer3DManager.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/objects/HeroBase.h"
#include "modules/fight/objects/HeroLayer.h"
#include "modules/fight/view/HeroTips.h"
#include "support/fight/ScreenFixture.h"

namespace {

using modules::fight::Fight;
using modules::fight::FightModel;
using modules::fight::HeroTips;
using modules::fight::HeroVo;

// Checks the card with a fighter's details that appears while a battle card is held. The first
// test goes the whole way, from touch input on a running battle to the card on the scene layer.
// The others call show() directly, mostly with a record built by fighter(), and read back the
// texts, fills, flag and portrait. The same instance serves every call, so show() has to replace
// whatever the record before it left.
class InfoCard : public testsupport::FightScreenTest {
 protected:
  HeroTips& tips() { return HeroTips::getInstance(); }
  // Builds a record without a battle. The defaults are move 11, which has a name and a
  // description, and main attribute 1, which has a flag; pass 0 for either to get the empty case.
  std::shared_ptr<HeroVo> fighter(int hp, int maxHp, int anger, int skillId = 11, int attrFlag = 1) {
    auto vo = std::make_shared<HeroVo>();
    vo->id = 10;
    vo->name = "山贼";
    vo->lv = "12";
    vo->hp = hp;
    vo->maxHp = maxHp;
    vo->anger = anger;
    vo->skillId = skillId;
    vo->attrFlag = attrFlag;
    vo->res = platform::Value("201");
    return vo;
  }
};

TEST_F(InfoCard, HoldingACardShowsTheLiveRecordAndLiftingAnywhereHidesIt) {
  startWhole("04010");
  ASSERT_TRUE(waitState(modules::fight::FightControl::STATUS_ATTACK_WAITING));
  // Stopped so that no further action changes the hp between the write below and the press.
  Fight::fightCtrl->stop();
  auto card = fight()->heroLayer->getHeroById(10);
  ASSERT_TRUE(card && card->heroVo);
  // As a hit leaves it.
  card->heroVo->hp = 640;
  // The hp was changed after the battle was set up, so reading 640 on the card shows that it takes
  // the record as it stands at the press.
  press(card);
  ASSERT_TRUE(tips().shown());
  auto& scene = core::Layer3DManager::getInstance().sceneLayer;
  EXPECT_EQ(scene->getChildAt(scene->numChildren() - 1).get(), &tips()) << "on top of the battle scene";
  const auto texts = shownTexts(tips());
  for (const std::string want : {"山贼", "Lv.12", "640/1000", "0/100"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
  // A full bar is 240 long, as the fill rows below show, so 640 of 1000 gives 153.6.
  EXPECT_DOUBLE_EQ(tips().hpFill()->width(), 640.0 / 1000 * HeroTips::BAR);
  move(320, 900);
  EXPECT_TRUE(tips().shown()) << "moving does nothing";
  release(320, 900);
  EXPECT_FALSE(tips().shown());
  // A touch elsewhere shows nothing.
  tap(620, 480);
  EXPECT_FALSE(tips().shown());
}

// One record and the fill lengths it must give. Anger is measured against 100, so 130 gives 1.3 *
// 240 = 312, while hp is measured against maxHp.
struct FillRow {
  const char* name;
  int hp, maxHp, anger;
  double hpLen, angerLen;
};

TEST_F(InfoCard, FillsAreDrawnUnclampedAboveTheirMaximum) {
  const FillRow rows[] = {
      {"full", 1000, 1000, 100, 240, 240},
      {"half and above 100", 500, 1000, 130, 120, 312},
      {"maximum 0 draws full, anger below 0 empty", 0, 0, -20, 240, 0},
      {"negative maximum draws full", 10, -5, 0, 240, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    tips().show(fighter(r.hp, r.maxHp, r.anger));
    // An empty fill may be hidden or have no width; both count as 0 here.
    EXPECT_DOUBLE_EQ(tips().hpFill()->visible() ? tips().hpFill()->width() : 0, r.hpLen);
    EXPECT_DOUBLE_EQ(tips().angerFill()->visible() ? tips().angerFill()->width() : 0, r.angerLen);
  }
  tips().show(fighter(1000, 1000, 130));
  EXPECT_GT(tips().angerFill()->width(), tips().angerBack()->width()) << "longer than its back";
}

TEST_F(InfoCard, MoveTextsPortraitAndFlag) {
  tips().show(fighter(1, 1, 0, 11, 1));
  EXPECT_EQ(tips().skillNameText()->text(), "开山掌");
  EXPECT_EQ(tips().skillDescText()->text(), "以掌力攻击前排敌人");
  ASSERT_TRUE(tips().attrFlag());
  EXPECT_TRUE(tips().attrFlag()->visible());
  EXPECT_EQ(tips().attrFlag()->name(), "heroAttrFlag1");
  EXPECT_TRUE(tips().attrFlag()->texture());
  // A move without a row and no move at all: empty texts. No main attribute: no flag.
  for (int skill : {999, 0}) {
    // The same card has just shown texts and a flag, so the checks below also prove that show()
    // clears them.
    tips().show(fighter(1, 1, 0, skill, 0));
    EXPECT_EQ(tips().skillNameText()->text(), "");
    EXPECT_EQ(tips().skillDescText()->text(), "");
    EXPECT_FALSE(tips().attrFlag()->visible());
  }
  // The nine-slice back at its card size with the one-point centre.
  EXPECT_EQ(tips().bg()->grid().x, 45);
  // Only the one-point centre stretches in a nine-slice picture, so the corners keep their size
  // when the back grows to WIDTH by HEIGHT.
  EXPECT_EQ(tips().bg()->grid().y, 38);
  EXPECT_EQ(tips().bg()->grid().width, 1);
  EXPECT_DOUBLE_EQ(tips().bg()->sliceWidth(), HeroTips::WIDTH);
  EXPECT_DOUBLE_EQ(tips().bg()->sliceHeight(), HeroTips::HEIGHT);
}

TEST_F(InfoCard, ABossShowsItsBossPortraitAtTheNormalSize) {
  startWhole("04010");
  auto& m = FightModel::getInstance();
  // One group of enemies per wave. This has to be fatal, because index 1 is read next.
  ASSERT_EQ(m.emenyHeroList.size(), 2u);
  auto boss = m.emenyHeroList[1][0];
  ASSERT_TRUE(boss->isBoss);
  tips().show(boss);
  EXPECT_EQ(tips().head()->name(), "heroImgB202");
  EXPECT_DOUBLE_EQ(tips().head()->width(), HeroTips::HEAD_W);
  EXPECT_DOUBLE_EQ(tips().head()->height(), HeroTips::HEAD_H);
  tips().show(m.emenyHeroList[0][0]);
  EXPECT_EQ(tips().head()->name(), "heroImg201");
  EXPECT_DOUBLE_EQ(tips().head()->width(), HeroTips::HEAD_W);
}

TEST_F(InfoCard, OnlyGetInstanceMakesIt) {
  // The constructor can be called from here, so its throw is what keeps the class to one instance.
  EXPECT_THROW(HeroTips(), std::logic_error);
  EXPECT_EQ(&HeroTips::getInstance(), &HeroTips::getInstance());
}

}  // namespace
