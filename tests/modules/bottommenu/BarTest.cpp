// The HUD's bar: buttons, the adventure press with its lessons, the cover, the child module,
// the breakthrough hint and the tutorial's question for the adventure group.
#include <gtest/gtest.h>

#include <map>

#include "core/MessageManager.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/guide/GuideArrow.h"
#include "modules/guide/GuideSteps.h"
#include "support/data/BusRecorder.h"
#include "support/hud/HudFixture.h"
#include "support/net/Loopback.h"

using platform::Value;
using testsupport::BusRecorder;

namespace {
// Presses the HUD's buttons through the stage and reads the result off recording modules that
// stand in for the real screens. SetUp registers a factory for six module names and then shows the
// HUD. Each factory run stores its Probe in the fixture's map, where a test finds how often that
// module was opened or destroyed and with which arguments. Other tests push a role record or
// dispatch a bus message and look at the hint, the cover or the adventure group's place on the
// stage. A press locks the bar for a while, so tests advance the clock by 400 before tapping
// again.
class Probe : public core::Module {
 public:
  explicit Probe(const std::string& name) : core::Module(name) {}
  void preResLoad(const Value& a) override {
    ++opened;
    args = a;
  }
  void destroy() override {
    ++destroyed;
    core::Module::destroy();
  }
  int opened = 0, destroyed = 0;
  Value args;
};
}  // namespace

class Bar : public testsupport::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    for (const char* n : {"home.Home", "hero.Hero", "equip.Equip", "bag.Bag", "fuben.Fuben", "other.Other"}) {
      // The factory runs after this loop, so it captures its own copy of the name.
      const std::string name = n;
      core::ModuleManager::registerModuleFactory(name, [this, name] {
        auto m = core::Module::create<Probe>(name);
        probes[name] = m;
        return m;
      });
    }
    showHud();
  }
  // A name whose factory has not run counts as 0; without the count() test, operator[] would
  // insert a null pointer and dereference it.
  int opened(const std::string& n) { return probes.count(n) ? probes[n]->opened : 0; }
  std::map<std::string, std::shared_ptr<Probe>> probes;
};

TEST_F(Bar, EachButtonSwitchesToItsModuleAndFoldsTheChat) {
  struct Case {
    modules::common::ButtomItemPtr modules::bottommenu::BottomUI::*btn;
    const char* module;
  } cases[] = {{&modules::bottommenu::BottomUI::heroBtn, "hero.Hero"},
               {&modules::bottommenu::BottomUI::equipBtn, "equip.Equip"},
               {&modules::bottommenu::BottomUI::bagBtn, "bag.Bag"},
               {&modules::bottommenu::BottomUI::homeBtn, "home.Home"}};
  for (const auto& c : cases) {
    // Each pass starts with the panel open, otherwise style 0 below would hold without the press
    // having folded it.
    ui().showChatBox();
    frame(400);  // past the press lock
    tapOn(ui().*(c.btn));
    EXPECT_EQ(opened(c.module), 1) << c.module;
    EXPECT_EQ(ui()._chatArea->style, 0) << c.module;
  }
}

TEST_F(Bar, LockIsNotCountedAndTheCoverSwallowsTouches) {
  ui().lock();
  ui().lock();
  ASSERT_TRUE(ui().cover());
  EXPECT_EQ(ui().getChildIndex(ui().cover()->parent()), ui().numChildren() - 1) << "cover above everything";
  tapOn(ui().heroBtn);
  EXPECT_EQ(opened("hero.Hero"), 0);
  ui().unlock();
  EXPECT_FALSE(ui().cover());
  // An unlock with nothing locked has to be harmless; the tap after it proves that the bar still
  // answers.
  ui().unlock();
  frame(400);
  tapOn(ui().heroBtn);
  EXPECT_EQ(opened("hero.Hero"), 1);
}

