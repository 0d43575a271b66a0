// The practice page on the HUD fixture, a role of camp 1, entered as the host enters it: the
// grandmasters' pictures before the first state request, the four drawings, the actions and
// their replies, the countdown on the virtual clock, awards and their information window, and
// what closing the page leaves behind.
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/FristPayAlert.h"
#include "modules/common/GotoRechargeAlert.h"
#include "modules/sideLearn/SideLearn.h"
#include "platform/assets/Fetcher.h"
#include "platform/value/Json.h"
#include "support/assets/RecordingFetcher.h"
#include "support/assets/TempAppDir.h"
#include "support/data/BusRecorder.h"
#include "support/display/RenderFixture.h"
#include "support/net/Loopback.h"
#include "support/screen/ScreenCheck.h"
#include "support/sect/SectFixture.h"

using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using modules::bottommenu::BottomMenu;
using modules::sideLearn::SideLearn;
using modules::sideLearn::SideLearnUI;
using platform::Value;
using testsupport::BusRecorder;

namespace {

// The picture ids of the three grandmasters; each becomes a file address in path() and, with
// "hero" in front, a name in the store.
const char* kIcos[] = {"101", "102", "103"};

// Enters the practice page and then feeds it states and replies by hand. state() and reply() push
// straight to the client, so a count of 06068 requests covers only what the page asked for itself.
class Practice : public testsupport::SectTest {
 protected:
  void SetUp() override {
    SectTest::SetUp();
    if (HasFatalFailure()) return;
    fetcher = testsupport::RecordingFetcher::install();
    // Served at once by default. A test that needs a picture to be late erases it here before
    // entering the page.
    for (const char* ico : kIcos) fetcher->served[path(ico)] = testsupport::makePng(89, 400, 0x806040FF);
    SideLearn::registerFactory();
    auto& am = SideLearn::assetManager();
    for (int i = 1; i <= 8; ++i) am.addTexture("learn" + std::to_string(i), testsupport::solidTexture(268, 310, 0x303060));
    for (const char* n : {"bg_sideLearn", "learning", "learnEnd"}) am.addTexture(n, testsupport::solidTexture(200, 40, 0x604030));
    // This store is shared with other pages, so only the missing textures are added and those
    // already there keep their content.
    auto& g = core::Global::assetManager();
    for (const char* n : {"mapBorder", "mapTitleBg", "mapChoseBorder", "pro_bg1", "silver", "gold"})
      if (!g.getTexture(n)) g.addTexture(n, testsupport::solidTexture(40, 30, 0x406040));
    setCamp(Value(1));
  }
  void TearDown() override {
    // Closed before the fetcher is taken away, so that the page never outlives what it loads
    // through.
    if (auto m = ModuleManager::getModule(ModuleName::SIDE_LEARN, false)) m->destroy();
    platform::assets::Fetcher::install(nullptr);
    SectTest::TearDown();
  }
  static std::string path(const std::string& ico) { return "./Images/mapImg/" + ico + ".jpg"; }
  // Enters the page and waits for its first drawing.
  void open() {
    // The recorded event means that the state reply is in; the frame after it lets the page draw.
    ASSERT_TRUE(waitReply(ModuleMsgEvent::SIDE_LEARN_STATUS, [] { ModuleManager::enterModule(ModuleName::SIDE_LEARN); }));
    frame();
    ASSERT_TRUE(ui());
  }
  std::shared_ptr<SideLearnUI> ui() {
    auto m = std::dynamic_pointer_cast<SideLearn>(ModuleManager::getModule(ModuleName::SIDE_LEARN, false));
    return m ? m->view() : nullptr;
  }
  // The server's next state, as if asked.
  void state(const std::string& data) {
    // Wraps the given text as the data of a state reply, so {"state":1} is pushed as
    // {"data":{"state":1}}.
    push("06068", platform::json::parse(R"({"data":)" + data + "}").value);
    frame();
  }
  // Takes the whole body, which lets a test send an error or data of the wrong shape that state()
  // could not express.
  void reply(const std::string& id, const std::string& body) {
    push(id, platform::json::parse(body).value);
    frame();
  }
  void tapButton(const std::string& sname) {
    auto b = ui()->button(sname);
    ASSERT_TRUE(b) << sname;
    tapOn(b);
    frame(400);
  }
  // Buttons and boxes are compared by their centres on the stage, so the checks do not depend on
  // how wide the art is.
  double centreX(const platform::DisplayObjectPtr& o) {
    const auto b = testsupport::stageBounds(*o);
    return b.x + b.width / 2;
  }
  // The flash exists all the time and is attached to the card only while it runs.
  bool flashing(const modules::sideLearn::LearnBoxPtr& card) { return card->flash()->parent() != nullptr; }
  std::shared_ptr<testsupport::RecordingFetcher> fetcher;
};

}  // namespace

