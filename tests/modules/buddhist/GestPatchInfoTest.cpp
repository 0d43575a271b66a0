// The fragment page: counts, lit sides and fires from the bag, the three buttons by lit count,
// the sale question with its lock, the looting page's life, and the fire clips.
#include <gtest/gtest.h>

#include "BuddhistFixture.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "platform/value/Json.h"
#include "support/home/StubModules.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

// Gets to the fragment page through the recipes tab, so that the page has a real parent to return
// to and to be closed by.
class GestPatchInfoPage : public testsupport::BuddhistTest {
 protected:
  static Value recipe(int id) {
    Value r = Value::object({{"gest_id", Value(std::to_string(id))}});
    // A fragment's id is the recipe's id with its place added as a last digit: 3102 gives 31021 to
    // 31024.
    for (int k = 1; k <= 4; ++k) r.set("material_" + std::to_string(k), Value(std::to_string(id * 10 + k)));
    return r;
  }
  // Opens the page over the recipes tab, as a tap on the grid does.
  void openFragments(int id) {
    BuddhistUI_PAGE() = 1;
    openPage();
    ASSERT_TRUE(recipes());
    press(recipes()->kinds()[0]);  // the attack kind, whatever an earlier page chose
    ASSERT_TRUE(waitGrid());
    for (std::size_t i = 0; i < recipes()->boxes().size(); ++i)
      if (recipes()->boxes()[i]->_mergeData["gest_id"].toInt() == id) {
        // Tapping a box with four lit sides would start a compose, so that case takes another way
        // in.
        if (recipes()->boxes()[i]->_lightNum == 4) {
          // A full recipe composes from the grid: open its page directly.
          fillArt();
          // The grid sets this name itself when it opens the page. Here that step is passed over,
          // so the name is set by hand to keep the recipes page aware of its child.
          recipes()->_enterModName = ModuleName::GEST_PATCH_INFO;
          ModuleManager::enterModule(ModuleName::GEST_PATCH_INFO, Value::object({{"gestData", recipe(id)}}));
          settle();
        } else {
          tapRecipe(i);
        }
        ASSERT_TRUE(fragments());
        return;
      }
    // Reached when no box matched, since a match returns from inside the loop.
    FAIL() << "no recipe " << id;
  }
  // Returns a reference, so assigning to the call writes the shared tab value.
  static int& BuddhistUI_PAGE() { return modules::buddhist::BuddhistUI::PAGE; }
  bool lootOpen() const { return ModuleManager::getModule(ModuleName::GEST_PATCH_LOOT, false) != nullptr; }
  std::string json(const Value& v) const { return platform::json::stringify(v); }
};

TEST_F(GestPatchInfoPage, CountsSidesAndFiresComeFromTheBag) {
  openFragments(3101);
  const auto& f = fragments();
  EXPECT_EQ(f->ownedCount(), 1);
  // Three different fragments are owned, so three sides and three fires show. The two copies of
  // the fourth count in the text but light no extra side.
  EXPECT_EQ(f->fragmentCounts(), (std::array<int, 4>{1, 1, 0, 2}));
  EXPECT_EQ(f->box()->_lightNum, 3);
  EXPECT_EQ(f->box()->sides().size(), 3u);
  EXPECT_EQ(f->box()->fires().size(), 3u);
  EXPECT_TRUE(shows(*f, "残章信息"));
  EXPECT_TRUE(shows(*f, "攻击+120"));
  EXPECT_TRUE(shows(*f, "破军刀谱残章四：2"));
  // A fire sits centred on its point, raised 10.
  const auto& p = f->box()->points()[1];
  const auto& fire = f->box()->fires()[1];
  // Compares centres because the fire and its point differ in size; their top left corners would
  // not line up.
  EXPECT_DOUBLE_EQ(fire->x() + fire->width() / 2, p->x() + p->width() / 2);
  EXPECT_DOUBLE_EQ(fire->y() + fire->height() / 2, p->y() + p->height() / 2 - 10);
}

