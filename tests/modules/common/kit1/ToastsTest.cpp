// Toasts, banners and the level-up burst on the virtual clock.
#include <gtest/gtest.h>

#include "Kit1Fixture.h"
#include "core/LoopFrame.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/PublicMsgMv.h"
#include "modules/common/UpgradeEffect.h"

using namespace modules::common;
using kit1::Kit1Test;

namespace {
class Toasts : public Kit1Test {
 protected:
  void SetUp() override {
    Kit1Test::SetUp();
    box = PublicMsgBox::create();
    box->setY(300);
    root->addChild(box);
  }
  // Lets go of the box while the base fixture's stage and clock still stand.
  void TearDown() override {
    box.reset();
    Kit1Test::TearDown();
  }
  // A toast is listed in boxes() as soon as it is added, but is on screen only while it is a child
  // of the box.
  bool shown(const MessageBoxPtr& b) const { return b->parent() == box.get(); }
  PublicMsgBoxPtr box;
};
}  // namespace

// The first toast is shown within addMsg itself; the others wait in the list until the job
// releases them, one each 250 ms.
TEST_F(Toasts, ThreeInOneFrameStartAQuarterSecondApartAndStackUpwards) {
  box->addMsg("一");
  box->addMsg("二");
  box->addMsg("三");
  ASSERT_EQ(box->boxes().size(), 3u);
  auto b0 = box->boxes()[0], b1 = box->boxes()[1], b2 = box->boxes()[2];
  EXPECT_TRUE(shown(b0));
  EXPECT_FALSE(shown(b1));
  double start1 = -1, start2 = -1;
  // Notes the first frame in which each waiting toast appears. The job acts on frames, so a start
  // may be late by up to one frame, which the upper bounds allow for.
  while (now() < 800) {
    frame();
    if (start1 < 0 && shown(b1)) start1 = now();
    if (start2 < 0 && shown(b2)) start2 = now();
  }
  EXPECT_GE(start1, 250);
  EXPECT_LT(start1, 250 + kFrameMs + 1);
  EXPECT_GE(start2, 500);
  EXPECT_LT(start2, 500 + kFrameMs + 1);
  // Re-aimed every frame, they hover at their places.
  EXPECT_NEAR(b0->y(), -100, 5);
  // The newest toast sits at 0 and each older one 50 higher, so with three the oldest is at -100.
  EXPECT_NEAR(b1->y(), -50, 5);
  EXPECT_NEAR(b2->y(), 0, 5);
  EXPECT_EQ(b0->text->text(), "一");
}

// Every add restarts a quiet time of 70 ms during which the job does nothing. Ten adds 50 ms apart
// hold it still throughout; 60 ms after the last it is still frozen, and at 80 ms the second toast
// comes.
TEST_F(Toasts, AddsLessThan70msApartFreezeTheJob) {
  box->addMsg("a");
  for (int i = 0; i < 10; ++i) {
    frame(50);
    box->addMsg(std::string(1, static_cast<char>('b' + i)));
  }
  // 500 ms have passed, but the job has been quiet since the first add.
  EXPECT_TRUE(shown(box->boxes()[0]));
  EXPECT_FALSE(shown(box->boxes()[1]));
  frame(60);
  EXPECT_FALSE(shown(box->boxes()[1]));
  frame(20);
  EXPECT_TRUE(shown(box->boxes()[1]));
}

// A new text is compared with the newest listed toast only, so A, A, B, A leaves three boxes. Once
// all have finished the list starts afresh and the same text shows again, in one of the three
// cached boxes, which leaves two.
TEST_F(Toasts, SameTextTwiceInARowShowsOnceUntilTheFirstHasFinished) {
  box->addMsg("背包已满");
  box->addMsg("背包已满");
  EXPECT_EQ(box->boxes().size(), 1u);
  box->addMsg("银两不足");
  box->addMsg("背包已满");  // equals an older box, not the newest
  EXPECT_EQ(box->boxes().size(), 3u);
  frames(200);  // all have finished and the job has gone idle
  EXPECT_EQ(box->numChildren(), 0);
  EXPECT_EQ(box->cached(), 3u);
  box->addMsg("背包已满");
  EXPECT_EQ(box->boxes().size(), 1u);
  EXPECT_TRUE(shown(box->boxes()[0]));
  EXPECT_EQ(box->cached(), 2u) << "a cached box is reused";
}

TEST_F(Toasts, AToastLivesOnePointSevenSeconds) {
  box->addMsg("提示");
  // Held here so that delFlag can still be read after the toast has left the box.
  auto b = box->boxes()[0];
  runUntil(1690);
  EXPECT_TRUE(shown(b));
  runUntil(1720);
  EXPECT_FALSE(shown(b));
  EXPECT_TRUE(b->delFlag);
}