TEST_F(Practice, TheStateIsAskedOnceEveryPictureIsIn) {
  // One picture is held back, which must hold back the state request too, although the other two
  // are already in the store.
  fetcher->served.erase(path("103"));
  ModuleManager::enterModule(ModuleName::SIDE_LEARN);
  frames(5);
  // Frames and network are both given time, so an early request would be seen and counted.
  testnet::pumpFor(100);
  EXPECT_EQ(requestsOf("06068"), 0) << "one picture is still out";
  EXPECT_TRUE(core::Global::assetManager().getTexture("hero101"));
  // The last picture arrives now, and this alone has to set off the request.
  ASSERT_TRUE(fetcher->succeed(path("103"), testsupport::makePng(89, 400, 0x406080FF)));
  frames(3);
  ASSERT_TRUE(waitRequests("06068", 1));
  EXPECT_EQ(ui()->pictures().size(), 3u);
}

TEST_F(Practice, IdleShowsTheCountAndFollowsTheRoleWithoutAsking) {
  open();
  EXPECT_EQ(ui()->countText()->text(), "修炼次数:2/2");
  EXPECT_EQ(ui()->priceText()->text(), "1000");
  ASSERT_TRUE(ui()->button("beginBtn"));
  EXPECT_NEAR(centreX(ui()->button("beginBtn")), 320, 1);
  ASSERT_TRUE(ui()->clip());
  // The clip rests on its first frame while nobody is practising.
  EXPECT_EQ(ui()->clip()->currentFrame(), 0);
  const int asked = requestsOf("06068");
  // The role push lowers the times left from 2 to 1. The page redraws the text from the role data,
  // so the number of state requests must stay as it was.
  push("08002", platform::json::parse(R"({"id":"501","practice_times":1})").value);
  frame();
  EXPECT_EQ(ui()->countText()->text(), "修炼次数:1/2");
  testnet::pumpFor(100);
  EXPECT_EQ(requestsOf("06068"), asked);
}

TEST_F(Practice, ChoosingPlacesTheButtonsByWhetherAHigherGrandmasterExists) {
  open();
  // State 2 is the choice of a grandmaster and level the one chosen. Level 3 is the highest, so
  // there is nothing to change to and the single button stands in the middle at 320.
  state(R"({"state":2,"level":3})");
  EXPECT_FALSE(ui()->button("changeBtn"));
  EXPECT_FALSE(ui()->priceText()) << "no gold price on the highest";
  EXPECT_NEAR(centreX(ui()->button("okBtn")), 320, 1);
  ASSERT_EQ(ui()->cards().size(), 3u);
  EXPECT_TRUE(ui()->cards()[2]->chosen());
  EXPECT_NEAR(ui()->cards()[1]->x() - ui()->cards()[0]->x(), 150, 0.5);
  state(R"({"state":2,"level":1})");
  // With two buttons the pair is spread evenly, 140 points to each side of the middle: 180 and
  // 460.
  EXPECT_NEAR(centreX(ui()->button("okBtn")), 180, 1);
  EXPECT_NEAR(centreX(ui()->button("changeBtn")), 460, 1);
  EXPECT_EQ(ui()->priceText()->text(), "20") << "the next grandmaster's price";
  EXPECT_EQ(ui()->cards()[0]->getChildByName("heroName") ? 1 : 0, 1);
}

