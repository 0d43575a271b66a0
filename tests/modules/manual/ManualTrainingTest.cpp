// Manual training over the role page: the experience bar's fill table and blinking preview, the
// fodder slots filled from the chooser, the top level, the request as the stand-in logged it, the
// bag change that follows, and the waits that a refusal or silence end.
#include <gtest/gtest.h>

#include <cmath>

#include "ManualFixture.h"
#include "core/MessageManager.h"
#include "core/ModuleName.h"
#include "modules/gestLearn/ui/GestExpBar.h"
#include "platform/display/NineSliceImage.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"

using core::ModuleName;
using modules::gestLearn::GestExpBar;
using platform::Value;

namespace {

// Helpers for an open training screen. Apart from choose(), they use training() without a check,
// so openTraining() must have succeeded first.
class ManualTrainingTest : public testsupport::manual::ManualTest {
 protected:
  // Opens the chooser from the first slot, ticks the ids and hands them back.
  void choose(std::initializer_list<int> ids) {
    ASSERT_TRUE(training());
    tapAt(*training()->_slots[0]);
    ASSERT_TRUE(chooser());
    for (int id : ids) tick(id);
    tapAt(*chooser()->_choseBtn);
    // The confirm button has to close the chooser. A failure here ends only choose(), and the test
    // goes on to its own checks.
    ASSERT_FALSE(registered(ModuleName::GEST_LIST));
  }
  // An empty slot counts as 0, so the result has one entry for each slot, in order.
  std::vector<int> slotIds() {
    std::vector<int> out;
    for (const auto& s : training()->_slots) out.push_back(s->_gestData.isObject() ? s->_gestData.get("id").toInt() : 0);
    return out;
  }
  std::string barText() { return training()->_expBar->_text->text(); }
  void pressLearn() { tapAt(*training()->_learnBtn); }
};

// The pieces of a bar layer as name:width.
std::vector<std::string> pieces(const platform::DisplayObjectContainer& layer) {
  std::vector<std::string> out;
  for (int i = 0; i < layer.numChildren(); ++i) {
    const auto& c = layer.getChildAt(i);
    // Adds the position as well: "val:322@5" is the piece val, 322 wide, at x 5.
    out.push_back(c->name() + ":" + platform::numberToText(c->width()) + "@" + platform::numberToText(c->x()));
  }
  return out;
}

}  // namespace

// With a need of 337 and a bar 337 wide, one point of experience is one unit of width. At 4 and 5
// only the left end shows. At 332 the middle is 322 wide, which is 332 less the two ends of 5, and
// at 333 the full 327 and the right end appear. A need of 0 stands for the top level: a full bar
// and a text in place of numbers.
TEST_F(ManualTrainingTest, TheBarFillsByItsTable) {
  struct Case {
    double now, max;
    std::vector<std::string> shown;
    const char* text;
  } cases[] = {
      {0, 337, {}, "0/337"},
      {4, 337, {"l_side:5@0"}, "4/337"},
      {5, 337, {"l_side:5@0"}, "5/337"},
      {332, 337, {"l_side:5@0", "val:322@5"}, "332/337"},
      {333, 337, {"l_side:5@0", "val:327@5", "r_side:5@332"}, "333/337"},
      {0, 0, {"l_side:5@0", "val:327@5", "r_side:5@332"}, "升至顶级"},
  };
  // One bar runs through all cases, so each setData() must also clear the pieces of the case
  // before.
  auto bar = std::make_shared<GestExpBar>();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.now) + "/" + std::to_string(c.max));
    bar->setData(c.now, c.max);
    EXPECT_EQ(pieces(*bar->_curLayer), c.shown);
    EXPECT_EQ(bar->_text->text(), c.text);
  }
  // The last case left the bar full, so child 1 is the middle piece.
  auto* val = dynamic_cast<platform::NineSliceImage*>(bar->_curLayer->getChildAt(1).get());
  ASSERT_TRUE(val);
  EXPECT_TRUE(val->tiledCentre());
}