TEST_F(Bar, TheCoverFollowsAChatPanelOpenedWhileLocked) {
  ui().lock();
  ui().setToUser("丁");  // the panel opens under the cover
  ASSERT_EQ(ui()._chatArea->style, 1);
  ASSERT_TRUE(ui().cover());
  const auto panel = ui()._chatArea->getBounds(stage.get());
  const auto cover = ui().cover()->getBounds(stage.get());
  EXPECT_LE(cover.y, panel.y) << "the cover reaches the panel's top";
  // A tap on the panel's world tab reaches nothing.
  const int fd = ui()._chatArea->fd;
  ASSERT_FALSE(ui()._chatArea->tabs->buttons().empty());
  tapOn(ui()._chatArea->tabs->buttons().front());
  EXPECT_EQ(ui()._chatArea->fd, fd);
  frame(400);
  ui().displayChatBox();
  ASSERT_TRUE(ui().cover());
  EXPECT_GT(ui().cover()->getBounds(stage.get()).y, panel.y) << "folded: the cover spans the strip and bar again";
  ui().unlock();
}

// One adventure press ends at most one lesson, in the fixed order.
TEST_F(Bar, AdventureEndsOneLessonThenOpensTheDungeon) {
  using namespace modules::guide;
  Guide04::step = 2;
  Guide05::step = 3;
  BusRecorder rec({"guide_team_end", "guide_bodiy_end", "guide_strong_end"});
  tapOn(ui().fightArea);
  // Two lessons are ready to end, yet the exact one-name list shows that the press ended the first
  // and left the others alone.
  EXPECT_EQ(rec.names(), (std::vector<std::string>{"guide_team_end"}));
  EXPECT_EQ(opened("fuben.Fuben"), 1);
  testnet::pumpFor(30);
  EXPECT_EQ(requestsOf("03040"), 0);
  // Taking the first lesson out of the way lets the second press reach the next in the order,
  // which also sends 03040 with step 6.
  Guide04::step = 0;
  frame(400);
  tapOn(ui().fightArea);
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("03040") == 1; }));
  EXPECT_EQ((*server)->log().requests("03040")[0].request.get("step").toInt(), 6);
  EXPECT_EQ(rec.names().back(), "guide_bodiy_end");
}

TEST_F(Bar, ChildModuleOpenedFromChatIsDestroyedByAnyButtonOrItsClose) {
  core::ModuleManager::getModule("other.Other");
  ui()._chatArea->addMessage(1, "hi", "乙", Value("777"));
  core::MessageManager::dispatch("user_click");  // not the panel's event: nothing
  // Sent from the panel itself, the same event name opens the deal box, so the view listens on the
  // panel and not on the bus.
  ui()._chatArea->dispatchEventWith("user_click", false, Value::object({{"talker", "乙"}, {"say_user_id", "777"}}));
  ASSERT_TRUE(ui().dealBox);
  ui()._chatArea->myData = Value::object({{"talker", "乙"}, {"say_user_id", "777"}});
  tapOn(ui().dealBox->button("showBtn"));
  EXPECT_EQ(ui().interModName(), "other.Other");
  EXPECT_EQ(probes["other.Other"]->args.get("id").toText(), "777");
  EXPECT_EQ(probes["other.Other"]->args.get("type").toInt(), 1);
  frame(400);
  tapOn(ui().equipBtn);
  EXPECT_EQ(probes["other.Other"]->destroyed, 1);
  EXPECT_EQ(ui().interModName(), "");
  EXPECT_EQ(opened("equip.Equip"), 1);
}