// These types bypass the toast list and put a banner on the global effect layer instead.
TEST_F(Toasts, OtherTypesShowABannerWhoseTextComesAtAQuarterSecond) {
  for (int type : {1, 2, 5}) {
    box->addMsg("宝石合成成功", type);
    auto& fx = layers.globalEffectLayer;
    ASSERT_EQ(fx->numChildren(), 1) << type;
    auto mv = std::dynamic_pointer_cast<PublicMsgMv>(fx->getChildAt(0));
    ASSERT_TRUE(mv);
    EXPECT_EQ(mv->y(), 210);
    EXPECT_TRUE(box->boxes().empty());
    // The clock runs on from one type to the next, so the times are measured from each banner's
    // own start. Each pair of checks stands 10 ms either side of a change: 240 and 260 around the
    // text, 690 and 710 around the end.
    const double t0 = now();
    runUntil(t0 + 240);
    EXPECT_FALSE(mv->label);
    EXPECT_EQ(mv->mainBg->alpha(), 0);
    runUntil(t0 + 260);
    ASSERT_TRUE(mv->label);
    EXPECT_EQ(mv->label->text(), "宝石合成成功");
    EXPECT_EQ(mv->label->y(), -25);
    EXPECT_EQ(mv->label->format().size, 60);
    EXPECT_EQ(mv->label->format().color, 0xFFEDAEu);
    EXPECT_EQ(mv->mainBg->alpha(), 1);
    runUntil(t0 + 690);
    EXPECT_EQ(fx->numChildren(), 1);
    runUntil(t0 + 710);
    EXPECT_EQ(fx->numChildren(), 0) << "gone at 0.7 s";
  }
}

TEST_F(Toasts, BurstCallsBackOnceAt187AndASecondIsRefused) {
  box->playUpgrade();
  ASSERT_TRUE(layers.hasAlertName("UpgradeEffect"));
  auto effect = std::dynamic_pointer_cast<UpgradeEffect>(layers.alertLayer()->getChildByName("UpgradeEffect"));
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->x(), 320);
  EXPECT_EQ(effect->y(), 470);
  EXPECT_FALSE(effect->touchable());
  EXPECT_NEAR(layers.alertVeil()->alpha(), 0.5, 1e-9);
  // The burst is found by its name on the alert layer, so a second call while it plays adds
  // nothing.
  box->playUpgrade();
  EXPECT_EQ(layers.getAlertLayerChildNums(), 1) << "one burst at a time";
  // The callback falls at 1.87 s: at 1865 ms the burst is still up, and the 20 ms step to 1885
  // passes the mark and removes it.
  runUntil(1865);
  EXPECT_EQ(effect->parent(), layers.alertLayer().get());
  EXPECT_TRUE(layers.alertLayer()->visible()) << "the veil stays until the callback";
  frame(20);
  EXPECT_EQ(effect->parent(), nullptr);
  EXPECT_FALSE(layers.hasAlertName("UpgradeEffect"));
}

TEST_F(Toasts, BurstTimelineHasItsPiecesWhereTheyBelong) {
  int calls = 0;
  // Made without a layer, the burst still runs on the virtual clock, and the callback only counts,
  // so nothing removes the pieces before they are checked.
  auto fx = std::make_shared<UpgradeEffect>(platform::Callback<UpgradeEffect&>::anonymous([&](UpgradeEffect&) { ++calls; }));
  EXPECT_TRUE(fx->word->visible());
  EXPECT_FALSE(fx->ring->visible());
  fx->setWord(1);
  EXPECT_DOUBLE_EQ(fx->word->scaleX(), 1.62);
  EXPECT_EQ(fx->word->pivotX(), 100);
  runUntil(340);
  EXPECT_NEAR(fx->word->y(), -184, 1e-6);
  EXPECT_TRUE(fx->ring->visible());
  runUntil(1020);
  EXPECT_TRUE(fx->echo1->visible());
  runUntil(1120);
  EXPECT_FALSE(fx->echo1->visible());
  EXPECT_TRUE(fx->echo2->visible());
  runUntil(1865);
  EXPECT_EQ(calls, 0);
  EXPECT_NEAR(fx->ray2->rotation(), 2.07, 1e-6);
  runUntil(1875);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(fx->word->visible());
  EXPECT_FALSE(fx->ray1->visible());
  // Well past the end, to show that the timeline neither loops nor calls back again.
  frames(100);
  EXPECT_EQ(calls, 1);
}

// mySp is a weak reference to the box created last. When that box goes the name is empty and does
// not fall back to the older one, so the second send reaches nobody and the older box keeps its
// single toast.
TEST_F(Toasts, TheServiceNameNeverDangles) {
  EXPECT_EQ(PublicMsgBox::mySp.lock(), box);
  PublicMsgBox::send("到账");
  EXPECT_EQ(box->boxes().size(), 1u);
  auto newer = PublicMsgBox::create();
  EXPECT_EQ(PublicMsgBox::mySp.lock(), newer);
  newer.reset();
  EXPECT_FALSE(PublicMsgBox::mySp.lock());
  PublicMsgBox::send("没有人听");  // dropped with a trace
  EXPECT_EQ(box->boxes().size(), 1u);
  frames(200);
  EXPECT_EQ(box->numChildren(), 0);
}
