// The power transfer through its real host and the real picker: the exclusions, the preview, the
// confirm on the locked HUD, the transfer's reply and the ends of the screen.
#include <gtest/gtest.h>

#include "PowerFixture.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/heroList/HeroList.h"
#include "modules/transPower/TransPower.h"
#include "events/ModuleMsgEvent.h"
#include "platform/input/TouchProcessor.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"
#include "support/net/Loopback.h"

using core::ModuleManager;
using core::ModuleName;
using modules::transPower::TransPowerUI;
using platform::Value;

namespace {

// Drives the power transfer screen through its module host: each test opens it on a target hero,
// presses its widgets and reads back what reached the loopback server. The shared `ui` pointer is
// filled by open(), so open() comes before choose() and confirm(). Because the fixture holds its
// own reference, a test can still look at the view after the module has been destroyed.
class TransPowerTest : public testsupport::power::PowerTest {
 protected:
  // Looks the hero up in the stored data and passes the whole record on, nested as data.heroData,
  // so the id must belong to a stored hero. Each call replaces `ui` with the view of the module
  // just entered.
  void open(const char* targetId) {
    const Value target = data::DataManager::getHeroDataById(Value(targetId));
    ASSERT_TRUE(target.isObject()) << targetId;
    ModuleManager::enterModule(ModuleName::TRANS_POWER,
                               Value::object({{"data", Value::object({{"heroData", target}})}}));
    auto h = host<modules::transPower::TransPower>(ModuleName::TRANS_POWER);
    ASSERT_TRUE(h && h->view());
    ui = h->view();
  }
  void TearDown() override {
    // The fixture lets go of the view first, so its reference does not outlast the module's
    // teardown. The lookup passes false to reach an existing module without creating one, since a
    // test may have destroyed it already.
    ui.reset();
    if (auto m = ModuleManager::getModule(ModuleName::TRANS_POWER, false)) m->destroy();
    PowerTest::TearDown();
  }
  // Gives null when there is no hero list host, which the tests read as "the picker is closed".
  std::shared_ptr<modules::heroList::HeroListUI> picker() {
    auto h = host<modules::heroList::HeroList>(ModuleName::HERO_LIST);
    return h ? h->view() : nullptr;
  }
  // Keeps the order of the rows, so comparing the result checks both who is offered and in which
  // order. The picker has to be open.
  std::vector<std::string> pickerIds() {
    std::vector<std::string> ids;
    for (const auto& r : picker()->_rows) ids.push_back(r->_heroData["id"].toText());
    return ids;
  }
  // Opens the picker from the frame (or the source head) and chooses the hero; the preview
  // answers with the level.
  void choose(const char* heroId, const std::string& preview) {
    (*server)->queueReply("03010", preview);
    // Counted before the press, so that the wait below looks for one request more than before.
    // This lets a test choose several times in a row.
    const std::size_t before = sent("03010").size();
    // Once a source has been chosen its head takes the press in place of the frame.
    if (ui->_sourceHead) press(*ui->_sourceHead);
    else press(*ui->_sourceFrame);
    ASSERT_TRUE(picker());
    bool found = false;
    for (const auto& r : picker()->_rows)
      if (r->_heroData["id"].toText() == heroId) {
        press(*r->_choseBtn);
        found = true;
        // Choosing a hero closes the picker, so the loop stops here instead of going on over its
        // rows.
        break;
      }
    ASSERT_TRUE(found) << heroId << " not offered";
    // The count alone is met as soon as the server has the request, while the answer may still be
    // on its way. The pending flag tells that the view is done with it.
    ASSERT_TRUE(pumpUntil([&] { return sent("03010").size() == before + 1 && !ui->previewPending(); }));
  }
  // Goes from the transfer button through the question to its OK button and returns without
  // waiting for the reply. Callers queue the "03011" answer beforehand and pump until the transfer
  // is no longer pending.
  void confirm() {
    press(*ui->_transBtn);
    ASSERT_TRUE(ui->_alert);
    press(*ui->_alert->okBtn);
  }
  std::shared_ptr<TransPowerUI> ui;
};

}  // namespace