TEST_F(Bar, BreakthroughHintOnlyAwayFromHome) {
  Value role = testsupport::HudTest::fixtureRole();
  role.set("curr_ll", "100");
  probes["home.Home"] = nullptr;
  auto home = core::ModuleManager::getModule("home.Home");
  home->show();
  push("08002", role);
  EXPECT_FALSE(ui().hasHint()) << "home is shown";
  home->hide();
  EXPECT_FALSE(ui().hasHint()) << "only at the next role change";
  // The hint is decided while a role push is handled, so after hiding Home it takes this second
  // push, with the same record, to bring it up.
  push("08002", role);
  EXPECT_TRUE(ui().hasHint());
  // The tutorial's tip, its arrow pointing down onto the Home button.
  auto tip = std::dynamic_pointer_cast<modules::common::guide::GuideArrow>(ui().hintTip());
  ASSERT_TRUE(tip);
  EXPECT_FALSE(tip->pointsUp());
  const auto btn = ui().homeBtn->getBounds(stage.get());
  // The arrow's local origin is its point: it has to lie within the button's width and no more
  // than 40 above its top edge.
  const auto point = tip->localToGlobal({0, 0});
  EXPECT_GE(point.x, btn.x);
  EXPECT_LE(point.x, btn.x + btn.width);
  EXPECT_LE(point.y, btn.y);
  EXPECT_GE(point.y, btn.y - 40);
  // Its 183-point ring keeps the centre the 128-point one had.
  EXPECT_NEAR(ui().hintRing()->x() + 91.5, ui().homeBtn->x() - 60 + 64, 1);
  EXPECT_NEAR(ui().hintRing()->y() + 91.5, ui().homeBtn->y() - 60 + 64, 1);
  ui().removelight();
  EXPECT_FALSE(ui().hasHint());
  role.set("curr_ll", "0");
  push("08002", role);
  EXPECT_FALSE(ui().hasHint());
}

TEST_F(Bar, TutorialQuestionGetsTheAdventureGroup) {
  BusRecorder rec({"80002"});
  // The answer comes within the dispatch, so it can be counted at once without pumping.
  core::MessageManager::dispatch("80001");
  ASSERT_EQ(rec.count("80002"), 1);
  EXPECT_EQ(rec.events[0].second.get("name").toText(), ui().fightGroup->name());
  EXPECT_EQ(ui().fightArea->parent(), ui().fightGroup.get());
  EXPECT_EQ(ui().fightArea->width(), 70);
  EXPECT_EQ(ui().fightArea->height(), 90);
}

// The tutorial finds the adventure quad at (285, 30) in a group at the HUD's origin, and moves
// that group between the HUD and a container at the stage's origin (y 817 there, 0 back home).
TEST_F(Bar, AdventureQuadStaysPutWhereverTheTutorialHoldsTheGroup) {
  const platform::Rectangle quad{285, 847, 70, 90};
  auto bounds = [&] { return ui().fightArea->getBounds(stage.get()); };
  auto expectQuad = [&](const char* where) {
    const auto b = bounds();
    EXPECT_DOUBLE_EQ(b.x, quad.x) << where;
    EXPECT_DOUBLE_EQ(b.y, quad.y) << where;
    EXPECT_DOUBLE_EQ(b.width, quad.width) << where;
    EXPECT_DOUBLE_EQ(b.height, quad.height) << where;
  };
  auto group = ui().fightGroup;
  EXPECT_DOUBLE_EQ(group->x(), 0);
  EXPECT_DOUBLE_EQ(group->y(), 0);
  EXPECT_DOUBLE_EQ(ui().fightArea->x(), 285);
  EXPECT_DOUBLE_EQ(ui().fightArea->y(), 30);
  const auto origin = group->localToGlobal({0, 0});
  EXPECT_DOUBLE_EQ(origin.x, 0);
  EXPECT_DOUBLE_EQ(origin.y, 817);
  expectQuad("in the HUD");

  // The index is noted before the move so that the group returns to its old depth among the HUD's
  // children.
  const int at = ui().getChildIndex(group.get());
  auto holder = std::make_shared<platform::Sprite>();
  stage->addChild(holder);
  holder->addChild(group);
  // The holder stands at the stage's origin, so the group itself must supply the 817 it used to
  // get from the HUD; with the quad's own 30 that gives 847 again.
  group->setY(817);
  expectQuad("held at the stage's origin");
  ui().addChildAt(group, at);
  group->setY(0);
  expectQuad("back in the HUD");
  holder->removeFromParent();

  // The gauge and its texts stand on the quad's centre, (320, 892) on the stage.
  const auto gb = ui().gauge->getBounds(stage.get());
  EXPECT_NEAR(gb.x + gb.width / 2, 320, 0.5);
  EXPECT_NEAR(gb.y + gb.height / 2, 892, 0.5);
  // The tap goes to bare stage coordinates after the round trip, so it also shows that the group
  // still takes presses once back.
  tap(320, 892);
  EXPECT_EQ(opened("fuben.Fuben"), 1);
}
