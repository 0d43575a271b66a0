// The frame of the full-page screens: backdrop, resource bar, tab backdrop and tab bar; the head
// of a page without tabs; the question under a veil; which part of a screen a touch landed in.
#include <gtest/gtest.h>

#include "Kit1Fixture.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "data/DataManager.h"
#include "modules/common/Holds.h"
#include "modules/common/PageHead.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/VeiledQuestion.h"
#include "modules/common/WidgetTextures.h"
#include "support/data/Json.h"
#include "support/display/RenderFixture.h"

using namespace modules::common;

namespace {

// Adds what a full-page screen needs beyond the common bench: two pictures that the placeholder
// list lacks and a role record. Both live in state shared by the process, so TearDown takes them
// out again before the base class runs its own.
class ScreenFrameTest : public kit1::Kit1Test {
 protected:
  void SetUp() override {
    Kit1Test::SetUp();
    auto& am = core::Global::assetManager();
    // Half the screen in each direction, so the backdrop has to be scaled by 2 to fill 640 by 960.
    am.addTexture("bg_public", testsupport::solidTexture(320, 480, 0x4A3A2A));
    am.addTexture("navBg", testsupport::solidTexture(640, 70, 0x2A2A4A));
    // Must stand before a ScreenFrame is built, because its resource bar is filled during
    // construction.
    data::DataManager::setData("role_data", testsupport::J(R"({"user_name":"令狐","level":"12","money":7})"));
    host = std::make_shared<platform::Sprite>();
    st().addChild(host);
  }
  void TearDown() override {
    auto& am = core::Global::assetManager();
    am.removeTexture("bg_public");
    am.removeTexture("navBg");
    data::DataManager::setData("role_data", platform::Value());
    Kit1Test::TearDown();
  }
  std::vector<double> tabXs(const NavButtomGroup& bar) {
    std::vector<double> xs;
    // A button's x is the place of its pivot. Taking the pivot off gives the left edge, so the
    // expected rows can be written as edges.
    for (const auto& b : bar.buttons()) xs.push_back(b->x() - b->pivotX());
    return xs;
  }
  std::shared_ptr<platform::Sprite> host;
  static constexpr FrameTab kTabs[] = {{"道具", "propsBtn"}, {"装备", "equitBtn"}, {"材料", "materialBtn"}};
};

}  // namespace

TEST_F(ScreenFrameTest, BuildsTheBackdropTheBarTheTabBackdropAndTheTabsInThatOrder) {
  ScreenFrame frame(*host);
  EXPECT_EQ(frame.backdrop()->scaleX(), 2);
  EXPECT_EQ(frame.backdrop()->scaleY(), 2);
  EXPECT_EQ(frame.resourceBar()->nameText->text(), "令狐") << "filled from the role record";
  EXPECT_EQ(frame.resourceBar()->moneyText->text(), "7");
  // The tab backdrop is optional and exists only once it was asked for.
  EXPECT_FALSE(frame.tabBackdrop());
  EXPECT_EQ(frame.addTabBackdrop(140)->y(), 140);
  const auto& bar = frame.addTabs("bagNav", kTabs, 1, 150);
  EXPECT_EQ(bar->name(), "bagNav");
  EXPECT_EQ(bar->y(), 150);
  EXPECT_TRUE(bar->closeMark()) << "the bar of a full-page screen leads home";
  // Child order is drawing order: the backdrop lies at the bottom and the tab bar on top, where it
  // can be touched.
  ASSERT_EQ(host->numChildren(), 4);
  EXPECT_EQ(host->getChildAt(0), frame.backdrop());
  EXPECT_EQ(host->getChildAt(1), frame.resourceBar());
  EXPECT_EQ(host->getChildAt(2), frame.tabBackdrop());
  EXPECT_EQ(host->getChildAt(3), bar);
}

TEST_F(ScreenFrameTest, TabsRunFromTheLeftEdgeTenApartWithTheChosenOneSelected) {
  ScreenFrame frame(*host);
  frame.addTabBackdrop();
  kit1::EventLog clicks;
  const auto& bar = frame.addTabs("bagNav", kTabs, 2);
  clicks.listen(*bar, NavButtomGroup::CLICK);
  const double w = kit1::texW("navBtn0");
  // With the placeholder's width of 120 the edges are 20, 150 and 280: a margin of 20, then steps
  // of width plus 10.
  EXPECT_EQ(tabXs(*bar), (std::vector<double>{20, 20 + w + 10, 20 + 2 * (w + 10)}));
  EXPECT_EQ(bar->chickBtn, bar->buttons()[2]);
  EXPECT_EQ(bar->chickBtn->sname, "materialBtn");
  EXPECT_EQ(bar->buttons()[0]->name(), "propsBtn");
  EXPECT_EQ(bar->buttons()[2]->_bg->texture(), sharedTexture("navBtn1"));
  EXPECT_EQ(clicks.count(NavButtomGroup::CLICK), 0) << "the first selection is silent";
  const auto& first = bar->buttons()[0];
  // No y was given to addTabs, so the bar stands at TAB_Y, which is added to reach stage
  // coordinates. Unlike a bare NavButtomGroup, this bar needs no chickClick call from the test.
  tap(first->x(), ScreenFrame::TAB_Y + first->y());
  EXPECT_EQ(clicks.count(NavButtomGroup::CLICK), 1) << "taps are handled from the start";
  EXPECT_EQ(bar->chickBtn, first);
}

