// The formation page against the stand-in (scenario "formation"): drags by touches turned into
// formation requests, the transfer question, the reply and the hero push, the controls and the
// places the formation lessons point at.
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/guide/GuideSteps.h"
#include "support/guide/LiveSteps.h"
#include "modules/team/Team.h"
#include "modules/team/ui/TeamUI.h"
#include "platform/input/TouchProcessor.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"
#include "support/hud/HudFixture.h"
#include "support/net/Loopback.h"
#include "support/runtime/WallSafety.h"

using modules::common::TeamHeadBoxPtr;
using modules::team::ChangeTeamArea;
using modules::team::TeamUI;
using platform::Value;

namespace {

// Drives the page by stage touches and judges it from three sides: the head boxes, the requests
// the server logged and the hero data. Heads move as soon as a drop lands, while a slot code is
// stored only after the reply, so the two can differ in between.
class TeamScreenTest : public testsupport::HudTest {
 protected:
  std::string scenario() const override { return "formation"; }
  void SetUp() override {
    testsupport::HudTest::SetUp();
    auto& am = core::Global::assetManager();
    const std::pair<const char*, std::pair<int, int>> shared[] = {
        {"heroNull", {100, 100}}, {"level_bg", {40, 24}}, {"icon_pos_1", {36, 39}}, {"icon_pos_2", {36, 39}},
        {"icon_pos_3", {36, 39}}, {"icon_team_1", {30, 30}}, {"icon_team_2", {30, 30}}, {"icon_team_3", {30, 30}},
        {"windowCloseBtn", {60, 60}}, {"choseBox0", {40, 40}}, {"choseBox1", {40, 40}}};
    for (const auto& [n, wh] : shared)
      if (!am.getTexture(n)) am.addTexture(n, testsupport::solidTexture(wh.first, wh.second, 0x506070));
    // The team store is filled without a lookup first because TearDown purges it; the shared store
    // above keeps textures that are already there.
    auto& team = modules::team::Team::assetManager();
    team.addTexture("teamBench", testsupport::solidTexture(640, 130, 0x303030));
    team.addTexture("posLeft", testsupport::solidTexture(60, 60, 0x705030));
    team.addTexture("posRight", testsupport::solidTexture(60, 60, 0x705031));
    team.addTexture("teamBuff", testsupport::solidTexture(120, 50, 0x307050));
    team.addTexture("templeBtn", testsupport::solidTexture(120, 50, 0x305070));
    team.addTexture("teamBuffBg", testsupport::solidTexture(300, 120, 0x202040));
    // The sink and the listeners below capture this fixture, so TearDown has to take them away
    // before the fixture is gone.
    modules::common::kit::setToastSink([this](const std::string& m) { toasts.push_back(m); });
    core::MessageManager::addListener(events::ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE,
                                      core::MsgFunc::bound(this, "page", [this](const platform::Args&) { events.push_back("page"); }));
    // The three messages write short words into one vector, which lets a test check their order
    // and number together.
    core::MessageManager::addListener(TeamUI::GUIDE_TEAM_STEP,
                                      core::MsgFunc::bound(this, "step", [this](const platform::Args&) { events.push_back("step"); }));
    core::MessageManager::addListener(TeamUI::GUIDE_TEAM,
                                      core::MsgFunc::bound(this, "team", [this](const platform::Args&) { events.push_back("team"); }));
  }
  void TearDown() override {
    // The page goes first, while the message manager, the textures and the layers are still there.
    // Tests that destroyed it themselves have reset ui, hence the check.
    if (ui) ui->destroy();
    ui.reset();
    modules::common::kit::setToastSink(nullptr);
    core::MessageManager::removeAll();
    modules::team::Team::assetManager().purge();
    testsupport::HudTest::TearDown();
  }
  // Writes straight into the shared role data. A value the page reads while it is built, such as
  // the level for the temple button, has to be set before build().
  void role(const char* key, Value v) { data::DataManager::getData("role_data").set(key, std::move(v)); }
  // A test that builds twice must destroy the former page first: assigning ui drops this reference
  // but does not take the old page off the scene layer.
  void build() {
    ui = std::make_shared<TeamUI>();
    layers.sceneLayer->addChild(ui);
  }
  // Looks the hero up by id among the boxes now on the field. Null means that he is not there, so
  // the result also serves as a check that he has left or joined.
  TeamHeadBoxPtr onField(int id) {
    for (auto& h : ui->_changeTeamArea->_headBoxArr)
      if (h->myData.get("id").toInt() == id) return h;
    return nullptr;
  }
  TeamHeadBoxPtr onBench(int id) {
    for (auto& h : ui->_changeTeamHeadArea->_headBoxArr)
      if (h->myData.get("id").toInt() == id) return h;
    return nullptr;
  }
  // Drags a head by touches to a point.
  void drag(const TeamHeadBoxPtr& head, double x, double y) {
    ASSERT_TRUE(head);
    const auto b = head->getBounds(stage.get());
    auto& t = stage->touches();
    // The press lands 20 in from the head's corner, and one move goes straight to the target
    // before the finger lifts there.
    t.began(b.x + 20, b.y + 20);
    t.moved(x, y);
    t.ended(x, y);
  }
  // The slot holds the top left corner of a head, so 53 and 50 lead to its middle: slot 11 at x
  // 250 gives 303. The code must name a real slot, since the result is used without a null check.
  platform::Point slotCentre(int code) {
    const auto* s = ChangeTeamArea::slotOf(code);
    return {s->x + 53, s->y + 50};
  }
  void dragToSlot(const TeamHeadBoxPtr& head, int code) { drag(head, slotCentre(code).x, slotCentre(code).y); }
  // The formation requests the stand-in received.
  std::vector<Value> sent() {
    return server->requestsSent("03008");
  }
  // Returns once at least n requests are in, so it cannot show that no more follow. Where the
  // exact number matters, settle() comes before the count.
  bool waitSent(std::size_t n) {
    return pumpUntil([&] { return sent().size() >= n; });
  }
  // Writes the pairs in the order they were sent, so a replacement reads as "{9007,0}{9002,11}"
  // and a changed order fails the comparison.
  std::string dataOf(const Value& req) {
    std::string s;
    for (const Value& c : req.get("data").items()) s += "{" + c.get("id").toText() + "," + c.get("pos").toText() + "}";
    return s;
  }
  // Pumps a while for anything further that might arrive.
  void settle() {
    // Tests that expect silence need this wait: without it an empty log could just mean that the
    // request had not arrived yet.
    for (int i = 0; i < 20; ++i) frame();
    testnet::pumpFor(30);
  }