TEST_F(Practice, TheFirstPaidMoveAsksOnceThenGoesStraight) {
  open();
  state(R"({"state":2,"level":1})");
  // All flags at 0 mean that no paid action has been explained yet, so the first one must ask.
  data::DataManager::getData("role_data").set("cost_tips", "0|0|0|0");
  // Makes the page read the role data again, as the flags were set behind its back.
  ui()->readyData();
  tapButton("changeBtn");
  ASSERT_TRUE(layers.hasAlertName(modules::common::FristPayAlert::NAME));
  EXPECT_EQ(modules::common::FristPayAlert::messageFor(20), "该操作需要消耗20元宝，是否继续？（以后将不再提示）");
  std::shared_ptr<modules::common::FristPayAlert> alert;
  // The page gives no access to this alert, so it is looked for among the children of the alert
  // layer.
  for (int i = 0; i < layers.alertLayer()->numChildren(); ++i)
    if (auto a = std::dynamic_pointer_cast<modules::common::FristPayAlert>(layers.alertLayer()->getChildAt(i))) alert = a;
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message->text(), modules::common::FristPayAlert::messageFor(20));
  // Closing sends nothing and leaves the flag at 0, which is why the next press asks again.
  tapOn(alert->closeBtn);
  testnet::pumpFor(100);
  EXPECT_EQ(requestsOf("06064"), 0);
  tapButton("changeBtn");
  // The first alert is closed, so the variable has to be pointed at the new one before its button
  // is tapped.
  for (int i = 0; i < layers.alertLayer()->numChildren(); ++i)
    if (auto a = std::dynamic_pointer_cast<modules::common::FristPayAlert>(layers.alertLayer()->getChildAt(i))) alert = a;
  tapOn(alert->okBtn);
  ASSERT_TRUE(waitRequests("06064", 1));
  // The first flag set to 1 records that the warning was given. From then on the same button sends
  // its request without an alert, which brings the total to 2.
  data::DataManager::getData("role_data").set("cost_tips", "1|0|0|0");
  ui()->readyData();
  frame(400);
  tapButton("changeBtn");
  ASSERT_TRUE(waitRequests("06064", 2)) << "sent at once";
}

TEST_F(Practice, ABeginOrAMoveFlashesTheChosenCardOnce) {
  open();
  // Each reply asks the state again; the stand-in's answer is let in before the next state.
  auto replyAndSettle = [&](const std::string& id, const std::string& body) {
    // Listens before the reply goes in, since the reply itself sets off the state request whose
    // answer is awaited.
    BusRecorder rec({ModuleMsgEvent::SIDE_LEARN_STATUS});
    reply(id, body);
    ASSERT_TRUE(pumpUntil([&] { return rec.count(ModuleMsgEvent::SIDE_LEARN_STATUS) > 0; }));
    frame();
  };
  // A begun practice raises _needLight. The state that comes back first is not the choice, so no
  // card can flash and the flag has to wait for the next drawing that has cards.
  replyAndSettle("06063", R"({"data":{}})");
  EXPECT_TRUE(ui()->_needLight) << "a drawing of another state leaves the flag";
  state(R"({"state":2,"level":1})");
  ASSERT_EQ(ui()->cards().size(), 3u);
  EXPECT_TRUE(flashing(ui()->cards()[0]));
  // Drawing the cards uses the flag up, which is what keeps the flash from being repeated on later
  // drawings.
  EXPECT_FALSE(ui()->_needLight);
  frames(40);
  EXPECT_FALSE(flashing(ui()->cards()[0])) << "the flash fades in half a second";
  // The same state is drawn again to show that new cards alone do not flash.
  state(R"({"state":2,"level":1})");
  ASSERT_EQ(ui()->cards().size(), 3u);
  EXPECT_FALSE(flashing(ui()->cards()[0])) << "once";
  // A move refused for want of gold opens the recharge alert and still raises the flag, so the
  // card that stayed the same is pointed out at the next drawing.
  replyAndSettle("06064", R"({"err":"need_yb"})");
  EXPECT_TRUE(layers.hasAlertName(modules::common::GotoRechargeAlert::NAME));
  state(R"({"state":2,"level":1})");
  ASSERT_EQ(ui()->cards().size(), 3u);
  EXPECT_TRUE(flashing(ui()->cards()[0])) << "the unchanged card flashes";
}