TEST_F(TransPowerTest, TheScreenShowsTheTargetAndAMainHeroTargetNeverOpensThePicker) {
  open("9101");
  EXPECT_EQ(ui->_title->text(), "传功");
  EXPECT_EQ(ui->_sourceLabel->text(), "选择传功侠客");
  EXPECT_EQ(ui->_targetName->text(), "乙") << "the main hero goes by the player's name";
  EXPECT_EQ(ui->_nowLevel->text(), "20级");
  // With no source chosen, the new figure simply repeats the target's present level.
  EXPECT_EQ(ui->_newLevel->text(), "20级");
  EXPECT_FALSE(ui->_targetHead->touchable());
  press(*ui->_sourceFrame);
  EXPECT_EQ(toasts(), (std::vector<std::string>{TransPowerUI::NO_MAIN}));
  EXPECT_FALSE(picker());
  // Opening the picker fills _enterModName and takes touches away from the screen, so these two
  // checks show that the opening was never begun.
  EXPECT_TRUE(ui->_enterModName.empty());
  EXPECT_TRUE(ui->touchable());
}

TEST_F(TransPowerTest, TheDriftingArrowMovesFiftyPointsWhileFadingInThenStartsAgain) {
  open("9102");
  // A round lasts 0.9 s. After 0.45 s the arrow has covered half of its 50 points, 25, and reached
  // half of its alpha, 0.5. At 1.35 s the second round is 1.35 - 0.9 = 0.45 s old, so the same
  // figures return; an arrow that went on without restarting would miss them.
  frames(45, 10);  // 0.45 s
  EXPECT_NEAR(ui->_driftArrow->x(), TransPowerUI::ARROW_X + 25, 1e-6);
  EXPECT_NEAR(ui->_driftArrow->alpha(), 0.5, 1e-6);
  frames(45, 10);
  frames(45, 10);  // 1.35 s: halfway through the second round
  EXPECT_NEAR(ui->_driftArrow->x(), TransPowerUI::ARROW_X + 25, 1e-6);
  EXPECT_NEAR(ui->_driftArrow->alpha(), 0.5, 1e-6);
}

TEST_F(TransPowerTest, ThePickerLeavesOutTheTargetTheMainHeroAndLevelOneHeroes) {
  open("9102");
  press(*ui->_sourceFrame);
  ASSERT_TRUE(picker());
  EXPECT_EQ(ui->_enterModName, ModuleName::HERO_LIST);
  EXPECT_FALSE(ui->touchable());
  EXPECT_EQ(picker()->_type, 1);
  // The target 9102 and the main hero 9101 are both absent. The list is compared as a whole, so
  // one hero too many fails as well.
  EXPECT_EQ(pickerIds(), (std::vector<std::string>{"9103", "9105"}));
}

TEST_F(TransPowerTest, ANewSourceReplacesTheHeadAndItsPreviewBecomesTheFigure) {
  open("9102");
  choose("9103", R"({"data":{"newLevel":11}})");
  // The host closed the picker and gave the screen back before the view read the answer.
  EXPECT_FALSE(picker());
  EXPECT_TRUE(ui->touchable());
  ASSERT_TRUE(ui->_sourceHead);
  EXPECT_EQ(ui->_sourceHead->myData["id"].toText(), "9103");
  EXPECT_EQ(ui->_newLevel->text(), "11级");
  // The preview touches only the new figure; the target's present level stays at 8.
  EXPECT_EQ(ui->_nowLevel->text(), "8级");
  EXPECT_FALSE(barShown());
  // The old head is kept alive here to check that it was taken off the screen, and not only
  // replaced in the member.
  const auto first = ui->_sourceHead;
  // This preview sends its level as text, while the first sent a number. Both forms have to end up
  // as a figure.
  choose("9105", R"({"data":{"newLevel":"14"}})");
  EXPECT_NE(ui->_sourceHead, first);
  EXPECT_FALSE(first->parent());
  EXPECT_EQ(ui->_newLevel->text(), "14级");
  const auto requests = sent("03010");
  ASSERT_EQ(requests.size(), 2u);
  // hero_id1 is the source that gives its power and hero_id2 the target that receives it. Swapping
  // them would turn the transfer round.
  EXPECT_EQ(requests[1]["hero_id1"].toText(), "9105");
  EXPECT_EQ(requests[1]["hero_id2"].toText(), "9102");
}

