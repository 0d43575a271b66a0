// The stage adventure's opening against the stand-in: the tables, the progress and the group
// arrive in any order and the screen shows once, after the last; later entries ask for nothing
// already in; another role's entry asks again; a refused or malformed progress reply still
// shows the (empty) screen.
#include <gtest/gtest.h>

#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "data/GatewayDB.h"
#include "data/MapDB.h"
#include "data/StoryDB.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "platform/value/Json.h"
#include "support/chuangdang/StageFixture.h"
#include "support/data/ScenarioStore.h"

namespace {

using platform::Value;
namespace cd = modules::chuangdang;

// Splits the opening into three arrivals that a test can release by hand: T for the three tables,
// P for the progress and G for the held file of the asset group.
class StageOpeningTest : public testsupport::StageTest {
 protected:
  // The lookup with false can give null, which counts as no bar shown.
  bool barShown() {
    auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false);
    return bar && bar->isShow();
  }
  void deliver(char what) {
    if (what == 'T')
      for (const char* id : {"07002", "07003", "07004"}) push(id, testsupport::scenarioReply("stage", id));
    if (what == 'P') push("04011", testsupport::scenarioReply("stage", "04011"));
    if (what == 'G') releaseFiles();
  }
  // The table replies and the progress wait for the test; so does one file of the group.
  void holdEverything() {
    // A silenced request gets no answer, so the reply comes when deliver() pushes it.
    for (const char* id : {"07002", "07003", "07004", "04011"}) (*server)->queueSilence(id);
    holdFile("Resource/chuangdang/group/topBtn2.png");
  }
  // A shown screen, then the module destroyed as a switch away would.
  void firstVisit() {
    // Destroying the module leaves the model and the tables filled, which is the state the
    // second-entry tests need.
    enter();
    ASSERT_TRUE(waitShown(1));
    module()->destroy();
    frames(2);
  }
};

TEST_F(StageOpeningTest, ShowsOnceAfterTheLastArrivalWhateverTheOrder) {
  // These are the 3 x 2 x 1 = 6 possible orders of three arrivals.
  for (const std::string order : {"TPG", "PTG", "GTP", "GPT", "TGP", "PGT"}) {
    SCOPED_TRACE(order);
    // Held again for every order, because the clean-up at the end of the loop makes the next entry
    // ask for everything anew.
    holdEverything();
    // The show counter runs on through all the orders, so each one is measured from its own start.
    const int before = modShows;
    enter();
    settle();
    for (std::size_t i = 0; i < order.size(); ++i) {
      deliver(order[i]);
      settle();
      // For "TPG" the screen must still be away after T and after TP. The last arrival is left out
      // here and checked after the loop.
      if (i + 1 < order.size()) {
        EXPECT_EQ(modShows, before) << "shown before " << order.substr(i + 1);
      }
    }
    EXPECT_EQ(modShows, before + 1);
    EXPECT_TRUE(module()->isShow());
    EXPECT_FALSE(barShown());
    // More frames after the show, to catch a second one set off by a late callback.
    settle();
    EXPECT_EQ(modShows, before + 1) << "one show per opening";
    // Back to a fresh run for the next order.
    module()->destroy();
    frames(2);
    auto& model = cd::ChuangdangModel::getInstance();
    // Without this flag cleared, the next entry would take the progress as already in and not ask
    // for it.
    model.dataInit = false;
    data::MapDB::getInstance().clear();
    data::GatewayDB::getInstance().clear();
    data::StoryDB::getInstance().clear();
    // The story table keeps its parsed flag apart from its rows, so clearing the rows is not
    // enough.
    data::StoryDB::isParse = false;
  }
}

// No frames run between the three deliveries, so they may be handled together, and that must still
// make one show.
TEST_F(StageOpeningTest, EverythingInOneGoShowsOnce) {
  holdEverything();
  enter();
  settle();
  deliver('G');
  deliver('T');
  deliver('P');
  settle();
  EXPECT_EQ(modShows, 1);
}

TEST_F(StageOpeningTest, AsksForTheMissingTablesInOrderThenTheProgress) {
  enter();
  ASSERT_TRUE(waitShown());
  std::vector<std::string> ids;
  // Replies and requests with mod 0 are left out, which leaves the four data requests.
  for (const auto& e : (*server)->log().snapshot())
    if (e.kind == standin::LogEntry::Kind::Request && e.mod != 0) ids.push_back(e.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"07002", "07003", "07004", "04011"}));
}

// The tables and the progress are already in from the first visit, so the asset group is all that
// this opening waits for.
TEST_F(StageOpeningTest, SecondEntryAsksNothingAndShowsWhenTheGroupIsIn) {
  firstVisit();
  const std::size_t logged = (*server)->log().snapshot().size();
  holdFile("Resource/chuangdang/group/topBg.png");
  enter();
  settle();
  EXPECT_EQ(modShows, 1) << "waits for its group";
  releaseFiles();
  ASSERT_TRUE(waitShown(2));
  // One request per id over both visits: the first visit sent it and the second did not.
  for (const char* id : {"07002", "07003", "07004", "04011"}) EXPECT_EQ(sentFor(id).size(), 1u) << id;
  (void)logged;
}