TEST_F(ScreenFrameTest, AMissingTabPictureStillSpreadsTheRowByItsStandIn) {
  ScreenFrame frame(*host);
  // Without pictures there is no width to measure, so the 130 given here is used: 20, then 20 +
  // 130 + 10 = 160, then 300. Selecting a tab must also work with no picture to swap.
  const auto& bar = frame.addTabs("topNav", kTabs, 0, TabSkin{nullptr, nullptr, 130});
  EXPECT_EQ(tabXs(*bar), (std::vector<double>{20, 160, 300}));
  EXPECT_EQ(bar->chickBtn, bar->buttons()[0]);
}

TEST_F(ScreenFrameTest, APageHeadCentresItsTitleAndItsCloseImageTakesTaps) {
  const auto title = addPageTitle(*host, "每日必做", 96);
  EXPECT_EQ(title->parent(), host.get());
  // Centred by its own measured width, so the check holds for whatever face draws the title.
  EXPECT_DOUBLE_EQ(title->x(), (640 - title->width()) / 2);
  EXPECT_EQ(title->y(), 96);
  kit1::TouchLog touches;
  int taps = 0;
  // The log serves here merely as the owner to which the listeners are bound; the lambda does the
  // counting.
  const auto close = addCloseImage(
      *host, 560, 117, platform::EventListener::bound(&touches, "close", [&](platform::Event&) { ++taps; }), 40);
  EXPECT_EQ(close->name(), "windowCloseBtn");
  EXPECT_EQ(close->width(), 40);
  EXPECT_EQ(close->height(), 40);
  // The middle of the image: 40 pixels square from (560, 117), so 20 further in each direction.
  tap(580, 137);
  // The listener receives touch events and not finished taps, so one tap may call it more than
  // once.
  EXPECT_GT(taps, 0);
  const auto natural =
      addCloseImage(*host, 560, 95, platform::EventListener::bound(&touches, "other", [](platform::Event&) {}));
  EXPECT_EQ(natural->width(), kit1::texW("windowCloseBtn")) << "no side keeps the picture's size";
}

TEST_F(ScreenFrameTest, ATouchLandsInAPartOnlyThroughItsChainOfParents) {
  auto part = std::make_shared<platform::Sprite>();
  auto inner = std::make_shared<platform::Sprite>();
  auto other = std::make_shared<platform::Sprite>();
  part->addChild(inner);
  host->addChild(part);
  host->addChild(other);
  const struct {
    const platform::DisplayObject *ancestor, *o;
    bool held;
  } cases[] = {{part.get(), part.get(), true},   {part.get(), inner.get(), true}, {part.get(), other.get(), false},
               {inner.get(), part.get(), false}, {nullptr, inner.get(), false},  {part.get(), nullptr, false}};
  // The pointer difference is the index of the case, printed when a check fails.
  for (const auto& c : cases) EXPECT_EQ(holds(c.ancestor, c.o), c.held) << &c - cases;
}

TEST_F(ScreenFrameTest, AQuestionUnderAVeilStandsCentredOverTheDarkenedScreen) {
  kit1::EventLog answers;
  int ok = 0, closed = 0;
  const auto q =
      askUnderVeil(*host, "确定？", platform::EventListener::bound(&answers, "ok", [&](platform::Event&) { ++ok; }),
                   platform::EventListener::bound(&answers, "close", [&](platform::Event&) { ++closed; }));
  // Veil and question are two separate children of the host, so whoever closes the question has
  // both to take away.
  ASSERT_EQ(host->numChildren(), 2);
  EXPECT_EQ(host->getChildAt(0), q.veil) << "the veil lies under the question";
  EXPECT_EQ(host->getChildAt(1), q.alert);
  EXPECT_EQ(q.veil->width(), 640);
  EXPECT_EQ(q.veil->height(), 960);
  EXPECT_DOUBLE_EQ(q.veil->alpha(), 0.7);
  // Centred by the measured size of the question on the 640 by 960 screen.
  EXPECT_DOUBLE_EQ(q.alert->x(), (640 - q.alert->width()) / 2);
  EXPECT_DOUBLE_EQ(q.alert->y(), (960 - q.alert->height()) / 2);
  // The answers are dispatched directly, without tapping buttons, so this checks which listener is
  // tied to which event. Each must have run exactly once.
  q.alert->dispatchEventWith(PublicAlert::OK);
  q.alert->dispatchEventWith(PublicAlert::CLOSE);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(closed, 1);
}