TEST_F(ManualTrainingTest, APreviewPastTheNeedFillsTheBarAndBlinksUntilStopped) {
  auto bar = std::make_shared<GestExpBar>();
  layers.sceneLayer->addChild(bar);
  bar->setData(500, 1000);
  // preView() takes the experience to add, not the new total: 500 and 1000 make 1500. The text
  // shows the sum uncut, while the pieces stop at a full bar.
  bar->preView(1000);
  EXPECT_EQ(bar->_text->text(), "1500/1000");
  EXPECT_EQ(pieces(*bar->_preLayer), (std::vector<std::string>{"l_side:5@0", "val:327@5", "r_side:5@332"}));
  EXPECT_EQ(bar->getChildIndex(bar->_preLayer.get()), bar->getChildIndex(bar->_curLayer.get()) - 1) << "the preview lies under";
  // 25 steps of 20 make 500, and the 50 that follow make 1000, which brings the blink back to the
  // same point, so both readings expect 0.75.
  frames(25, 20);
  EXPECT_NEAR(bar->_preLayer->alpha(), 0.75, 0.02);
  frames(50, 20);
  EXPECT_NEAR(bar->_preLayer->alpha(), 0.75, 0.02) << "the blink starts again from 1";
  // Each way of stopping leaves the layer opaque and still.
  const std::function<void()> stops[] = {[&] { bar->setData(500, 1000); }, [&] { bar->preView(0); },
                                         [&] { bar->removeFromParent(); }};
  for (const auto& stop : stops) {
    if (!bar->parent()) layers.sceneLayer->addChild(bar);
    bar->preView(200);
    frames(10, 20);
    stop();
    EXPECT_FALSE(bar->blinking());
    // Time runs on after the stop, because a blink still going would move alpha away from 1.
    frames(10, 20);
    EXPECT_DOUBLE_EQ(bar->_preLayer->alpha(), 1);
  }
  bar->removeFromParent();
}

TEST_F(ManualTrainingTest, TheScreenShowsTheManualItsLevelsAndFiveEmptySlots) {
  openRolePage();
  openTraining(1);
  auto t = training();
  for (const char* s : {"武功修炼", "修 炼"}) EXPECT_EQ(count(*t, s), 1) << s;
  EXPECT_EQ(t->_nowLv->text(), "3");
  EXPECT_EQ(t->_nextLv->text(), "4");
  EXPECT_EQ(t->_nowKind->text(), "攻击");
  EXPECT_EQ(t->_nowVal->text(), "+30");
  EXPECT_EQ(t->_nextVal->text(), "+40");
  EXPECT_EQ(barText(), "120/400");
  EXPECT_EQ(t->_gestBox->_gestData.get("id").toInt(), 1);
  EXPECT_EQ(slotIds(), (std::vector<int>{0, 0, 0, 0, 0}));
  for (const auto& s : t->_slots) EXPECT_EQ(s->_type, 2);
  // The frame: four mirrored quarters.
  int frames = 0, mirroredX = 0, mirroredY = 0;
  for (int i = 0; i < t->numChildren(); ++i) {
    const auto& c = t->getChildAt(i);
    if (c->name() != "bg") continue;
    // Each comparison adds 0 or 1, so the totals count the flipped pieces: two of the four on each
    // axis.
    ++frames;
    mirroredX += c->scaleX() < 0;
    mirroredY += c->scaleY() < 0;
  }
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(mirroredX, 2);
  EXPECT_EQ(mirroredY, 2);
}