TEST_F(TransPowerTest, ClosingThePickerWithoutAChoiceForgetsTheSource) {
  open("9102");
  choose("9103", R"({"data":{"newLevel":11}})");
  // Pressing the chosen head opens the picker again. Leaving it without a choice must not bring
  // 9103 back, so the transfer button then finds no source and toasts instead of asking.
  press(*ui->_sourceHead);
  ASSERT_TRUE(picker());
  press(*picker()->_closeBtn);
  EXPECT_FALSE(picker());
  EXPECT_FALSE(ui->_sourceHead);
  EXPECT_TRUE(ui->touchable());
  press(*ui->_transBtn);
  EXPECT_EQ(toasts().back(), TransPowerUI::NO_SOURCE);
  EXPECT_FALSE(ui->_alert);
}

TEST_F(TransPowerTest, ATransferSetsBothFiguresAndTheFormerSourceIsNoLongerOffered) {
  open("9102");
  choose("9103", R"({"data":{"newLevel":11}})");
  press(*ui->_transBtn);
  ASSERT_TRUE(ui->_alert);
  EXPECT_EQ(ui->_alert->message->text(), TransPowerUI::ASK);
  ASSERT_TRUE(ui->_veil);
  EXPECT_DOUBLE_EQ(ui->_veil->alpha(), 0.7);
  EXPECT_TRUE(hudLocked());
  // The server lowers the source to level 1 and raises the target with its reply.
  Value source = data::DataManager::getHeroDataById(Value("9103")).clone();
  // Both records are cloned, so the levels set below stay out of the stored heroes until the reply
  // delivers them.
  Value target = data::DataManager::getHeroDataById(Value("9102")).clone();
  source.set("hero_lv", "1");
  target.set("hero_lv", "11");
  // newLevel feeds the figures on the screen, while the "08003" entries under synData carry the
  // two changed hero records. The picker opened at the end depends on the latter: 9103 now has
  // level 1 and drops out, which leaves 9105.
  const Value reply = Value::object(
      {{"data", Value::object({{"newLevel", 11}})},
       {"synData", Value::object({{"08003", Value::array({Value::object({{"type", 2}, {"val", source}}),
                                                         Value::object({{"type", 2}, {"val", target}})})}})}});
  (*server)->queueReply("03011", platform::json::stringify(reply));
  press(*ui->_alert->okBtn);
  EXPECT_FALSE(ui->_alert);
  EXPECT_TRUE(ui->_veil) << "the layer stays until the reply";
  EXPECT_TRUE(hudLocked());
  ASSERT_TRUE(pumpUntil([&] { return !ui->transferPending(); }));
  const auto requests = sent("03011");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["hero_id1"].toText(), "9103");
  EXPECT_EQ(requests[0]["hero_id2"].toText(), "9102");
  EXPECT_EQ(ui->_nowLevel->text(), "11级");
  EXPECT_EQ(ui->_newLevel->text(), "11级");
  EXPECT_FALSE(ui->_sourceHead);
  EXPECT_FALSE(ui->_veil);
  EXPECT_FALSE(hudLocked());
  EXPECT_FALSE(barShown());
  press(*ui->_sourceFrame);
  ASSERT_TRUE(picker());
  EXPECT_EQ(pickerIds(), (std::vector<std::string>{"9105"}));
}

TEST_F(TransPowerTest, CancellingKeepsSourceAndPreviewAndUnlocks) {
  open("9102");
  choose("9103", R"({"data":{"newLevel":11}})");
  press(*ui->_transBtn);
  ASSERT_TRUE(ui->_alert && ui->_alert->closeBtn);
  press(*ui->_alert->closeBtn);
  EXPECT_FALSE(ui->_alert);
  EXPECT_FALSE(ui->_veil);
  EXPECT_FALSE(hudLocked());
  ASSERT_TRUE(ui->_sourceHead);
  EXPECT_EQ(ui->_sourceData["id"].toText(), "9103");
  EXPECT_EQ(ui->_newLevel->text(), "11级");
  // Gives a request sent by mistake the time to reach the server before its absence is checked.
  testnet::pumpFor(30);
  EXPECT_TRUE(sent("03011").empty());
}