TEST_F(Practice, ABeginRefusedForTheDayFlashesNothing) {
  open();
  const int asked = requestsOf("06068");
  // The daily limit is the refusal that changes nothing: no flag is raised and no state is asked
  // for.
  reply("06063", R"({"err":"practice_times_max"})");
  EXPECT_FALSE(ui()->_needLight);
  testnet::pumpFor(100);
  EXPECT_EQ(requestsOf("06068"), asked);
}

TEST_F(Practice, AnEmptyCountdownAsksAtTheFirstTick) {
  open();
  const int asked = requestsOf("06068");
  // State 3 is practising. With 0 seconds left the text is empty, but the request waits for the
  // first tick and is not sent from the drawing itself.
  state(R"({"state":3,"level":1,"need_time":0})");
  ASSERT_TRUE(ui()->timeBox());
  EXPECT_EQ(ui()->timeBox()->label()->text(), "");
  seconds(1);
  ASSERT_TRUE(waitRequests("06068", asked + 1));
  // More ticks pass to show that the finished countdown does not ask again on each of them.
  seconds(2);
  testnet::pumpFor(100);
  EXPECT_EQ(requestsOf("06068"), asked + 1) << "one request per countdown";
}

// A count that is no integer of 64 bits reads as a missing one: empty text and one state request
// at the first tick, as a count of 0 does.
TEST_F(Practice, ACountOutOfRangeReadsAsAnEmptyCountdown) {
  open();
  // A text, a negative number, a number far too large, and 9223372036854775808, which is 2 to the
  // 63rd and so just one above the largest signed 64-bit integer.
  for (const char* count : {R"("x")", "-1", "1e30", "9223372036854775808"}) {
    SCOPED_TRACE(count);
    // Read anew in each round, because the round before added a request of its own.
    const int asked = requestsOf("06068");
    state(std::string(R"({"state":3,"level":1,"need_time":)") + count + "}");
    ASSERT_TRUE(ui()->timeBox());
    EXPECT_EQ(ui()->timeBox()->label()->text(), "");
    seconds(1);
    EXPECT_TRUE(waitRequests("06068", asked + 1));
  }
}

TEST_F(Practice, ALateTickEndsTheCountdownOnce) {
  open();
  const int asked = requestsOf("06068");
  state(R"({"state":3,"level":1,"need_time":1})");
  EXPECT_EQ(ui()->timeBox()->label()->text(), "00:00:01");
  EXPECT_TRUE(ui()->clip() && ui()->clip()->isPlaying()) << "the clip loops while practising";
  int over = 0;
  ui()->timeBox()->addEventListener(modules::sideLearn::TimeBox::TIME_OVER,
                                    platform::EventListener::anonymous([&](platform::Event&) { ++over; }));
  // A single frame of two seconds jumps over the end of a one-second countdown. It must stop at
  // the end and report it once, not once for each second missed.
  frame(2000);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(ui()->timeBox()->label()->text(), "");
  ASSERT_TRUE(waitRequests("06068", asked + 1));
}