TEST_F(ManualTrainingTest, ThreeFoddersFillThreeSlotsAndPreviewTheirExperience) {
  openRolePage();
  openTraining(1);
  choose({11, 13, 15});
  EXPECT_EQ(slotIds(), (std::vector<int>{11, 13, 15, 0, 0}));
  EXPECT_EQ(training()->_slots[3]->_type, 2);
  // The manual holds 120 of 400, and the fodder adds 180, which makes 300.
  EXPECT_EQ(barText(), "300/400") << "40 + 60 + 80 at their own levels";
  EXPECT_TRUE(training()->_expBar->blinking());
  EXPECT_TRUE(training()->touchable());
  EXPECT_TRUE(training()->_enterModName.empty());

  // Reopened, the chooser ticks the choice; its close button clears it.
  tapAt(*training()->_slots[4]);
  ASSERT_TRUE(chooser());
  // While its chooser is open the training screen takes no touches, just as the role page does
  // under its own child.
  EXPECT_FALSE(training()->touchable());
  for (int id : {11, 13, 15}) EXPECT_TRUE(ticked(id)) << id;
  EXPECT_FALSE(ticked(12));
  const auto rows = rowIds();
  EXPECT_EQ(std::count(rows.begin(), rows.end(), 1), 0) << "never the trained manual";
  tapAt(*chooser()->_closeBtn);
  EXPECT_FALSE(registered(ModuleName::GEST_LIST));
  // Closing without confirming counts as an empty choice, not as keeping the old one.
  EXPECT_EQ(slotIds(), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(barText(), "120/400");
  EXPECT_FALSE(training()->_expBar->blinking());
  EXPECT_TRUE(training()->touchable());
}

TEST_F(ManualTrainingTest, AFodderWithoutARowAddsNothingAndAnswersOfTheWrongShapeClearTheChoice) {
  openRolePage();
  openTraining(1);
  choose({17, 11});
  // 17 was ticked first but comes second: the slots follow the order of the chooser's rows, not of
  // the ticks.
  EXPECT_EQ(slotIds(), (std::vector<int>{11, 17, 0, 0, 0}));
  // Only manual 11 counts, 120 + 40 = 160, though 17 still takes a slot.
  EXPECT_EQ(barText(), "160/400");
  // A text in place of the list and a bare number both empty the slots. In the mixed list the text
  // "11" is dropped and the number 17 moves up into the first slot.
  for (const Value& answer : {Value::object({{"listBack", "11,17"}}), Value::object({{"listBack", Value::array({"11", 17})}}),
                              Value(7)}) {
    SCOPED_TRACE(platform::json::stringify(answer));
    core::MessageManager::dispatch("gest_list_close", answer);
    EXPECT_EQ(slotIds()[0], answer.isObject() && answer.get("listBack").isArray() ? 17 : 0);
  }
}

TEST_F(ManualTrainingTest, APushFromElsewhereClearsTheChoice) {
  openRolePage();
  openTraining(1);
  choose({12});
  ASSERT_EQ(slotIds()[0], 12);
  // Manual 7 is neither trained nor chosen, so the choice is cleared by a bag change that does not
  // concern it.
  Value other = bagRow(7).clone();
  other.set("intensify_lv", "2");
  push("08004", Value::array({Value::object({{"type", 1}, {"val", other}})}));
  EXPECT_EQ(slotIds(), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(barText(), "120/400");
}

TEST_F(ManualTrainingTest, AManualThatLeavesTheBagKeepsItsLastRow) {
  openRolePage();
  openTraining(1);
  choose({11});
  // A type 3 entry carries just an id as text and takes that row out of the bag, where type 1
  // carries a whole row.
  push("08004", Value::array({Value::object({{"type", 3}, {"val", "1"}})}));
  ASSERT_FALSE(bagRow(1).isObject());
  ASSERT_TRUE(training());
  // The screen goes on with the last row it had, so level, bar and the later request still have an
  // id to work with.
  EXPECT_EQ(training()->_itemData.get("id").toInt(), 1);
  EXPECT_EQ(training()->_nowLv->text(), "3");
  EXPECT_EQ(barText(), "120/400");
  EXPECT_EQ(slotIds(), (std::vector<int>{0, 0, 0, 0, 0}));
  // The next training is the server's to refuse.
  choose({12});
  pressLearn();
  ASSERT_TRUE(waitRequests("06010", 1));
  EXPECT_EQ(sent("06010")[0].get("bag_id").toInt(), 1);
}

TEST_F(ManualTrainingTest, TheTopLevelShowsDashesAndRefusesFodderOnlyWithoutExperience) {
  openRolePage();
  openTraining(8);
  EXPECT_EQ(count(*training(), "--"), 2);
  EXPECT_EQ(barText(), "升至顶级");
  tapAt(*training()->_slots[2]);
  EXPECT_EQ(toasts, (std::vector<std::string>{"武功已升至顶级"}));
  EXPECT_FALSE(registered(ModuleName::GEST_LIST));
  // The manual's own row is pushed unchanged, so the redraw must come out the same as the first
  // drawing.
  push("08004", Value::array({Value::object({{"type", 1}, {"val", bagRow(8).clone()}})}));
  EXPECT_EQ(count(*training(), "--"), 2);
  EXPECT_EQ(barText(), "升至顶级");

  // The first training must be closed before the next is opened through the role page.
  core::MessageManager::dispatch("child_mod_close");
  ASSERT_FALSE(registered(ModuleName::GEST_LEARN));
  openTraining(9);
  EXPECT_EQ(count(*training(), "--"), 2);
  tapAt(*training()->_slots[0]);
  EXPECT_TRUE(chooser()) << "experience gathered at the top level still opens the chooser";
}

TEST_F(ManualTrainingTest, TrainingSendsTheFodderAsTextAndRedrawsOnTheBagChange) {
  openRolePage();
  openTraining(1);
  // With no fodder there is a toast and no request: the first one logged below is already the one
  // with "12,15".
  pressLearn();
  EXPECT_EQ(toasts, (std::vector<std::string>{"至少添加一个武功"}));
  choose({15, 12});
  queueCanned("06010", "train");
  bool upAtPush = false;
  // Notes whether the bar was up when the bag push went round. The "or" keeps a true result if
  // more pushes follow.
  auto atPush = core::MsgFunc::anonymous([&](const platform::Args&) { upAtPush = upAtPush || barShown(); });
  core::MessageManager::addListener("08004", atPush);
  pressLearn();
  ASSERT_TRUE(waitRequests("06010", 1));
  // The whole text is compared, so bag_id must be a number and gests one text joined by commas.
  // The ids come in row order, 12 before 15, although 15 was ticked first.
  EXPECT_EQ(platform::json::stringify(sent("06010")[0]), R"({"mod":6,"act":10,"bag_id":1,"gests":"12,15"})");
  ASSERT_TRUE(pumpUntil([&] { return !barShown(); }));
  // The listener refers to a local variable, so it must be off the bus before the test returns.
  core::MessageManager::removeListener("08004", atPush);
  EXPECT_TRUE(upAtPush) << "the bar waits for the bag push";
  auto t = training();
  EXPECT_EQ(t->_nowLv->text(), "4");
  EXPECT_EQ(t->_nextLv->text(), "5");
  EXPECT_EQ(t->_nowVal->text(), "+40");
  EXPECT_EQ(barText(), "130/500");
  EXPECT_EQ(t->_gestBox->_gestData.get("intensify_lv").toInt(), 4);
  EXPECT_EQ(slotIds(), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_FALSE(bagRow(12).isObject());
  EXPECT_FALSE(bagRow(15).isObject());
}

TEST_F(ManualTrainingTest, ARefusalEndsTheWaitAndKeepsTheChoice) {
  openRolePage();
  openTraining(1);
  choose({11});
  queueCanned("06010", "refused");
  pressLearn();
  ASSERT_TRUE(waitRequests("06010", 1));
  ASSERT_TRUE(pumpUntil([&] { return !barShown(); }));
  // The refused choice stays in its slot, so the second press below can send it again without a
  // new choice.
  EXPECT_EQ(slotIds()[0], 11);
  EXPECT_EQ(barText(), "160/400");
  // A reply of the wrong shape also ends the wait, and changes nothing else.
  pressLearn();
  EXPECT_TRUE(barShown());
  // The reply goes straight onto the bus, so the bar must be down as soon as dispatch() returns,
  // with no frame in between.
  core::MessageManager::dispatch("06010", Value("refused"));
  EXPECT_FALSE(barShown());
  EXPECT_EQ(slotIds()[0], 11);
}

TEST_F(ManualTrainingTest, WithNoReplyTheWaitGivesUpAfterFifteenSeconds) {
  openRolePage();
  openTraining(1);
  choose({11});
  (*server)->queueSilence("06010");
  pressLearn();
  ASSERT_TRUE(waitRequests("06010", 1));
  // 14 seconds and then 2 more put the limit of 15 between the two checks, with about a second to
  // spare on each side.
  seconds(14);
  EXPECT_TRUE(barShown());
  seconds(2);
  EXPECT_FALSE(barShown());
  EXPECT_EQ(slotIds()[0], 11);
}

TEST_F(ManualTrainingTest, ClosingTheTrainingClosesItsOpenChooserFirst) {
  openRolePage();
  openTraining(1);
  tapAt(*training()->_slots[0]);
  ASSERT_TRUE(chooser());
  EXPECT_EQ(training()->_enterModName, ModuleName::GEST_LIST);
  // The message arrives while the training has a child of its own, so one close has to take down
  // both screens and free the role page.
  core::MessageManager::dispatch("child_mod_close");
  EXPECT_FALSE(registered(ModuleName::GEST_LEARN));
  EXPECT_FALSE(registered(ModuleName::GEST_LIST));
  EXPECT_TRUE(role()->touchable());
  // Nobody hears the chooser's close any more.
  core::MessageManager::dispatch("gest_list_close", Value::object({{"listBack", Value::array({11})}}));
  // The late answer must neither reach the closed training nor bring the chooser back.
  EXPECT_FALSE(registered(ModuleName::GEST_LIST));
}