TEST_F(TransPowerTest, RepliesWithoutANumberLeaveTheFiguresAndTheTransferStillEnds) {
  struct Case {
    const char* preview;
    const char* transfer;
  };
  // The first case has no data at all. The second has text that is no number as its preview, then
  // an error without newLevel. In both, the figures have to stay at the target's level 8 and the
  // source and the lock still have to go.
  const Case cases[] = {{R"({})", R"({})"}, {R"({"data":{"newLevel":"x"}})", R"({"err":"not_enough","data":{}})"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preview);
    open("9102");
    choose("9103", c.preview);
    EXPECT_EQ(ui->_newLevel->text(), "8级");
    EXPECT_TRUE(ui->_sourceFrame->touchable()) << "the frame takes touches again";
    (*server)->queueReply("03011", c.transfer);
    confirm();
    ASSERT_TRUE(pumpUntil([&] { return !ui->transferPending(); }));
    EXPECT_EQ(ui->_nowLevel->text(), "8级");
    EXPECT_EQ(ui->_newLevel->text(), "8级");
    EXPECT_FALSE(ui->_sourceHead);
    EXPECT_FALSE(hudLocked());
    // The module is closed so that the next case opens a fresh screen without traces of this one.
    ModuleManager::getModule(ModuleName::TRANS_POWER, false)->destroy();
  }
}

// Replies that never come: after the bar's give-up the frame takes touches, the layer and the
// HUD lock are gone and a second transfer can be asked.
TEST_F(TransPowerTest, AnUnansweredPreviewOrTransferFreesThePageWhenTheBarGivesUp) {
  open("9102");
  (*server)->queueSilence("03010");
  // The steps of choose() are written out here because choose() waits for the preview to end, and
  // this one gets no answer.
  press(*ui->_sourceFrame);
  ASSERT_TRUE(picker());
  for (const auto& r : picker()->_rows)
    if (r->_heroData["id"].toText() == "9103") {
      press(*r->_choseBtn);
      break;
    }
  ASSERT_TRUE(pumpUntil([&] { return sent("03010").size() == 1; }));
  EXPECT_FALSE(ui->_sourceFrame->touchable());
  seconds(21);
  EXPECT_FALSE(ui->previewPending());
  EXPECT_TRUE(ui->_sourceFrame->touchable());
  EXPECT_FALSE(barShown());

  (*server)->queueSilence("03011");
  // confirm() needs the question to appear, and that takes a source. It therefore also shows that
  // the chosen hero outlives the unanswered preview.
  confirm();
  ASSERT_TRUE(pumpUntil([&] { return !sent("03011").empty(); }));
  EXPECT_TRUE(ui->transferPending());
  EXPECT_TRUE(hudLocked());
  seconds(21);
  EXPECT_FALSE(barShown());
  EXPECT_FALSE(ui->transferPending());
  EXPECT_FALSE(ui->_veil);
  EXPECT_FALSE(hudLocked());
  press(*ui->_transBtn);
  EXPECT_TRUE(ui->_alert) << "the transfer can be asked again";
}

TEST_F(TransPowerTest, DestroyDuringTheConfirmRemovesTheLayerAndUnlocks) {
  open("9102");
  choose("9103", R"({"data":{"newLevel":11}})");
  press(*ui->_transBtn);
  ASSERT_TRUE(hudLocked());
  // Held separately so that the layer's parent can still be checked once the screen has been
  // destroyed.
  const auto veil = ui->_veil;
  ModuleManager::getModule(ModuleName::TRANS_POWER, false)->destroy();
  EXPECT_FALSE(hudLocked());
  EXPECT_FALSE(veil->parent());
  EXPECT_FALSE(ui->parent());
}

TEST_F(TransPowerTest, OpeningDestroysTheHeroInformationAndTheCloseButtonAsksTheHostToClose) {
  ModuleManager::enterModule(ModuleName::HERO_INFO,
                             Value::object({{"choseHero", data::DataManager::getHeroDataById(Value("9102"))}}));
  ASSERT_TRUE(ModuleManager::getModule(ModuleName::HERO_INFO, false));
  open("9102");
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::HERO_INFO, false));
  // The recorder has to listen before the press. The button only sends the event; closing is left
  // to whoever receives it.
  testsupport::BusRecorder rec({events::ModuleMsgEvent::CHILD_MOD_CLOSE});
  press(*ui->_closeBtn);
  EXPECT_EQ(rec.events.size(), 1u);
}