  std::shared_ptr<TeamUI> ui;
  std::vector<std::string> toasts, events;
};

}  // namespace

TEST_F(TeamScreenTest, BuildsTheFieldTheSortedBenchAndTheControls) {
  build();
  EXPECT_EQ(ui->_title->text(), "组队");
  EXPECT_EQ(ui->_numText->text(), "4/5");
  EXPECT_EQ(ui->_autoEquipText->text(), "自动换装");
  EXPECT_TRUE(ui->_autoEquipBox->_status);
  ASSERT_EQ(ui->_changeTeamArea->_headBoxArr.size(), 4u);
  EXPECT_EQ(onField(9001)->x(), 250);
  EXPECT_EQ(onField(9004)->y(), 510);
  // rank 3 first; of rank 2 the higher hero_id (107) first.
  std::vector<int> bench;
  for (auto& h : ui->_changeTeamHeadArea->_headBoxArr) bench.push_back(h->myData.get("id").toInt());
  // The bench is sorted by rank and then by hero_id, both downwards, so 9005 with rank 3 leads and
  // 9007 comes before 9006.
  EXPECT_EQ(bench, (std::vector<int>{9005, 9007, 9006}));
  ASSERT_TRUE(ui->_templeBtn);
  // The role falls to level 9 between two builds, because the page decides on the temple button
  // while it is being built.
  ui->destroy();
  role("level", 9);
  build();
  EXPECT_FALSE(ui->_templeBtn);
}