TEST_F(GestPatchInfoPage, AllFourOwnedComposesAtOnceWithoutTheBar) {
  openFragments(3102);
  // With all four owned, looting is refused and the player is told to compose first.
  press(fragments()->lootBtn());
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), "请先合成");
  EXPECT_FALSE(lootOpen());
  (*server)->queueSilence("06018");
  press(fragments()->mergeBtn());
  ASSERT_TRUE(waitRequests("06018", 1));
  EXPECT_EQ(json(sent("06018")[0]), R"({"mod":6,"act":18,"gest_id":3102})");
  // Composing from the grid raises the loading bar; from this page it does not, though the request
  // is the same.
  EXPECT_FALSE(barShown());
  // One fragment spent: the page loses the last side and the last fire.
  push("08004", platform::json::parse(R"([{"type":3,"val":"7005"}])").value);
  settle();
  // The second fragment is gone, so the lit count falls from 4 to 3. Sides follow how many
  // different fragments are left, not which one is missing.
  EXPECT_EQ(fragments()->fragmentCounts(), (std::array<int, 4>{1, 0, 1, 1}));
  EXPECT_EQ(fragments()->box()->_lightNum, 3);
  EXPECT_EQ(fragments()->box()->sides().size(), 3u);
  EXPECT_EQ(fragments()->box()->fires().size(), 3u);
  // The compose push: the manual added, the rest spent.
  push("06018", platform::json::parse(*(*server)->fixtures().file("queued/06018.compose.json")).value);
  settle();
  // The manual is counted apart from its fragments, so one is owned while all four fragment counts
  // are zero.
  EXPECT_EQ(fragments()->ownedCount(), 1);
  EXPECT_EQ(fragments()->fragmentCounts(), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_TRUE(fragments()->box()->sides().empty());
  EXPECT_TRUE(fragments()->box()->fires().empty());
}

TEST_F(GestPatchInfoPage, NoneOwnedRefusesLootAndComposeButStillSells) {
  openFragments(3104);
  press(fragments()->lootBtn());
  press(fragments()->mergeBtn());
  // One refusal for each press, in the order of the presses: looting needs at least one fragment
  // and composing needs all four.
  EXPECT_EQ(toasts, (std::vector<std::string>{"只有当身上有残章时才能进行抢夺", "残章不齐"}));
  EXPECT_FALSE(lootOpen());
  press(fragments()->sellBtn());
  ASSERT_TRUE(fragments()->dialog());
  EXPECT_TRUE(shows(*fragments()->dialog(), "是否确认出售？"));
  press(fragments()->dialog()->okBtn);
  // Confirming removes the question and frees the HUD before the sale's reply is looked for.
  EXPECT_FALSE(fragments()->dialog());
  EXPECT_FALSE(ui().locked());
  ASSERT_TRUE(waitRequests("06020", 1));
  EXPECT_EQ(json(sent("06020")[0]), R"({"mod":6,"act":20,"gest_id":3104})");
  // The refused compose stopped at the toast and sent nothing.
  EXPECT_TRUE(sent("06018").empty());
}

TEST_F(GestPatchInfoPage, TheSaleQuestionHoldsThePageAndTheHud) {
  openFragments(3101);
  press(fragments()->sellBtn());
  ASSERT_TRUE(fragments()->dialog());
  EXPECT_TRUE(fragments()->lockLayer()->locked());
  // Two locks are held at once, the page's veil and the HUD's own. Both must be released when the
  // question closes, or part of the screen stays dead.
  EXPECT_TRUE(ui().locked());
  const auto& d = fragments()->dialog();
  // Centred across the 640 width by the panel's own width, so a wider panel still sits in the
  // middle.
  EXPECT_DOUBLE_EQ(d->x(), (640 - d->frame->panelWidth()) / 2.0);
  press(fragments()->lootBtn());
  press(fragments()->mergeBtn());
  // Either button would show a toast or open a page if the touch got through, so silence here
  // proves that it did not.
  EXPECT_TRUE(toasts.empty()) << "the veil takes the touches";
  EXPECT_FALSE(lootOpen());
  press(fragments()->dialog()->closeBtn);
  EXPECT_FALSE(fragments()->dialog());
  EXPECT_FALSE(fragments()->lockLayer()->locked());
  EXPECT_FALSE(ui().locked());
  press(fragments()->lootBtn());
  EXPECT_TRUE(lootOpen()) << "the page answers again";
  // Closing the question by its mark cancels, so no sale request goes out.
  EXPECT_TRUE(sent("06020").empty());
}

