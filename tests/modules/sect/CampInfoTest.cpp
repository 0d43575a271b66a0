// The camp information page: the portraits before the first drawing, the chief's notice button
// and the notice rewrite, the toggle to the rival camp, and what the page leaves in the store.
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/sideInfo/SideInfo.h"
#include "platform/assets/Fetcher.h"
#include "platform/value/Json.h"
#include "support/assets/RecordingFetcher.h"
#include "support/assets/TempAppDir.h"
#include "support/data/BusRecorder.h"
#include "support/net/Loopback.h"
#include "support/screen/ScreenCheck.h"
#include "support/sect/SectFixture.h"
#include "support/text/InkPlace.h"
#include "modules/common/ExpBox.h"

using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using modules::sideInfo::SideInfo;
using modules::sideInfo::SideInfoUI;
using platform::Value;

namespace {

// Opens the information page over portraits served from memory. A role's own camp and its id
// decide what is drawn, so open() sets both before the page is entered.
class CampInfo : public testsupport::SectTest {
 protected:
  void SetUp() override {
    SectTest::SetUp();
    // A failed ASSERT in the base only returns from the base's own SetUp, so it has to be checked
    // here before the rest relies on the fixture.
    if (HasFatalFailure()) return;
    // The fetcher must be in place before a page is entered, as the page asks for its portraits on
    // the way to its first drawing.
    fetcher = testsupport::RecordingFetcher::install();
    for (const char* ico : {"1", "2", "3"}) fetcher->served[path(ico)] = testsupport::makePng(60, 40, 0x604080FF);
    SideInfo::registerFactory();
  }
  void TearDown() override {
    // The page goes first, while the fetcher and the base fixture it works with are still there.
    if (auto m = ModuleManager::getModule(ModuleName::SIDE_INFO, false)) m->destroy();
    platform::assets::Fetcher::install(nullptr);
    SectTest::TearDown();
  }
  static std::string path(const std::string& ico) { return "./Images/avatar/" + ico + ".png"; }
  // Player 501 is the chief of camp 2 in the lists used here, so the default id sees the notice
  // button when the camp is 2.
  void open(const Value& camp, const Value& id = Value("501")) {
    setCamp(camp);
    testsupport::SectTest::fillArt();
    data::DataManager::getData("role_data").set("id", id);
    ASSERT_TRUE(waitReply(ModuleMsgEvent::SIDE_DATA, [] { ModuleManager::enterModule(ModuleName::SIDE_INFO); }));
    // The list alone is not enough: the page draws only when the portraits are in too, and shown()
    // becomes an object at that point.
    ASSERT_TRUE(pumpUntil([&] { return ui() && ui()->shown().isObject(); }));
    frame();
  }
  // Gives null while the module does not exist, which lets the waiting loops call it at any time.
  std::shared_ptr<SideInfoUI> ui() {
    auto m = std::dynamic_pointer_cast<SideInfo>(ModuleManager::getModule(ModuleName::SIDE_INFO, false));
    return m ? m->view() : nullptr;
  }
  void toggle() {
    tapOn(ui()->toggle());
    frame(400);
  }
  std::shared_ptr<testsupport::RecordingFetcher> fetcher;
};

}  // namespace

TEST_F(CampInfo, TheOwnCampIsDrawnOnceBothPortraitsAreIn) {
  open(Value(2));
  auto v = ui();
  EXPECT_EQ(v->shown()["faction_id"].toInt(), 2);
  EXPECT_EQ(v->value("chiefName")->text(), "甲");
  EXPECT_EQ(v->value("power")->text(), "58%");
  EXPECT_EQ(v->value("exp")->text(), "120/500");
  // A portrait is stored as "body" followed by its picture id, here 1 and 2.
  EXPECT_TRUE(core::Global::assetManager().getTexture("body1"));
  EXPECT_TRUE(core::Global::assetManager().getTexture("body2"));
  EXPECT_EQ(v->toggle()->sname, "otherSideBtn");
}