// The type tells the kind of change: 1 leaves the field, 2 joins an empty slot, 3 trades two field
// heroes, 4 replaces a field hero from the bench, and 5 moves to an empty slot. Moves inside the
// field carry neither autoEquip nor needTrans.
TEST_F(TeamScreenTest, RequestTableByKindWithTheBoxTickedAndNot) {
  build();
  (*server)->queueReply("03008", R"({"data":{}})");
  dragToSlot(onField(9003), 23);  // middle row to an empty slot
  ASSERT_TRUE(waitSent(1));
  auto req = sent()[0];
  EXPECT_EQ(req.get("type").toInt(), 5);
  EXPECT_EQ(dataOf(req), "{9003,23}");
  EXPECT_FALSE(req.has("autoEquip"));
  EXPECT_FALSE(req.has("needTrans"));

  // Slot 22 belongs to the main hero, who cannot be displaced. The dragged hero goes to the bench
  // instead, and 0 stands for the bench in the request.
  dragToSlot(onField(9003), 22);  // onto the main hero's slot: off the field
  ASSERT_TRUE(waitSent(2));
  req = sent()[1];
  EXPECT_EQ(req.get("type").toInt(), 1);
  EXPECT_EQ(dataOf(req), "{9003,0}");
  EXPECT_FALSE(onField(9003));
  EXPECT_TRUE(onBench(9003));

  dragToSlot(onBench(9006), 32);  // bench hero joins an empty slot
  ASSERT_TRUE(waitSent(3));
  req = sent()[2];
  EXPECT_EQ(req.get("type").toInt(), 2);
  EXPECT_EQ(dataOf(req), "{9006,32}");
  // strictEquals asks for a boolean, so a 1 in its place would fail.
  EXPECT_TRUE(req.get("autoEquip").strictEquals(Value(true)));

  stage->touches().tap(ui->_autoEquipBox->x() + 10, ui->_autoEquipBox->y() + 10);
  ASSERT_FALSE(ui->_autoEquipBox->_status);
  EXPECT_FALSE(TeamUI::autoEquip);
  // Front-row bench hero onto the taken 11: no transfer question (no recruitment level, same rank).
  dragToSlot(onBench(9007), 11);
  ASSERT_TRUE(waitSent(4));
  req = sent()[3];
  EXPECT_EQ(req.get("type").toInt(), 4);
  // A replacement names both heroes with the place each held before the drop: 9007 came from the
  // bench (0) and 9002 stood on 11.
  EXPECT_EQ(dataOf(req), "{9007,0}{9002,11}");
  EXPECT_TRUE(req.get("autoEquip").strictEquals(Value(false)));
  EXPECT_TRUE(req.get("needTrans").strictEquals(Value(false)));
  EXPECT_EQ(onField(9007)->x(), 250);
  EXPECT_TRUE(onBench(9002));
  EXPECT_TRUE(toasts.empty());
}

TEST_F(TeamScreenTest, TwoFieldHeroesOfOneRowTradePlacesAndOwnSlotSendsNothing) {
  build();
  dragToSlot(onField(9003), 21);  // his own slot
  settle();
  EXPECT_TRUE(sent().empty());
  // Hero 9006 of the back row joins 32 (the reply writes his slot), then 9004 is dropped on him.
  (*server)->queueReply("03008", R"({"data":{}})");
  dragToSlot(onBench(9006), 32);
  ASSERT_TRUE(waitSent(1));
  // The next drop has to find 9006 stored on 32, since the trade request below names each hero
  // with the slot he held: 9004 on 31 and 9006 on 32.
  ASSERT_TRUE(pumpUntil([&] { return data::DataManager::getHeroDataById(Value(9006)).get("f_position").toInt() == 32; }));
  dragToSlot(onField(9004), 32);
  ASSERT_TRUE(waitSent(2));
  const auto req = sent()[1];
  EXPECT_EQ(req.get("type").toInt(), 3);
  EXPECT_EQ(dataOf(req), "{9004,31}{9006,32}");
}

TEST_F(TeamScreenTest, RefusedDropsAreToastedAndSendNothing) {
  // Four heroes are on the field, so a limit of 4 makes the formation full from the start.
  role("max_fight_number", 4);
  build();
  const auto main = onField(9001);
  // The drop lands far below the field. The main hero may not leave it, so his head returns to
  // 250, 380 and the first toast is raised.
  drag(main, 320, 900);
  EXPECT_EQ(main->x(), 250);
  EXPECT_EQ(main->y(), 380);
  dragToSlot(onBench(9005), 23);  // full formation, empty slot
  EXPECT_FALSE(onField(9005));
  ASSERT_EQ(ui->_changeTeamHeadArea->_headBoxArr.size(), 3u);
  settle();
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(toasts, (std::vector<std::string>{"主角不能被移除队伍", "队伍人员已经达到上限"}));
  // Full, but onto a taken slot of his row: the replacement goes out and the two trade places.
  dragToSlot(onBench(9007), 11);
  // A replacement leaves the number of fighters at four, so the limit does not stop it.
  ASSERT_TRUE(waitSent(1));
  EXPECT_EQ(sent()[0].get("type").toInt(), 4);
  EXPECT_EQ(onField(9007)->x(), 250);
  EXPECT_TRUE(onBench(9002));
  EXPECT_FALSE(onBench(9007));
  // With the limit raised to 5 there is room again, so the toast that follows is about the place
  // and not about the number. The request count stays at 1.
  role("max_fight_number", 5);
  drag(onBench(9005), 600, 150);
  settle();
  EXPECT_EQ(sent().size(), 1u);
  EXPECT_EQ(toasts.back(), "该侠士不能放入此位置");
}