TEST_F(GestPatchInfoPage, AWonLootFightClosesTheLootingPageALostOneKeepsIt) {
  openFragments(3101);
  press(fragments()->lootBtn());
  ASSERT_TRUE(lootOpen());
  EXPECT_EQ(fragments()->_enterModName, ModuleName::GEST_PATCH_LOOT);
  const auto& opened = testsupport::StubModules::opened;
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(json(opened.back().second), R"({"gest_id":"3101"})");
  // A lost fight leaves the looting page open for another try; a won one closes it and clears the
  // child's name, so that it can be opened again. Both take effect within dispatch.
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_RESULT, Value(false));
  EXPECT_TRUE(lootOpen());
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_RESULT, Value(true));
  EXPECT_FALSE(lootOpen());
  EXPECT_EQ(fragments()->_enterModName, "");
  press(fragments()->lootBtn());
  ASSERT_TRUE(lootOpen());
  // The looting page can also ask to be closed by this message, which carries no data.
  core::MessageManager::dispatch(events::ModuleMsgEvent::GEST_PATCH_LOOT_CLOSE);
  EXPECT_FALSE(lootOpen());
}

TEST_F(GestPatchInfoPage, ClosingThePageClosesTheLootingPageToo) {
  openFragments(3101);
  press(fragments()->lootBtn());
  ASSERT_TRUE(lootOpen());
  tapOn(fragments()->closeImage());
  settle();
  EXPECT_FALSE(fragments());
  EXPECT_FALSE(lootOpen());
  // The recipes page has to forget its child as well, or it would still name a page that is gone.
  EXPECT_EQ(recipes()->_enterModName, "");
}

TEST_F(GestPatchInfoPage, FiresRunAtTwelveFramesAVirtualSecondWhileOnTheStage) {
  openFragments(3101);
  // Held by its own pointer, so the fire can still be examined after the page that made it has
  // closed.
  auto fire = fragments()->box()->fires()[0];
  ASSERT_TRUE(fire->clip());
  EXPECT_TRUE(fire->onClock());
  auto clip = fire->clip();
  // Put at frame 0, so the counts below do not depend on how long the page had been open.
  clip->setCurrentFrame(0);
  const int start = 0;
  // 18 frames of 1000 / 60 ms make 300 ms, and 0.3 * 12 = 3.6, so three whole frames have passed.
  frames(18, 1000.0 / 60);  // 0.3 s: 3.6 frames
  EXPECT_EQ((clip->currentFrame() - start + 10) % 10, 3);
  frames(60, 1000.0 / 60);  // a second more: 15.6 frames in all
  // 78 frames make 1.3 s and 1.3 * 12 = 15.6. Fifteen whole frames on a loop of ten leave frame 5,
  // and the part frame from the first wait is carried over, not dropped.
  EXPECT_EQ((clip->currentFrame() - start + 10) % 10, 5) << "looping over ten frames";
  tapOn(fragments()->closeImage());
  settle();
  // Closing the page must take the fire off the clock. If it stayed on, the clip would go on
  // advancing with nothing on the stage.
  EXPECT_FALSE(fire->onClock());
  const int stopped = clip->currentFrame();
  frames(30);
  EXPECT_EQ(clip->currentFrame(), stopped);
}

}  // namespace
