// The boss event's texts that a screen centres or right-aligns: the battle screen's gate title
// and wait label, and a ranking row's damage values on their plates.
#include <gtest/gtest.h>

#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/activity/guangmingding/view/BattleUI.h"
#include "modules/activity/guangmingding/view/GmdUI.h"
#include "modules/activity/guangmingding/view/RankOnePageItem.h"
#include "platform/display/Image.h"
#include "support/display/RenderFixture.h"
#include "support/text/InkPlace.h"
#include "BossFixture.h"

namespace gmd = modules::activity::guangmingding;
using platform::Value;
using testsupport::expectInkOn;
using testsupport::InkAlign;

namespace {
class BossTexts : public testsupport::BossTest {};
}  // namespace

TEST_F(BossTexts, GateTitleAndWaitLabelAreCentredOnTheScreen) {
  ASSERT_TRUE(enterReady() && joinBattle());
  auto b = module()->view()->battle();
  ASSERT_TRUE(b);
  ASSERT_FALSE(b->gateTitle->text().empty());
  const platform::Rectangle screen{0, 0, 640, 960};
  expectInkOn(*b->gateTitle, screen, InkAlign::Centre, "gate title " + b->gateTitle->text());
  b->waitText->setText("复活中 12");
  expectInkOn(*b->waitText, screen, InkAlign::Centre, "wait label");
}

TEST_F(BossTexts, RankingValuesAreRightAlignedOnTheirPlates) {
  const struct {
    const char* single;
    const char* sum;
  } rows[] = {{"5", "12"}, {"123456", "98765432"}, {"0", ""}};
  // The plates at the pack's size.
  gmd::GuangMingDing::assetManager().addTexture("rankItemBg", testsupport::solidTexture(270, 34, 0x604020));
  for (const auto& r : rows) {
    auto item = std::make_shared<gmd::RankOnePageItem>();
    item->setPosition(15, 200);
    stage->addChild(item);
    item->setData(Value::object({{"top", 1}, {"user_name", "甲"}, {"role", "1"}, {"quality", "1"}, {"level", 9},
                                 {"single_hurt", r.single}, {"sum_hurt", r.sum}, {"faction", "1"}}));
    frame();
    auto* plate1 = testsupport::findNamed(*item, "singlePlate");
    auto* plate2 = testsupport::findNamed(*item, "sumPlate");
    ASSERT_TRUE(plate1 && plate2);
    // The box ends 10 points inside the plate, the text's gutter 2 more.
    expectInkOn(*item->singleText, plate1->getBounds(nullptr), InkAlign::Right, item->singleText->text(), 12);
    expectInkOn(*item->sumText, plate2->getBounds(nullptr), InkAlign::Right, item->sumText->text(), 12);
    item->removeFromParent(true);
  }
}
