// The HUD's data-sync pushes and notices, pushed by the stand-in over loopback.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/Module.h"
#include "core/net/GameNet.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/PublicMsgBox.h"
#include "platform/device/Opener.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"
#include "support/hud/HudFixture.h"
#include "support/net/Loopback.h"
#include "platform/util/Trace.h"

using platform::Value;
using testsupport::BusRecorder;

namespace {
// Feeds JSON bodies to the HUD under their message ids and checks what follows in three places:
// the records in DataManager, the events on the message bus, and the view's badge, toasts, prompts
// and showcase. The fixture stores two bag rows before showing the HUD, so deltas have old amounts
// to be measured against. A recorder hears only what is dispatched during its life, so a test
// creates it before the push it judges. In a bag delta, a row of type 1 updates, type 2 adds and
// type 3 removes by a bare id.
Value J(const char* text) { return platform::json::parse(text).value; }

// A module that only records being opened.
class Probe : public core::Module {
 public:
  explicit Probe(const std::string& name) : core::Module(name) {}
  void preResLoad(const Value&) override { ++opened; }
  int opened = 0;
};
}  // namespace

class Pushes : public testsupport::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    data::DataManager::setData("bag_data", J(R"([{"id":"7","item_id":"300","type":"3","num":"5","hero_id":"0"},
                                                 {"id":"8","item_id":"400","type":"2","num":"1","hero_id":"0"}])"));
    showHud();
  }
};

TEST_F(Pushes, BagDeltaCountsNewItemsBeforeTheChangeAndTheBadgeAddsUp) {
  BusRecorder rec({"bag_new_item", "bag_data_change"});
  push("08004", J(R"([{"type":2,"val":{"id":"9","item_id":"301","type":"1","num":3}},
                      {"type":1,"val":{"id":"7","item_id":"300","type":"3","num":"8"}}])"));
  ASSERT_EQ(rec.names(), (std::vector<std::string>{"bag_new_item", "bag_data_change"}));
  // The new row brings 3 and row 7 grows from 5 to 8, so 3 + 3 = 6. The growth can only be seen
  // against the old amount, which is why the count comes before the change.
  EXPECT_EQ(rec.events[0].second.toInt(), 6);
  EXPECT_TRUE(ui().badge->parent());
  EXPECT_EQ(ui().badgeText->text(), "6");
  push("08004", J(R"([{"type":2,"val":{"id":"10","item_id":"302","type":"1","num":2}}])"));
  EXPECT_EQ(ui().badgeText->text(), "8");
  // The bag screen opening resets it.
  core::MessageManager::dispatch("bag_new_item", 0);
  EXPECT_FALSE(ui().badge->parent());
  EXPECT_EQ(ui().newItemCount(), 0);
}

TEST_F(Pushes, EquipmentUpdatesAndDecreasesCountNothing) {
  BusRecorder rec({"bag_new_item", "bag_data_change"});
  // Row 8 rises from 1 to 4 but is equipment, row 7 falls from 5 to 2, and id 9 is not in the bag;
  // the batch still raises one change.
  push("08004", J(R"([{"type":1,"val":{"id":"8","item_id":"400","type":"2","num":"4"}},
                      {"type":1,"val":{"id":"7","item_id":"300","type":"3","num":"2"}},
                      {"type":3,"val":"9"}])"));
  EXPECT_EQ(rec.names(), (std::vector<std::string>{"bag_data_change"}));
  EXPECT_FALSE(ui().badge->parent());
}

TEST_F(Pushes, HeroAndBookDeltasFireOneChangeEach) {
  data::DataManager::setData("hero_data", J(R"({"data":{"hero":[{"id":"1","hero_id":"101"},{"id":"2","hero_id":"102"}]}})"));
  data::DataManager::setData("book_data", J(R"([{"roll_id":"5","lv":"1"}])"));
  BusRecorder rec({"hero_data_change", "book_data_change"});
  push("08003", J(R"([{"type":3,"val":"1"},{"type":1,"val":{"id":"2","hero_id":"102","hero_lv":"9"}}])"));
  push("08006", J(R"([{"type":3,"val":"5"}])"));
  // Two hero rows in one push give a single event: the change is announced per batch, not per row.
  EXPECT_EQ(rec.names(), (std::vector<std::string>{"hero_data_change", "book_data_change"}));
  ASSERT_EQ(data::DataManager::heroList().size(), 1u);
  EXPECT_EQ(data::DataManager::heroList().at(0).get("hero_lv").toText(), "9");
  EXPECT_EQ(data::DataManager::getData("book_data").size(), 1u);
}