// Progress belongs to a role but the tables do not. A new role id therefore asks for 04011 a
// second time, while 07002 stays at one request.
TEST_F(StageOpeningTest, AnotherRoleAsksForItsOwnProgress) {
  firstVisit();
  Value role = fixtureRole();
  // The reply queued for this role holds map 2 alone, so a map 1 left over from the first role
  // would show.
  role.set("id", "502");
  data::DataManager::setData("role_data", role);
  (*server)->queueReply("04011",
                        R"({"data":{"mapList":[{"map_id":"2","is_perfect":"0","is_receive":"0"}],)"
                        R"("nodeList":[{"map_id":"2","node_id":"201","is_pass":"0","pass_star":"0"}]}})");
  enter();
  ASSERT_TRUE(waitShown(2));
  EXPECT_EQ(sentFor("04011").size(), 2u);
  EXPECT_EQ(sentFor("07002").size(), 1u) << "tables stay for the run";
  ASSERT_EQ(tabs().list->length(), 1);
  EXPECT_EQ(tabs().selectedMapId(), 2);
  EXPECT_FALSE(cd::ChuangdangModel::getInstance().gatewayList.has("1")) << "nothing of the first role";
}

// Bad progress must not keep the player behind the loading bar. The screen opens with no tabs, no
// entries and empty slots, and the progress stays marked as missing.
TEST_F(StageOpeningTest, ProgressOfTheWrongShapeShowsTheEmptyScreen) {
  struct Case {
    const char* name;
    std::function<void(standin::StandinServer&)> queue;
  };
  const Case cases[] = {
      {"refused", [](standin::StandinServer& s) { s.queueRefusal("04011", "system_error"); }},
      {"text mapList",
       [](standin::StandinServer& s) { s.queueReply("04011", R"({"data":{"mapList":"none","nodeList":[]}})"); }},
      {"no nodeList", [](standin::StandinServer& s) { s.queueReply("04011", R"({"data":{"mapList":[]}})"); }},
  };
  // Shows add up over the whole test, so each opening waits for the next number.
  int shows = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One bad reply is queued per entry, so none is left for the good opening at the end.
    c.queue(server->server());
    enter();
    ASSERT_TRUE(waitShown(++shows));
    EXPECT_FALSE(barShown());
    // This flag staying false is what makes the following entry ask again.
    EXPECT_FALSE(cd::ChuangdangModel::getInstance().dataInit);
    EXPECT_EQ(tabs().list->length(), 0);
    EXPECT_EQ(tabs().list->selectedIndex(), -1);
    EXPECT_TRUE(list().entries.empty());
    for (const auto& s : list().slots) EXPECT_FALSE(s);
    module()->destroy();
    frames(2);
  }
  // Nothing is queued now, so the scenario's own reply comes. With the three bad ones that makes
  // four requests.
  enter();
  ASSERT_TRUE(waitShown(++shows));
  EXPECT_EQ(sentFor("04011").size(), 4u) << "each entry asks again";
  EXPECT_TRUE(cd::ChuangdangModel::getInstance().dataInit);
  EXPECT_EQ(tabs().list->length(), 2);
}

// A progress reply can also come in unasked while the screen is up, and it has to take the place
// of the old stage lists.
TEST_F(StageOpeningTest, ASecondGoodProgressReplyReplacesTheStagesItDoesNotAddThem) {
  enter();
  ASSERT_TRUE(waitShown());
  auto& model = cd::ChuangdangModel::getInstance();
  // The stage ids of each map, in order.
  const auto stages = [&] {
    // Builds text such as "1:101,102,;", so a doubled or reordered stage changes the string.
    std::string out;
    for (const std::string& map : model.gatewayList.keys()) {
      out += map + ":";
      for (const Value& r : model.gatewayList[map].items()) out += r["node_id"].toText() + ",";
      out += ";";
    }
    return out;
  };
  const std::string first = stages();
  // Two empty strings would also be equal, so the comparison below needs a list that is not empty.
  ASSERT_NE(first, "");
  // The same reply once more: appending it would list every stage twice.
  push("04011", testsupport::scenarioReply("stage", "04011"));
  settle();
  EXPECT_EQ(stages(), first);
  // A reply with fewer stages leaves just those.
  push("04011", Value::object({{"data", Value::object({{"mapList", Value::array({Value::object({{"map_id", "1"}})})},
                                                       {"nodeList", Value::array({Value::object({{"map_id", "1"},
                                                                                                 {"node_id", "101"}})})}})}}));
  settle();
  // The whole JSON is compared, which also shows that map 2 has gone and not just the extra stages
  // of map 1.
  EXPECT_EQ(platform::json::stringify(model.gatewayList), R"({"1":[{"map_id":"1","node_id":"101"}]})");
}

// The pushed message names the module in its url, and accepting the prompt has to open that
// module.
TEST_F(StageOpeningTest, TheHudPromptIsTheWayIn) {
  showHud();
  push("08080", Value::object({{"ts", "前往闯荡？"}, {"url", "chuangdang.Chuangdang"}}));
  frames(3);
  // The prompt's "是" button.
  platform::DisplayObjectPtr yes;
  // A std::function, because the search calls itself for each child of a container.
  std::function<void(const platform::DisplayObjectPtr&)> find = [&](const platform::DisplayObjectPtr& o) {
    // Looks for the button's character in text fields and passes over any text that has the
    // prompt's opening words. If several match, the last one found is used.
    if (auto t = std::dynamic_pointer_cast<platform::TextField>(o); t && t->text().find("是") != std::string::npos &&
                                                                      t->text().find("前往") == std::string::npos)
      yes = o;
    if (auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(o))
      for (int i = 0; i < c->numChildren(); ++i) find(c->getChildAt(i));
  };
  find(stage);
  ASSERT_TRUE(yes);
  tapOn(yes);
  ASSERT_TRUE(waitShown());
  // The current module may be null, which then compares as an empty name and fails the check
  // instead of crashing.
  EXPECT_EQ(core::ModuleManager::_currentModule ? core::ModuleManager::_currentModule->Name() : "",
            core::ModuleName::CHUANGDANG);
}

}  // namespace