TEST_F(TeamScreenTest, TheTempleButtonSwitchesWithTheBuildingOpen) {
  testsupport::StubModules::reset();
  testsupport::StubModules::registerNames({TeamUI::TEMPLE});
  build();
  const auto b = ui->_templeBtn->getBounds(stage.get());
  stage->touches().tap(b.x + 5, b.y + 5);
  EXPECT_EQ(testsupport::StubModules::openedNames(), std::vector<std::string>{TeamUI::TEMPLE});
  EXPECT_TRUE(toasts.empty());
}

TEST_F(TeamScreenTest, DestroyClosesAnOpenQuestionAndHearsNoLateReply) {
  build();
  dragToSlot(onBench(9005), 21);
  ASSERT_TRUE(ui->_transAlert);
  // This second reference keeps the alert alive after the page lets go of it, so its parent can
  // still be checked.
  const auto alert = ui->_transAlert;
  ASSERT_TRUE(alert->parent());
  ui->destroy();
  EXPECT_FALSE(alert->parent());
  EXPECT_FALSE(core::MessageManager::hasListener("03008"));
  EXPECT_FALSE(core::MessageManager::hasListener(events::DataEvent::HERO_DATA_CHANGE));
  ui.reset();
}

TEST_F(TeamScreenTest, TheTransferQuestionAndItsAnswers) {
  build();
  // 9005: level 1, rank 3, recruited at 10; onto 9003 (level 6, rank 2, no recruitment row).
  dragToSlot(onBench(9005), 21);
  ASSERT_TRUE(ui->_transAlert);
  EXPECT_EQ(ui->_transAlert->message->text(), "是否进行传功？");
  settle();
  EXPECT_TRUE(sent().empty());
  // Closing the question is an answer and not a cancel: the replacement still goes out, with
  // needTrans false.
  ui->_transAlert->dispatchEventWith(modules::common::PublicAlert::CLOSE);
  ASSERT_TRUE(waitSent(1));
  EXPECT_FALSE(ui->_transAlert);
  EXPECT_TRUE(sent()[0].get("needTrans").strictEquals(Value(false)));
  EXPECT_EQ(dataOf(sent()[0]), "{9005,0}{9003,21}");
  // And "是" from the other side: 9003 (now on the bench, level 6) would not be asked for;
  // 9007 (level 1, rank 2) onto 9002 (level 8, rank 2) neither; raise 9002's rank gap.
  data::DataManager::getHeroDataById(Value(9002)).set("rank", 1);
  // The outgoing 9002 now has rank 1 against rank 2 for the incoming 9007, and that alone is
  // enough to raise the question.
  dragToSlot(onBench(9007), 11);
  ASSERT_TRUE(ui->_transAlert);
  ui->_transAlert->dispatchEventWith(modules::common::PublicAlert::OK);
  ASSERT_TRUE(waitSent(2));
  EXPECT_TRUE(sent()[1].get("needTrans").strictEquals(Value(true)));
}

