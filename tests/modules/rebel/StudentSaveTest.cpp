// The rescue page: the list asked at once and after every battle, its toast when empty, and the
// battle request without a dialog.
#include <gtest/gtest.h>

#include "events/ModuleMsgEvent.h"
#include "RebelFixture.h"

using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using platform::Value;

namespace {

// Wraps the page so that a test can choose the first answer to 06072. Opening sends that request
// at once, so the body has to be queued before openPage.
class SavePage : public testsupport::RebelTest {
 protected:
  // An empty body queues nothing, which leaves the reply to the scenario's own two-row list. The
  // assertion ends this helper, not the calling test.
  void open(const std::string& body = std::string()) {
    if (!body.empty()) queue("06072", body);
    openPage(ModuleName::STUDENT_SAVE, ModuleMsgEvent::STUDENT_GET_SAVE_DATA);
    ASSERT_TRUE(saveUI());
  }
};

}  // namespace

TEST_F(SavePage, RescueSendsTheRowsIdWithoutADialog) {
  open();
  auto ui = saveUI();
  ASSERT_EQ(ui->rows().size(), 2u);
  EXPECT_EQ(ui->rows()[1]->_heroData["hero_name"].toText(), "好友乙");
  tapOn(ui->rows()[1]->_choseBtn);
  ASSERT_TRUE(waitRequests("04019", 1));
  // The id comes from the tapped row: row 1 holds 3002, while row 0 holds 3001.
  EXPECT_EQ(sent("04019")[0]["rescue_user_id"].toInt(), 3002);
  EXPECT_TRUE(ModuleManager::getModule(ModuleName::FIGHT, false));
  EXPECT_NE(std::find(log.begin(), log.end(), "bar.show"), log.end());
}

TEST_F(SavePage, EachBattleEmptiesTheListAtOnceAndAsksAgain) {
  open();
  for (bool won : {true, false}) {
    // Counted before the dispatch, so the later wait asks for one request beyond those already
    // sent by the opening or the previous round.
    const int before = requestsOf("06072");
    queue("06072", R"({"data":{"list":[{"id":41,"user_name":"n","role":"101","user_status":1}]}})");
    core::MessageManager::dispatch(ModuleMsgEvent::FIGHT_RESULT, won);
    // No frame runs between the dispatch and this check, so the old rows must be gone before the
    // new reply arrives.
    EXPECT_TRUE(saveUI()->rows().empty()) << won;
    EXPECT_EQ(saveUI()->list()->rowCount(), 0);
    ASSERT_TRUE(waitRequests("06072", before + 1));
    ASSERT_TRUE(pumpUntil([&] { return saveUI()->rows().size() == 1; })) << won;
  }
  EXPECT_TRUE(saveUI()) << "the page stays open";
}

TEST_F(SavePage, AReplyWithoutAListToastsAndALaterOneDraws) {
  open(R"({"data":{}})");
  EXPECT_TRUE(saveUI()->rows().empty());
  auto t = toasts();
  EXPECT_NE(std::find(t.begin(), t.end(), "没有可解救的好友"), t.end());
  queue("06072", R"({"data":{"list":"no"}})");
  ASSERT_TRUE(waitReply(ModuleMsgEvent::STUDENT_GET_SAVE_DATA,
                        [] { core::MessageManager::dispatch(ModuleMsgEvent::FIGHT_RESULT, true); }));
  EXPECT_TRUE(saveUI()->rows().empty()) << "a list that is not a list counts as missing";
  // Nothing is queued this time, so the scenario's own list answers and two rows return after two
  // empty replies.
  ASSERT_TRUE(waitReply(ModuleMsgEvent::STUDENT_GET_SAVE_DATA,
                        [] { core::MessageManager::dispatch(ModuleMsgEvent::FIGHT_RESULT, true); }));
  EXPECT_EQ(saveUI()->rows().size(), 2u);
}

TEST_F(SavePage, AHeadOpensTheOtherPlayersView) {
  open();
  tapOn(saveUI()->rows()[0]->_head);
  frame();
  ASSERT_TRUE(other());
  EXPECT_EQ(other()->opens.back()["id"].toInt(), 3001);
  auto view = other();
  // The opened view belongs to the page: destroying the page destroys the view exactly once.
  ModuleManager::getModule(ModuleName::STUDENT_SAVE, false)->destroy();
  EXPECT_EQ(view->destroys, 1);
}