// Two conditions have to hold together: the camp on show is the role's own, and the role's id is
// that camp's chief. The toggle breaks the first, player 502 the second.
TEST_F(CampInfo, OnlyTheChiefOfTheOwnCampSeesTheNoticeButton) {
  open(Value(2));
  ASSERT_TRUE(ui()->noticeBtn());
  EXPECT_EQ(ui()->noticeBtn()->sname, "changeGGBtn");
  toggle();
  EXPECT_EQ(ui()->shown()["faction_id"].toInt(), 1);
  EXPECT_EQ(ui()->toggle()->sname, "mySideBtn");
  EXPECT_FALSE(ui()->noticeBtn()) << "not on the rival camp";
  toggle();
  EXPECT_TRUE(ui()->noticeBtn());
  // The page is destroyed so that the next open() builds it anew for the other player.
  ModuleManager::getModule(ModuleName::SIDE_INFO, false)->destroy();
  open(Value(2), Value("502"));
  EXPECT_FALSE(ui()->noticeBtn()) << "another player never";
}

TEST_F(CampInfo, TheNoticeInputTakesFiftyCharactersAndTheRewriteAsksAgain) {
  open(Value(2));
  tapOn(ui()->noticeBtn());
  frame(400);
  ASSERT_TRUE(ui()->noticeInput());
  // One button serves both steps. It opens the input as changeGGBtn and sends the text as okBtn.
  EXPECT_EQ(ui()->noticeBtn()->sname, "okBtn");
  // Emptied first, so the limit is counted from zero and not from a notice already in the field.
  ui()->noticeInput()->setText("");
  std::string fifty;
  // Each of these characters takes three bytes in UTF-8, so the text is 150 bytes long. The limit
  // of 50 must count characters, or the input would stop far earlier.
  for (int i = 0; i < 50; ++i) fifty += "武";
  ui()->noticeInput()->typeText(fifty + "林");
  EXPECT_EQ(ui()->noticeInput()->text(), fifty) << "the 51st is refused";
  (*server)->queueReply("06060", R"({"data":{"list":[{"faction_id":2,"faction_ico":"2","chief_id":"501","gonggao":"新公告"},)"
                                 R"({"faction_id":1,"faction_ico":"1","chief_id":"777","gonggao":"x"}]}})");
  // The list has been asked for before, so the check below counts from here.
  const int asked = requestsOf("06060");
  // Set up before the tap, so that a quick reply cannot slip past it.
  testsupport::BusRecorder rec({ModuleMsgEvent::SIDE_DATA});
  tapOn(ui()->noticeBtn());
  ASSERT_TRUE(waitRequests("06062", 1));
  EXPECT_EQ((*server)->log().requests("06062").front().request["gonggao"].toText(), fifty);
  ASSERT_TRUE(pumpUntil([&] { return rec.count(ModuleMsgEvent::SIDE_DATA) > 0; }));
  frame();
  EXPECT_EQ(requestsOf("06060"), asked + 1);
  // The server's list holds a different notice from the one typed. Seeing that text proves the
  // page redraws from the new list and does not simply keep its own input.
  EXPECT_EQ(ui()->noticeText()->text(), "新公告");
  EXPECT_EQ(ui()->noticeBtn()->sname, "changeGGBtn");
  // Both lists name pictures 1 and 2, which are in the store after the first, so the total stays
  // at two.
  EXPECT_EQ(fetcher->addresses().size(), 2u) << "the second list loads no portrait";
}

TEST_F(CampInfo, TogglingWhileEditingDropsTheInput) {
  open(Value(2));
  tapOn(ui()->noticeBtn());
  frame(400);
  ASSERT_TRUE(ui()->noticeInput());
  toggle();
  EXPECT_FALSE(ui()->noticeInput());
  toggle();
  // Coming back to the own camp must not bring the input back either; the button starts again from
  // its first step.
  EXPECT_FALSE(ui()->noticeInput());
  EXPECT_EQ(ui()->noticeBtn()->sname, "changeGGBtn");
  EXPECT_EQ(ui()->noticeText()->text().size(), std::string(ui()->shown()["gonggao"].toText()).size());
}