TEST_F(TeamScreenTest, TransferQuestionTruthTable) {
  // "out" is the field hero on 11 and "in" the bench hero dropped on him. The question needs an
  // outgoing hero above level 1 and an incoming one at level 1, and then either a lower outgoing
  // rank or a known recruitment level that is not above the incoming one's.
  struct Case {
    int outLv, inLv, outRank, inRank, outHero, inHero;
    bool asked;
  };
  // Templates 102 and 103 have recruitment levels 10 and 20; 104 has none.
  const Case cases[] = {
      {5, 1, 2, 2, 102, 103, true},   // recruitment 10 <= 20
      {5, 1, 2, 2, 103, 102, false},  // 20 > 10, ranks equal
      {5, 1, 2, 3, 103, 102, true},   // lower rank
      {5, 1, 2, 2, 104, 103, false},  // one level unknown, ranks equal
      {1, 1, 1, 3, 102, 103, false},  // outgoing level 1
      {5, 2, 1, 3, 102, 103, false},  // incoming above 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outLv << " " << c.inLv << " " << c.outRank << " " << c.inRank << " " << c.outHero
                                    << " " << c.inHero);
    // The two values refer to the stored heroes, so set() changes the page's data without writing
    // anything back. It happens before build(), so that the boxes are made from the new numbers.
    Value out = data::DataManager::getHeroDataById(Value(9002));
    Value in = data::DataManager::getHeroDataById(Value(9007));
    out.set("hero_lv", c.outLv);
    out.set("rank", c.outRank);
    out.set("hero_id", c.outHero);
    in.set("hero_lv", c.inLv);
    in.set("rank", c.inRank);
    in.set("hero_id", c.inHero);
    build();
    (*server)->queueReply("03008", R"({"err":"refused"})");
    // The server's log runs on through the cases, so each one counts from what was already there.
    const std::size_t before = sent().size();
    dragToSlot(onBench(9007), 11);
    EXPECT_EQ(static_cast<bool>(ui->_transAlert), c.asked);
    if (!c.asked) {
      ASSERT_TRUE(waitSent(before + 1));
    }
    // Also closes a question that was left unanswered, so the next case starts with no alert on
    // the layer.
    ui->destroy();
    ui.reset();
    testnet::pumpFor(10);
  }
}

TEST_F(TeamScreenTest, ARefusedChangeWritesNothingAndTheHeadsGoBack) {
  build();
  (*server)->queueRefusal("03008", "refused");
  dragToSlot(onField(9003), 23);
  ASSERT_TRUE(waitSent(1));
  // Slot 21 is at x 100 and slot 23 at 400. The drop has already put the head on 23, so seeing 100
  // again means that the refusal arrived and was undone on screen.
  ASSERT_TRUE(pumpUntil([&] { return onField(9003) && onField(9003)->x() == 100; }));
  EXPECT_EQ(data::DataManager::getHeroDataById(Value(9003)).get("f_position").toInt(), 21);
  // A later hero push writes no slot code either.
  data::DataManager::setData("hero_data", data::DataManager::getData("hero_data"));
  EXPECT_EQ(data::DataManager::getHeroDataById(Value(9003)).get("f_position").toInt(), 21);
  EXPECT_EQ(onField(9003)->x(), 100);
}

TEST_F(TeamScreenTest, AConfirmedChangeWritesTheSlotAndReportsTheLesson) {
  role("guide_setp", "0,0,0,0,5,0");
  build();
  EXPECT_TRUE(modules::guide::Guide04::mySp);
  (*server)->queueReply("03008", R"({"data":{}})");
  dragToSlot(onField(9003), 23);
  ASSERT_TRUE(waitSent(1));
  // The slot must be stored before the hero data is pushed again; the push then may not report the
  // lesson a second time, as the single "team" below shows.
  ASSERT_TRUE(pumpUntil([&] { return data::DataManager::getHeroDataById(Value(9003)).get("f_position").toInt() == 23; }));
  data::DataManager::setData("hero_data", data::DataManager::getData("hero_data"));
  EXPECT_EQ(events, std::vector<std::string>{"team"});
  ASSERT_TRUE(pumpUntil([&] { return !(*server)->log().requests("03040").empty(); }));
  EXPECT_EQ((*server)->log().requests("03040")[0].request.get("step").toInt(), 5);
}

TEST_F(TeamScreenTest, LessonsByTheFifthGuideField) {
  // The fifth field picks the lesson: 5 starts lesson 4 and 6 starts lesson 17. A 0 there, or a
  // list too short to have a fifth field, starts none.
  const std::pair<const char*, int> cases[] = {{"0,0,0,0,5", 4}, {"0,0,0,0,6,0", 17}, {"1,1", 0}, {"0,0,0,0,0", 0}};
  for (const auto& [guide, lesson] : cases) {
    SCOPED_TRACE(guide);
    // The lesson pointers are global, so one left from the former case would be taken for this
    // one's.
    testsupport::resetLiveSteps();
    role("guide_setp", guide);
    build();
    EXPECT_EQ(static_cast<bool>(modules::guide::Guide04::mySp), lesson == 4);
    EXPECT_EQ(static_cast<bool>(modules::guide::Guide17::mySp), lesson == 17);
    ui->destroy();
    ui.reset();
  }
}