// The socket dispatches a reply before the pushes of its synData.
TEST_F(Pushes, ReplyHandlerRunsBeforeItsSynDataPushes) {
  (*server)->queueReply("06006", R"({"data":{"ok":1},"synData":{"08004":[{"type":2,"val":{"id":"11","item_id":"303","type":"1","num":1}}]}})");
  // Starts as true so that the check below fails if the handler does not run.
  bool rowAtReply = true;
  BusRecorder rec({"06006", "bag_data_change"});
  auto fn = core::MsgFunc::anonymous([&](const platform::Args&) {
    rowAtReply = data::DataManager::getBagDataById(Value("11")).isObject();
  });
  core::MessageManager::addListener("06006", fn);
  core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 6}, {"act", 6}, {"bag_id", "8"}}));
  ASSERT_TRUE(pumpUntil([&] { return rec.count("bag_data_change") == 1; }));
  // The listener holds references to this test's locals and must be gone before they are.
  core::MessageManager::removeListener("06006", fn);
  EXPECT_EQ(rec.names(), (std::vector<std::string>{"06006", "bag_data_change"}));
  EXPECT_FALSE(rowAtReply);
  EXPECT_TRUE(data::DataManager::getBagDataById(Value("11")).isObject());
}

TEST_F(Pushes, NoticesShowToastAndBurstAndNothingWhilePaying) {
  auto box = modules::common::PublicMsgBox::mySp.lock();
  ASSERT_TRUE(box);
  EXPECT_EQ(box, ui().toastBox());
  EXPECT_EQ(box->y(), 300);
  const int alertBefore = layers.getAlertLayerChildNums();
  push("08005", J(R"([{"type":1,"words":"A"},{"type":1,"words":"A"},{"type":3}])"));
  ASSERT_EQ(box->boxes().size(), 1u) << "two equal toasts in a row show once";
  EXPECT_EQ(box->boxes()[0]->msg, "A");
  EXPECT_GT(layers.getAlertLayerChildNums(), alertBefore) << "the level-up burst is on the alert layer";
  frames(300);
  ui().inPay();
  push("08005", J(R"([{"type":1,"words":"B"}])"));
  frame();
  for (const auto& b : box->boxes()) EXPECT_NE(b->msg, "B");
  ui().outPay();
  // The body is an object with no list of notices; nothing is expected after it except that
  // handling it returns.
  push("08005", J(R"({"no":"list"})"));
}