TEST_F(CampInfo, ANoticeIsPlainTextAndAnEmptyLevelShowsTheBarFull) {
  (*server)->queueReply("06060", R"({"data":{"list":[{"faction_id":1,"faction_ico":"1","chief_id":"9",)"
                                 R"("gonggao":"<font size='90'>大</font>","curr_exp":"5","next_exp":"0"},)"
                                 R"({"faction_id":2,"faction_ico":"2"}]}})");
  open(Value(1));
  // Markup sent by a player's notice is shown letter by letter and never sets a font size.
  EXPECT_EQ(ui()->noticeText()->text(), "<font size='90'>大</font>");
  // With 5 of 0 points there is no fraction to work out, so the bar is drawn at its full width.
  EXPECT_DOUBLE_EQ(ui()->expBox()->shownWidth(), modules::common::ExpBox::FILL_W);
}

TEST_F(CampInfo, NoPortraitOfThePageStaysInTheStore) {
  open(Value(2));
  (*server)->queueReply("06060", R"({"data":{"list":[{"faction_id":2,"faction_ico":"3"},{"faction_id":1,"faction_ico":"1"}]}})");
  testsupport::BusRecorder rec({ModuleMsgEvent::SIDE_DATA});
  // This message makes the page ask for the list again. The new list swaps picture 2 for picture
  // 3, so body2 is in the store although the current list no longer names it.
  core::MessageManager::dispatch(ModuleMsgEvent::CHANGE_SIDE_GG, Value::object());
  ASSERT_TRUE(pumpUntil([&] { return rec.count(ModuleMsgEvent::SIDE_DATA) > 0; }));
  ASSERT_TRUE(pumpUntil([&] { return core::Global::assetManager().getTexture("body3") != nullptr; }));
  ModuleManager::getModule(ModuleName::SIDE_INFO, false)->destroy();
  // Closing has to remove every portrait loaded during the visit, not only those of the last list.
  for (const char* n : {"body1", "body2", "body3"}) EXPECT_FALSE(core::Global::assetManager().getTexture(n)) << n;
}

TEST_F(CampInfo, AListOfTheWrongShapeHidesTheBarAndDrawsNothing) {
  setCamp(Value(2));
  (*server)->queueReply("06060", R"({"data":{"list":"x"}})");
  // open() cannot be used here, because it waits for a camp to be shown and this reply never gives
  // one.
  ASSERT_TRUE(waitReply(ModuleMsgEvent::SIDE_DATA, [] { ModuleManager::enterModule(ModuleName::SIDE_INFO); }));
  frame();
  EXPECT_FALSE(ui()->shown().isObject());
  EXPECT_FALSE(ui()->toggle());
  // The loading bar must go away even when nothing can be drawn, or it would stay over the page.
  EXPECT_EQ(log.back(), "bar.hide");
}

// "120/500" stands centred on its bar, and the morale caption ends where its level begins.
TEST_F(CampInfo, TheExperienceTextIsCentredOnItsBarAndTheMoraleCaptionRightAligned) {
  open(Value(2));
  auto v = ui();
  auto exp = v->value("exp");
  ASSERT_TRUE(exp);
  ASSERT_EQ(exp->text(), "120/500");
  auto* bar = testsupport::findNamed(*v, "sideExpBar");
  ASSERT_TRUE(bar);
  // The bar's origin is turned into stage coordinates, the space in which the ink of the text is
  // compared.
  const auto at = bar->localToGlobal({0, 0});
  testsupport::expectInkOn(*exp, {at.x, at.y, modules::common::ExpBox::FILL_W, 20}, testsupport::InkAlign::Centre,
                           "exp");
  auto* label = testsupport::findNamedAs<platform::TextField>(*v, "moraleLabel");
  ASSERT_TRUE(label);
  // The caption is measured against the left edge of the level, so the 7 in the last argument is
  // the gap of 5 plus the gutter of 2.
  const auto level = v->value("level")->getBounds(nullptr);
  // Its box ends 5 points before the level, its ink a gutter of 2 inside the box.
  testsupport::expectInkOn(*label, {0, level.y, level.x, 30}, testsupport::InkAlign::Right, "morale caption", 7);
}