TEST_F(TeamScreenTest, CloseTempleArrowsAndTheBonusPanel) {
  build();
  auto& t = stage->touches();
  // The bonus panel shows while held, built once.
  const auto b = ui->_teamBuffBtn->getBounds(stage.get());
  t.began(b.x + 5, b.y + 5);
  ASSERT_TRUE(ui->_teamBuffArea);
  const auto panel = ui->_teamBuffArea;
  EXPECT_TRUE(panel->parent());
  EXPECT_EQ(panel->lineupEff(), "1:93:0.05;2:1:0.1;3:4:0.08;2:3:0.02");
  t.ended(b.x + 5, b.y + 5);
  EXPECT_FALSE(panel->parent());
  role("lineup_eff", "1:1:0.5");
  t.began(b.x + 5, b.y + 5);
  // The same panel comes back although the role's bonus text has changed in between: a second
  // press shows it again and does not build another.
  EXPECT_EQ(ui->_teamBuffArea, panel);
  t.ended(b.x + 5, b.y + 5);

  // Temple: without "5" in ui_scene a toast.
  role("ui_scene", "1,2,15");
  // The list holds 15 but no entry 5. The check has to compare whole entries, because a plain
  // search for the character would find it inside 15 and open the temple.
  t.tap(ui->_templeBtn->x() + 5, ui->_templeBtn->y() + 5);
  EXPECT_EQ(toasts, std::vector<std::string>{"10级副本后开放"});

  modules::guide::Guide04::step = 1;
  const auto keep = ui;
  // The point is the middle of the close button's patch, x 550 to 630 and y 147 to 207. Both
  // messages are expected on the press, before the finger lifts, with "page" ahead of "step".
  t.began(590, 177);
  EXPECT_EQ(events, (std::vector<std::string>{"page", "step"}));
  t.ended(590, 177);
}

TEST_F(TeamScreenTest, PlacesTheLessonsPointAt) {
  build();
  auto inside = [&](const platform::DisplayObject& o, double x, double y) {
    const auto b = o.getBounds(stage.get());
    return x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height;
  };
  const auto close = ui->_closeBtn->getBounds(stage.get());
  EXPECT_GE(close.x, 550);
  EXPECT_GE(close.y, 147);
  EXPECT_LE(close.x + close.width, 630);
  EXPECT_LE(close.y + close.height, 207);
  EXPECT_TRUE(inside(*ui->_benchBg, 140, 720));
  EXPECT_TRUE(inside(*ui->_changeTeamHeadArea->_headBoxArr[0], 60, 750));
  for (const auto& [code, x, y] : std::vector<std::tuple<int, double, double>>{{11, 300, 260}, {11, 300, 300}, {23, 450, 390}, {23, 440, 440}})
    EXPECT_TRUE(inside(*ui->_changeTeamArea->slotMark(code), x, y)) << code << " " << x << "," << y;
  // Nothing else of the page meets the close button's patch.
  const std::vector<platform::DisplayObject*> others = {ui->_title.get(), ui->_numText.get(), ui->_templeBtn.get(),
                                                        ui->_teamBuffBtn.get(), ui->_autoEquipBox.get(),
                                                        ui->_autoEquipText.get()};
  for (const auto* o : others) {
    const auto r = o->getBounds(stage.get());
    // Two boxes meet only when they overlap on both axes. The comparisons are strict, so a
    // neighbour that just touches the patch's edge passes.
    const bool meets = r.x < 630 && r.x + r.width > 550 && r.y < 207 && r.y + r.height > 147;
    EXPECT_FALSE(meets) << o->name();
  }
}

TEST_F(TeamScreenTest, AReplyThatIsNoObjectCountsAsAccepted) {
  build();
  (*server)->queueReply("03008", "[1,2]");
  dragToSlot(onField(9003), 23);
  ASSERT_TRUE(waitSent(1));
  // An array has no error field to read, so the change is stored as if confirmed, and the head
  // stays at x 400.
  ASSERT_TRUE(pumpUntil([&] { return data::DataManager::getHeroDataById(Value(9003)).get("f_position").toInt() == 23; }));
  EXPECT_EQ(onField(9003)->x(), 400);
}