TEST_F(Pushes, PromptsShowOneAtATimeAndOpenOnlyWebAddressesOrKnownModules) {
  auto opener = std::make_shared<platform::device::RecordingOpener>();
  platform::device::setOpener(opener);
  auto recharge = core::Module::create<Probe>("recharge.Recharge");
  push("08080", J(R"({"ts":"one","url":"https://pay.example/vip"})"));
  push("08080", J(R"({"ts":"two","url":"recharge.Recharge"})"));
  // The body contains a parenthesis followed by a quote, which would end a plain raw string, hence
  // the J delimiter. Its address holds http but does not begin with it, so a mere search for the
  // substring would accept it.
  push("08080", J(R"J({"ts":"three","url":"javascript:alert('http')"})J"));
  push("08080", J(R"({"ts":"four","url":"nosuch.Module"})"));
  auto& p = ui().pushes();
  ASSERT_TRUE(p.prompt());
  EXPECT_EQ(p.waitingPrompts(), 3u);
  EXPECT_EQ(p.prompt()->message->text(), "one");
  // Reads prompt() afresh on each call, because answering one prompt puts the next in its place.
  auto yes = [&] { p.prompt()->dispatchEventWith(modules::common::PublicAlert::OK); };
  yes();
  ASSERT_EQ(opener->calls.size(), 1u);
  EXPECT_EQ(opener->calls[0].url, "https://pay.example/vip");
  ASSERT_TRUE(p.prompt());
  EXPECT_EQ(layers.navVeil()->parent(), layers.NavLayer.get()) << "the next prompt keeps the veil";
  yes();
  EXPECT_EQ(recharge->opened, 1);
  yes();  // not a web address, not a module
  EXPECT_EQ(opener->calls.size(), 1u);
  // The fourth prompt is dismissed instead of confirmed; with no prompt left, the veil leaves the
  // layer.
  p.prompt()->dispatchEventWith(modules::common::PublicAlert::CLOSE);
  EXPECT_FALSE(p.prompt());
  EXPECT_NE(layers.navVeil()->parent(), layers.NavLayer.get());
  // The opener is set through a global function, so the recording one would otherwise stay in
  // place for the tests after this one.
  platform::device::setOpener(nullptr);
}

TEST_F(Pushes, ShowcaseTriggerIsRaisedWithTheSameBody) {
  BusRecorder rec({"scene_fun_open"});
  push("08020", J(R"({"data":{"new_scene":3,"text":"x","type":0}})"));
  ASSERT_EQ(rec.count("scene_fun_open"), 1);
  EXPECT_EQ(rec.events[0].second.get("data").get("new_scene").toInt(), 3);
}

// The view shows one showcase at a time on the alert layer; going away closes it without routing.
TEST_F(Pushes, ShowcaseLivesWithTheViewAndOneAtATime) {
  push("08020", J(R"({"data":{"new_scene":95,"text":"first","type":0}})"));
  auto shown = ui().showcase().current();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->parent(), layers.alertLayer().get());
  push("08020", J(R"({"data":{"new_scene":3,"text":"second","type":0}})"));
  // The second showcase is not shown while the first is up, and scene 95 stays pending rather than
  // being overwritten by 3.
  EXPECT_EQ(ui().showcase().current(), shown);
  EXPECT_EQ(ui().showcase().pendingScene(), 95);
  const std::string before = core::ModuleManager::getCurrentModule() ? core::ModuleManager::getCurrentModule()->Name() : "";
  menu->destroy();
  EXPECT_FALSE(shown->parent());
  const std::string after = core::ModuleManager::getCurrentModule() ? core::ModuleManager::getCurrentModule()->Name() : "";
  EXPECT_EQ(after, before);
  // A push after the view has gone shows nothing.
  push("08020", J(R"({"data":{"new_scene":3,"text":"late","type":0}})"));
  EXPECT_EQ(layers.alertLayer()->getChildByName("GlobalShow"), nullptr);
}

// The handlers live exactly as long as the view.
TEST_F(Pushes, NothingIsAppliedAfterTheHudIsDestroyed) {
  menu->destroy();
  EXPECT_FALSE(menu->_bottomUI);
  // mySp is a weak pointer, so its expiry shows that nothing keeps the toast box alive once the
  // view has gone.
  EXPECT_TRUE(modules::common::PublicMsgBox::mySp.expired());
  BusRecorder rec({"role_data_change", "bag_data_change"});
  push("08002", J(R"({"id":"501","curr_vit":"1"})"));
  push("08004", J(R"([{"type":2,"val":{"id":"12","num":1}}])"));
  EXPECT_EQ(rec.count("role_data_change"), 0);
  EXPECT_EQ(rec.count("bag_data_change"), 0);
  // The fixture's 30 is still there; the pushed 1 was not applied.
  EXPECT_EQ(data::DataManager::getData("role_data").get("curr_vit").toText(), "30");
}

// A push of the wrong shape (inside a reply's synData, where any JSON value can come) changes no
// record and no listener hears a change; the well-formed twin after it still applies.
TEST_F(Pushes, PushesOfTheWrongShapeChangeNothing) {
  data::DataManager::setData("hero_data", J(R"({"data":{"hero":[{"id":"1","hero_id":"101"}]}})"));
  data::DataManager::setData("book_data", J(R"([{"roll_id":"5","lv":"1"}])"));
  const char* keys[] = {"role_data", "bag_data", "hero_data", "book_data"};
  // Turns the four records into one text, so a change in any field shows up as unequal strings.
  auto snapshot = [&] {
    std::string all;
    for (const char* k : keys) all += platform::json::stringify(data::DataManager::getData(k)) + "\n";
    return all;
  };
  std::vector<std::string> traces;
  platform::Trace::setEnabled(true);
  // The sink writes to the local traces by reference, so an empty one replaces it after the loop,
  // before the vector goes out of scope.
  platform::Trace::setSink([&](std::string_view, std::string_view m) { traces.emplace_back(m); });
  struct Case {
    // The bodies fail at different depths: a whole body of the wrong kind, rows that are no
    // objects, and removals whose val is not a bare id. Those removals name rows that exist, 7 in
    // the bag and 1 among the heroes, so applying them by mistake would alter the snapshot.
    const char* id;
    const char* body;
  } cases[] = {{"08002", R"("a text")"}, {"08002", "12"},       {"08002", "[1,2]"},   {"08002", "null"},
               {"08004", R"({"type":2,"val":{"id":"9","num":3}})"}, {"08004", R"("x")"},
               {"08004", R"([1,"x",null,[2]])"},                    {"08004", R"([{"type":3,"val":{"id":"7"}}])"},
               {"08003", R"({"type":3,"val":"1"})"},                {"08003", R"([{"type":3,"val":["1"]}])"},
               {"08006", "7"},                                      {"08020", R"("scene")"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.body);
    const std::string before = snapshot();
    traces.clear();
    BusRecorder rec({"role_data_change", "bag_data_change", "bag_new_item", "hero_data_change", "scene_fun_open"});
    push("06006", J((std::string(R"({"data":{},"synData":{")") + c.id + "\":" + c.body + "}}").c_str()));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(rec.count("role_data_change") + rec.count("bag_new_item") + rec.count("scene_fun_open"), 0);
    // Each rejected body must leave at least one trace, so that it does not vanish silently.
    EXPECT_FALSE(traces.empty());
  }
  platform::Trace::setSink({});
  // Well-formed pushes pass as before.
  push("06006", J(R"({"data":{},"synData":{"08002":{"id":"501","curr_vit":"7"},"08004":[{"type":3,"val":"7"}]}})"));
  EXPECT_EQ(data::DataManager::getData("role_data").get("curr_vit").toText(), "7");
  // The bag had rows 7 and 8, so removing 7 leaves one.
  EXPECT_EQ(data::DataManager::getData("bag_data").size(), 1u);
}