TEST_F(Practice, FastEndAsksThePriceThenSendsOnConfirm) {
  open();
  state(R"({"state":3,"level":1,"need_time":100})");
  // A price reply without costYb opens no dialog and takes no lock, since there is no amount to
  // put into the question.
  reply("06069", R"({"data":{}})");
  EXPECT_FALSE(ui()->fastEndAlert());
  EXPECT_FALSE(BottomMenu::current()->locked());
  reply("06069", R"({"data":{"costYb":50}})");
  ASSERT_TRUE(ui()->fastEndAlert());
  EXPECT_EQ(ui()->fastEndAlert()->message->text(), "快速结束需要花费50元宝");
  EXPECT_TRUE(BottomMenu::current()->locked());
  // Only this confirmation sends 06067. It also closes the dialog and gives the menu back.
  tapOn(ui()->fastEndAlert()->okBtn);
  ASSERT_TRUE(waitRequests("06067", 1));
  EXPECT_FALSE(ui()->fastEndAlert());
  EXPECT_FALSE(BottomMenu::current()->locked());
}

TEST_F(Practice, ARefusedStateLeavesTheNoticeForGood) {
  open();
  reply("06068", R"({"err":"closed"})");
  ASSERT_TRUE(ui()->closedText());
  EXPECT_EQ(ui()->closedText()->text(), "功能尚未开启");
  EXPECT_TRUE(ui()->button("beginBtn")) << "the drawing stays";
  // A later state that is valid does not take the notice away; it stays until the page is closed.
  state(R"({"state":1})");
  EXPECT_TRUE(ui()->closedText()->parent());
}

// The boxes follow the awards of the level: one for level 1, two for level 2 and none for level 3.
// A single box is centred at 320, and a pair stands 95 points apart.
TEST_F(Practice, AwardsShowOneOrTwoBoxesAndNoneOtherwise) {
  open();
  struct Case {
    int level;
    std::size_t boxes;
  } cases[] = {{1, 1}, {2, 2}, {3, 0}};
  for (const auto& c : cases) {
    state(R"({"state":4,"level":)" + std::to_string(c.level) + "}");
    ASSERT_EQ(ui()->prizes().size(), c.boxes) << c.level;
    if (c.boxes == 1) {
      EXPECT_NEAR(centreX(ui()->prizes()[0]), 320, 1);
    }
    if (c.boxes == 2) {
      EXPECT_NEAR(ui()->prizes()[1]->x() - ui()->prizes()[0]->x(), 95, 0.5);
    }
    if (c.boxes) {
      EXPECT_NEAR(ui()->prizes()[0]->y(), 630, 0.5);
    }
  }
  // Level 9 has no grandmaster, which must give no boxes instead of a failed lookup.
  state(R"({"state":4,"level":9})");
  EXPECT_TRUE(ui()->prizes().empty());
}

TEST_F(Practice, TheAwardsInformationWindowNamesTheCountOnACopy) {
  open();
  state(R"({"state":3,"level":1,"need_time":100})");
  ASSERT_EQ(ui()->prizes().size(), 1u);
  tapOn(ui()->prizes()[0]);
  ASSERT_TRUE(ui()->infoBox() && ui()->infoBox()->parent());
  // The window shows the name with the count added. The table entry is read next and must still
  // hold the plain name, or every later window would add its count to a longer and longer text.
  EXPECT_EQ(ui()->infoBox()->_nameText->text(), "侠客令5个");
  EXPECT_EQ(data::DataManager::getConfigDataById("base_item", Value("239"))["item_name"].toText(), "侠客令");
  EXPECT_TRUE(BottomMenu::current()->locked());
  tapOn(ui()->infoBox()->_closeBtn);
  EXPECT_FALSE(ui()->infoBox()->parent());
  EXPECT_FALSE(BottomMenu::current()->locked());
}