TEST_F(TeamScreenTest, ASecondFingerLeavesTheRunningDragAlone) {
  // first and second are hero ids and the finger ids are 1 and 2. firstTo is a slot code, while
  // secondTo is a plain stage point, so that it can also lie outside the slots.
  struct Case {
    const char* name;
    bool fromBench;
    int first, firstTo, second;
    platform::Point secondTo;
    bool secondEndsFirst;
    int type;
    const char* data;
  };
  const Case cases[] = {
      {"field, the second finger lifts first", false, 9003, 23, 9004, {600, 150}, true, 5, "{9003,23}"},
      {"field, the first finger lifts first", false, 9003, 23, 9004, {600, 150}, false, 5, "{9003,23}"},
      {"bench, the second finger onto a taken slot", true, 9006, 32, 9007, {300, 300}, true, 2, "{9006,32}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build();
    (*server)->queueRefusal("03008", "refused");
    // The refusal queued above keeps the stored slots as they were, so each case starts from the
    // same formation although the first head is moved every time.
    const std::size_t before = sent().size();
    auto& t = stage->touches();
    const auto at = [&](int id) {
      const auto head = c.fromBench ? onBench(id) : onField(id);
      // An ASSERT needs a function that returns nothing, and this lambda returns a point, so the
      // check is an EXPECT.
      EXPECT_TRUE(head);
      const auto b = head->getBounds(stage.get());
      return platform::Point{b.x + 20, b.y + 20};
    };
    const auto second = c.fromBench ? onBench(c.second) : onField(c.second);
    const platform::Point secondAt{second->x(), second->y()};
    const auto p1 = at(c.first), p2 = at(c.second);
    const auto to = slotCentre(c.firstTo);
    // Both fingers are down before either moves, so the first drag is already running when the
    // second press arrives.
    t.began(p1.x, p1.y, 1);
    t.began(p2.x, p2.y, 2);
    t.moved(c.secondTo.x, c.secondTo.y, 2);
    t.moved(to.x, to.y, 1);
    if (c.secondEndsFirst) t.ended(c.secondTo.x, c.secondTo.y, 2);
    t.ended(to.x, to.y, 1);
    if (!c.secondEndsFirst) t.ended(c.secondTo.x, c.secondTo.y, 2);
    // The second finger moved nothing: its head stays where it was, every other field hero on
    // his slot.
    EXPECT_TRUE(c.fromBench ? onBench(c.second) : onField(c.second));
    if (!c.fromBench) {
      EXPECT_EQ(second->x(), secondAt.x);
      EXPECT_EQ(second->y(), secondAt.y);
    }
    for (const Value& h : data::DataManager::getData("hero_data").get("data").get("hero").items()) {
      // Bench heroes have no slot to compare, and the dragged hero's stored slot is still the old
      // one while his head already stands on the new one.
      if (h.get("is_fight").toInt() != 1 || h.get("id").toInt() == c.first) continue;
      SCOPED_TRACE(h.get("id").toInt());
      const auto head = onField(h.get("id").toInt());
      ASSERT_TRUE(head);
      EXPECT_EQ(head->x(), ChangeTeamArea::slotOf(h.get("f_position").toInt())->x);
      EXPECT_EQ(head->y(), ChangeTeamArea::slotOf(h.get("f_position").toInt())->y);
    }
    // Nothing has been pumped since the drop, so the refusal cannot have sent the head back yet.
    ASSERT_TRUE(onField(c.first));
    EXPECT_EQ(onField(c.first)->x(), ChangeTeamArea::slotOf(c.firstTo)->x);
    ASSERT_TRUE(waitSent(before + 1));
    // Waiting on before counting proves that exactly one request went out and the second finger
    // sent none.
    settle();
    ASSERT_EQ(sent().size(), before + 1);
    EXPECT_EQ(sent()[before].get("type").toInt(), c.type);
    EXPECT_EQ(dataOf(sent()[before]), c.data);
    EXPECT_TRUE(toasts.empty());
    // And the next drag, by either finger id, works as the first.
    EXPECT_TRUE(ui->_changeTeamArea->touchable());
    EXPECT_TRUE(ui->_changeTeamHeadArea->touchable());
    ui->destroy();
    ui.reset();
  }
}