TEST_F(Practice, ClosingWithADialogOpenUnlocksAndSendsNothing) {
  // The first round closes the page over the fast-end dialog, the second over the award window.
  // Both hold the same lock on the menu.
  for (bool info : {false, true}) {
    open();
    state(R"({"state":3,"level":1,"need_time":100})");
    if (info) tapOn(ui()->prizes()[0]);
    else reply("06069", R"({"data":{"costYb":50}})");
    ASSERT_TRUE(BottomMenu::current()->locked());
    const int before = static_cast<int>((*server)->log().snapshot().size());
    // Closing is not a confirmation: it has to unlock the menu without sending the fast end.
    ModuleManager::getModule(ModuleName::SIDE_LEARN, false)->destroy();
    frame();
    EXPECT_FALSE(BottomMenu::current()->locked()) << info;
    testnet::pumpFor(100);
    EXPECT_EQ(requestsOf("06067"), 0);
    (void)before;
    for (const char* ico : kIcos)
      EXPECT_FALSE(core::Global::assetManager().getTexture(std::string("hero") + ico)) << "pictures leave the store";
  }
  // The states above were pushed by the test, so the two requests are those of the two visits.
  EXPECT_EQ(requestsOf("06068"), 2) << "each visit asks again";
}

// The picture is still on its way when the page closes. Its late arrival must neither put it into
// the store, where no page would remove it, nor start the state request.
TEST_F(Practice, APictureArrivingAfterThePageClosedEntersNothing) {
  fetcher->served.erase(path("102"));
  ModuleManager::enterModule(ModuleName::SIDE_LEARN);
  frames(3);
  ModuleManager::getModule(ModuleName::SIDE_LEARN, false)->destroy();
  frame();
  ASSERT_TRUE(fetcher->succeed(path("102"), testsupport::makePng(89, 400, 0x406080FF)));
  frames(3);
  testnet::pumpFor(100);
  EXPECT_FALSE(core::Global::assetManager().getTexture("hero102"));
  EXPECT_EQ(requestsOf("06068"), 0);
}

// Camp 0 has no grandmasters, so there are no pictures to wait for. An empty list must not count
// as complete and send the request.
TEST_F(Practice, ACampWithoutGrandmastersAsksNothing) {
  setCamp(Value(0));
  ModuleManager::enterModule(ModuleName::SIDE_LEARN);
  frames(3);
  testnet::pumpFor(100);
  EXPECT_EQ(requestsOf("06068"), 0);
  EXPECT_TRUE(fetcher->addresses().empty());
}

TEST_F(Practice, StatesOfTheWrongShapeDrawNothing) {
  open();
  // Data that is a text or a list is ignored as a whole and the idle drawing stays. The unknown
  // state 7 further down is an object, so it is taken and clears the display.
  for (const char* body : {R"({"data":"x"})", R"({"data":[1]})"}) {
    reply("06068", body);
    EXPECT_TRUE(ui()->button("beginBtn")) << body;
  }
  state(R"({"state":7})");
  EXPECT_EQ(ui()->display()->numChildren(), 0);
}

TEST_F(Practice, AnUnsafePictureIdLoadsNothingAndAsksNothing) {
  // Replaces the table with one row whose picture id contains path characters. The id is refused,
  // so no address reaches the fetcher, and without its picture the page never asks for the state.
  data::DataManager::setConfigData(
      "faction_practice",
      platform::json::parse(R"([{"faction_id":"1","level":"1","hero_ico":"../x","award":"0"}])").value);
  // Entered directly, because open() would wait for a state reply that is not coming.
  ModuleManager::enterModule(ModuleName::SIDE_LEARN);
  frames(3);
  testnet::pumpFor(100);
  EXPECT_TRUE(fetcher->addresses().empty());
  EXPECT_EQ(requestsOf("06068"), 0);
}

TEST_F(Practice, AFastEndRefusedForWantOfGoldAsksNothing) {
  open();
  const int asked = requestsOf("06068");
  // A refusal leaves the practice running, so there is no new state to fetch. The accepted reply
  // below ends it early, and the page asks once to draw what comes next.
  reply("06067", R"({"err":"need_yb"})");
  testnet::pumpFor(100);
  EXPECT_EQ(requestsOf("06068"), asked);
  reply("06067", R"({"data":{}})");
  ASSERT_TRUE(waitRequests("06068", asked + 1));
}
