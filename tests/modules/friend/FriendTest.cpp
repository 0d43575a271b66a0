// The friends screen: its two tabs and count lines, the rows' touches, add mode, the delete
// confirmation, the random friend, the other player's view, and replies of the wrong shape.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitServices.h"
#include "modules/friend/SocialTestFixture.h"
#include "modules/home/FeatureHooks.h"
#include "platform/input/TouchProcessor.h"
#include "support/data/BusRecorder.h"
#include "support/net/Loopback.h"
#include "support/home/StubModules.h"
#include "support/screen/ScreenCheck.h"

namespace testsupport {
namespace {

using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using modules::friend_::FriendUI;
using platform::Value;

// The fixture's SetUp puts FriendUI::PAGE back to 0, so a test opens on the friends tab unless it
// sets PAGE itself. The helpers look the screen up through friendUI() on every call, because a
// test may leave the screen and open a new one.
class FriendScreenTest : public SocialTest {
 protected:
  // at() throws for an index that is not there, so a missing row ends the test with an exception
  // instead of reading past the end.
  std::shared_ptr<modules::common::HeroListBox> row(std::size_t i) const { return friendUI()->rows().at(i); }
  // A failed ASSERT here returns from this helper alone; the calling test carries on with the tab
  // unchanged.
  void tab(const char* name) {
    auto b = friendUI()->_nav->getChildByName(name);
    ASSERT_TRUE(b) << name;
    press(b);
  }
  // Compares whole entries across the whole log, so it tells that a call was made at some point,
  // not when or how often.
  bool logged(const std::string& what) const { return std::find(log.begin(), log.end(), what) != log.end(); }
  // Dispatches the change event of the stored role after changing it.
  void changeRole(const Value& changes) {
    // The fields are stored before the event goes out, so that listeners reading the role during
    // the dispatch see the new values.
    setRole(changes);
    core::MessageManager::dispatch("role_data_change");
  }
};

// The shared friendAssets pointer follows the life of the screen: null before opening, the friend
// module's own manager while it is open, and null again once the module is destroyed.
TEST_F(FriendScreenTest, OpensOnTheFriendsWithTheirCountAndChatButtons) {
  EXPECT_EQ(modules::common::services::friendAssets, nullptr);
  openFriend();
  EXPECT_EQ(modules::common::services::friendAssets, &modules::friend_::Friend::assetManager());
  EXPECT_EQ(requestsOf("07030"), 1);
  ASSERT_EQ(friendUI()->rows().size(), 3u);
  EXPECT_EQ(row(0)->_type, 14);
  EXPECT_EQ(row(0)->_heroData["hero_ico"].toText(), "1") << "the portrait copied from role";
  EXPECT_EQ(row(0)->_heroData["hero_name"].toText(), "乙");
  ASSERT_TRUE(row(0)->_chatBtn);
  EXPECT_EQ(row(0)->_chatBtn->_bg->texture(), modules::friend_::Friend::assetManager().getTexture("chatBtn"));
  EXPECT_EQ(friendUI()->_timesText->text(), "好友数量：3/20");
  EXPECT_EQ(friendUI()->_btn1->sname, "gotoAddFriend");
  EXPECT_EQ(friendUI()->_btn2->sname, "randFriend");
  ModuleManager::getModule(ModuleName::FRIEND, false)->destroy();
  EXPECT_EQ(modules::common::services::friendAssets, nullptr);
}

TEST_F(FriendScreenTest, ANameIsPlainText) {
  openFriend();
  EXPECT_EQ(row(2)->_nameText->text(), "<b>丁</b>");
}

// Switching tabs redraws from lists already received. The request count therefore stays at the one
// made on opening, although the rows go from 3 to 24 and back.
TEST_F(FriendScreenTest, TheEnemiesTabDrawsFromTheKeptListsWithOneButton) {
  openFriend();
  tab("enemyBtn");
  // PAGE holds the index of the tab shown: 0 for friends, 1 for enemies.
  EXPECT_EQ(FriendUI::PAGE, 1);
  EXPECT_EQ(requestsOf("07030"), 1) << "no request for a tab";
  ASSERT_EQ(friendUI()->rows().size(), 24u);
  EXPECT_EQ(row(0)->_type, 15);
  // rows() holds all 24 rows while the list attaches just those near the visible window, so the
  // two counts must differ here.
  EXPECT_LT(friendUI()->_list->attachedCount(), 24) << "only the rows in the window";
  EXPECT_EQ(friendUI()->_timesText->text(), "羞辱次数：2/3");
  EXPECT_EQ(friendUI()->_btn1->sname, "gestPatch");
  EXPECT_EQ(friendUI()->_btn1->_text->text(), "武功抢夺");
  EXPECT_FALSE(friendUI()->_btn2->visible());
  tab("friendBtn");
  EXPECT_EQ(friendUI()->rows().size(), 3u);
  EXPECT_TRUE(friendUI()->_btn2->visible());
  EXPECT_EQ(friendUI()->_btn2->sname, "randFriend");
}

TEST_F(FriendScreenTest, NoHumiliationLeftToastsWithoutARequest) {
  // The role is changed before opening, so the first draw already uses it. The line shows what is
  // left, not what is used: 3 - 3 gives 0/3.
  setRole(Value::object({{"shame_curr_times", "3"}, {"shame_max_times", "3"}}));
  openFriend();
  tab("enemyBtn");
  EXPECT_EQ(friendUI()->_timesText->text(), "羞辱次数：0/3");
  press(row(0)->_choseBtn);
  // Comparing the whole vector also proves that no second toast appeared.
  EXPECT_EQ(toasts, std::vector<std::string>{"剩余次数不足"});
  // A request sent by mistake would need a moment to reach the server; checking for an empty log
  // at once would pass too early.
  testnet::pumpFor(50);
  EXPECT_TRUE(sent(4, 42).empty());
  EXPECT_FALSE(logged("bar.show"));
}

TEST_F(FriendScreenTest, AHumiliationShowsTheBarObtainsTheBattleAndSendsTheEnemy) {
  openFriend();
  tab("enemyBtn");
  press(row(1)->_choseBtn);
  // Waiting first matters, because the next line indexes the first logged request and would read
  // an empty vector if it had not arrived.
  ASSERT_TRUE(waitRequests("04042", 1));
  EXPECT_EQ(sent(4, 42)[0]["pk_user_id"].toText(), "701");
  EXPECT_TRUE(ModuleManager::getModule(ModuleName::FIGHT, false));
  EXPECT_TRUE(logged("bar.show"));
  EXPECT_TRUE(friendUI()) << "the screen stays";
}

TEST_F(FriendScreenTest, EveryRoleChangeAsksAgainAndRedrawsTheCount) {
  openFriend();
  // Two rounds are needed: a listener that worked only for the first change would pass a single
  // one.
  for (int n : {4, 5}) {
    const int before = requestsOf("07030");
    changeRole(Value::object({{"curr_friend", std::to_string(n)}}));
    // Nothing is pumped between the dispatch and this check, so the count line has to come from
    // the role itself and not from the reply to the new request.
    EXPECT_EQ(friendUI()->_timesText->text(), "好友数量：" + std::to_string(n) + "/20");
    ASSERT_TRUE(waitRequests("07030", before + 1)) << n;
  }
  tab("enemyBtn");
  // On the enemies tab the same event redraws the other line: 3 - 2 leaves 1/3.
  changeRole(Value::object({{"shame_curr_times", "2"}}));
  EXPECT_EQ(friendUI()->_timesText->text(), "羞辱次数：1/3");
}

TEST_F(FriendScreenTest, AfterTheTasksJumpItOpensOnTheEnemiesAndKeepsTheTabLastUsed) {
  // PAGE is static, so a value set before the screen exists decides which tab it opens on.
  FriendUI::PAGE = 1;
  openFriend();
  EXPECT_EQ(friendUI()->_nav->chickBtn->sname, "enemyBtn");
  EXPECT_EQ(friendUI()->rows().size(), 24u);
  EXPECT_EQ(friendUI()->_btn1->_text->text(), "武功抢夺");
  EXPECT_FALSE(friendUI()->_btn2->visible());
  press(friendUI()->_btn1);
  EXPECT_EQ(modules::home::FeatureHooks::buddhistPage, 1);
  EXPECT_EQ(currentModule(), ModuleName::BUDDHIST);
  // PAGE is not set again before this second opening; the enemies tab has to come from the value
  // that outlived the first screen.
  openFriend();
  EXPECT_EQ(friendUI()->_nav->chickBtn->sname, "enemyBtn") << "the tab last used";
}

TEST_F(FriendScreenTest, AddModeSendsAnyNonEmptyNameAsTyped) {
  openFriend();
  press(friendUI()->_btn1);
  ASSERT_TRUE(friendUI()->addMode());
  EXPECT_FALSE(friendUI()->_list->parent()) << "the list is taken away";
  EXPECT_TRUE(friendUI()->_inputArea->parent());
  EXPECT_EQ(friendUI()->_btn1->sname, "addFriend");
  EXPECT_EQ(friendUI()->_btn1->_text->text(), "添加好友");
  EXPECT_EQ(friendUI()->_btn2->sname, "backBtn");
  EXPECT_EQ(friendUI()->_btn2->_text->text(), "返 回");
  // The input is still empty at this point, so the press ends in a toast.
  press(friendUI()->_btn1);
  EXPECT_EQ(toasts, std::vector<std::string>{"请输入昵称"});
  // Three spaces and a name with markup show that the text is neither trimmed nor escaped: just
  // the empty string is turned away.
  for (const char* name : {"   ", "<b>某人</b>"}) {
    friendUI()->_input->setText(name);
    // sent() returns everything logged so far, so each round waits for the count to grow and then
    // reads the newest entry with back().
    const auto before = sent(7, 33).size();
    press(friendUI()->_btn1);
    ASSERT_TRUE(pumpUntil([&] { return sent(7, 33).size() > before; })) << name;
    EXPECT_EQ(sent(7, 33).back()["user_name"].toText(), name);
    EXPECT_TRUE(friendUI()->addMode()) << "add mode stays";
    EXPECT_EQ(friendUI()->_input->text(), name) << "the text stays";
  }
  press(friendUI()->_btn2);
  EXPECT_FALSE(friendUI()->addMode());
  EXPECT_TRUE(friendUI()->_list->parent());
  EXPECT_EQ(friendUI()->_btn2->_text->text(), "撞缘分");
}

// Neither the add nor the delete edits the rows. The path is: request sent, role pushed, lists
// asked for again through 07030, rows rebuilt from that reply.
TEST_F(FriendScreenTest, AnAddAndADeleteShowInTheListsThatTheNextRolePushBrings) {
  openFriend();
  press(friendUI()->_btn1);
  friendUI()->_input->setText("新友");
  press(friendUI()->_btn1);
  ASSERT_TRUE(pumpUntil([&] { return sent(7, 33).size() == 1; }));
  EXPECT_EQ(friendUI()->rows().size(), 3u) << "no reply is read";
  // The first list holds the friends and the second the enemies. It has to be queued before the
  // push below, since the push is what triggers the 07030 request that uses it up.
  const std::string four = R"({"data":[{"list":[{"user_id":"601","user_name":"乙"},{"user_id":"602","user_name":"丙"},
    {"user_id":"603","user_name":"丁"},{"user_id":"604","user_name":"新友"}]},{"list":[]}]})";
  (*server)->queueReply("07030", four);
  Value role = fixtureRole();
  role.set("curr_friend", "4");
  push("08002", role);
  // Waits for the rows and not for the request, because they change only after the reply has been
  // handled.
  ASSERT_TRUE(pumpUntil([&] { return friendUI()->rows().size() == 4; }));
  EXPECT_EQ(friendUI()->_timesText->text(), "好友数量：4/20");
  press(friendUI()->_btn2);  // back to the list
  // Row 3 is the fourth entry of the queued reply, user 604, which is the id the delete must send.
  press(row(3)->_choseBtn);
  press(friendUI()->_alert->okBtn);
  ASSERT_TRUE(pumpUntil([&] { return sent(7, 34).size() == 1; }));
  EXPECT_EQ(sent(7, 34)[0]["friend_id"].toText(), "604");
  role.set("curr_friend", "3");
  push("08002", role);
  // The queued reply was used once, so this request gets the scenario's own three friends.
  ASSERT_TRUE(pumpUntil([&] { return friendUI()->rows().size() == 3; })) << "the scenario's lists again";
  EXPECT_EQ(friendUI()->_timesText->text(), "好友数量：3/20");
}

TEST_F(FriendScreenTest, ATabSwitchLeavesAddMode) {
  openFriend();
  press(friendUI()->_btn1);
  ASSERT_TRUE(friendUI()->addMode());
  tab("enemyBtn");
  EXPECT_FALSE(friendUI()->addMode());
  EXPECT_FALSE(friendUI()->_inputArea->parent());
  // Coming back to the friends tab must not bring add mode back: the list is attached again and
  // both buttons have their first roles.
  tab("friendBtn");
  EXPECT_TRUE(friendUI()->_list->parent());
  EXPECT_EQ(friendUI()->_btn1->sname, "gotoAddFriend");
  EXPECT_EQ(friendUI()->_btn2->sname, "randFriend");
  EXPECT_EQ(friendUI()->rows().size(), 3u);
}

// Pressing a row's button stores its user id in _choseUserId and opens the dialog, which locks
// both the screen and the HUD. Either answer has to release the locks.
TEST_F(FriendScreenTest, DeletingAsksFirstAndCancelSendsNothing) {
  openFriend();
  press(row(1)->_choseBtn);
  ASSERT_TRUE(friendUI()->_alert);
  EXPECT_TRUE(friendUI()->locked());
  EXPECT_TRUE(ui().locked()) << "the HUD is locked";
  EXPECT_EQ(friendUI()->_alert->message->text(), "是否确认删除此好友？");
  EXPECT_EQ(friendUI()->_choseUserId.toText(), "602");
  press(friendUI()->_alert->closeBtn);
  EXPECT_FALSE(friendUI()->_alert);
  EXPECT_FALSE(friendUI()->locked());
  EXPECT_FALSE(ui().locked());
  // The same row is tried again after the cancel, which shows that closing the dialog left the
  // screen usable.
  press(row(1)->_choseBtn);
  press(friendUI()->_alert->okBtn);
  // Exactly one request after both rounds also proves that the cancelled one sent nothing.
  ASSERT_TRUE(pumpUntil([&] { return sent(7, 34).size() == 1; }));
  EXPECT_EQ(sent(7, 34)[0]["friend_id"].toText(), "602");
  EXPECT_FALSE(friendUI()->locked());
}

TEST_F(FriendScreenTest, TheRandomFriendDialogOpensHisView) {
  openFriend();
  // The recorder is made before the press so that it cannot miss an event sent during it.
  BusRecorder rec({ModuleMsgEvent::MODULE_FRIEND_TIPS_DESTROY, "07031"});
  press(friendUI()->_btn2);
  EXPECT_TRUE(logged("bar.show"));
  ASSERT_TRUE(pumpUntil([&] { return rec.count("07031") > 0; }));
  EXPECT_EQ(rec.count(ModuleMsgEvent::MODULE_FRIEND_TIPS_DESTROY), 1);
  EXPECT_TRUE(logged("bar.hide"));
  ASSERT_TRUE(friendUI()->_alert);
  EXPECT_EQ(friendUI()->_alert->type(), 1);
  EXPECT_EQ(friendUI()->_alert->message->text(), "天道好运，玄机暗藏，缘分天注与此人成为好友");
  EXPECT_TRUE(friendUI()->locked());
  // The cast gives null both when the child is missing and when it is of another type, so the
  // assertion below covers the two cases.
  auto name = std::dynamic_pointer_cast<platform::TextField>(friendUI()->_alert->getChildByName("randName"));
  auto level = std::dynamic_pointer_cast<platform::TextField>(friendUI()->_alert->getChildByName("randLevel"));
  ASSERT_TRUE(name && level);
  EXPECT_EQ(name->text(), "缘");
  EXPECT_EQ(level->text(), "等级：18");
  // A touch on the portrait closes the dialog, releases the lock and opens the other player's view
  // with the id from the reply, 650.
  press(friendUI()->_randHead);
  EXPECT_FALSE(friendUI()->_alert);
  EXPECT_FALSE(friendUI()->locked());
  ASSERT_FALSE(StubModules::opened.empty());
  EXPECT_EQ(StubModules::opened.back().first, ModuleName::OTHER);
  EXPECT_EQ(StubModules::opened.back().second["id"].toText(), "650");
  EXPECT_EQ(friendUI()->_enterModName, ModuleName::OTHER);
}

TEST_F(FriendScreenTest, ARefusedRandomFriendStillSignalsAndHidesTheBar) {
  openFriend();
  (*server)->queueRefusal("07031", "今日次数已用完");
  // The 07031 event is heard for a refusal too, so it serves as the signal that the reply was
  // handled. The bar must be hidden and the tips signal sent even though no dialog follows.
  BusRecorder rec({ModuleMsgEvent::MODULE_FRIEND_TIPS_DESTROY, "07031"});
  press(friendUI()->_btn2);
  ASSERT_TRUE(pumpUntil([&] { return rec.count("07031") > 0; }));
  EXPECT_EQ(rec.count(ModuleMsgEvent::MODULE_FRIEND_TIPS_DESTROY), 1);
  EXPECT_TRUE(logged("bar.hide"));
  EXPECT_FALSE(friendUI()->_alert);
  EXPECT_FALSE(friendUI()->locked());
}

TEST_F(FriendScreenTest, RowTouchesOpenTheViewAndThePrivateChat) {
  openFriend();
  press(row(0)->_head);
  ASSERT_FALSE(StubModules::opened.empty());
  EXPECT_EQ(StubModules::opened.back().first, ModuleName::OTHER);
  EXPECT_EQ(StubModules::opened.back().second["id"].toText(), "601");
  // Closing the view destroys its module and empties _enterModName, so the friends screen no
  // longer remembers an open view.
  core::MessageManager::dispatch(ModuleMsgEvent::OTHER_CLOSE);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::OTHER, false)) << "destroyed on other_close";
  EXPECT_EQ(friendUI()->_enterModName, "");
  press(row(1)->_chatBtn);
  EXPECT_EQ(ui().chatInput->nameInput->text(), "丙");
}

TEST_F(FriendScreenTest, LeavingSignalsClosesTheViewAndTheDialogAndUnlocks) {
  openFriend();
  // The other player's view and the delete dialog are both open before leaving, so that one exit
  // has to clear up both, along with the HUD lock.
  press(row(0)->_head);
  press(row(1)->_choseBtn);
  ASSERT_TRUE(ui().locked());
  BusRecorder rec({ModuleMsgEvent::MODULE_FRIEND_TIPS_DESTROY});
  core::MessageManager::dispatch("back_to_home");
  ModuleManager::switchModule(ModuleName::HOME);
  frame();
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::FRIEND, false));
  EXPECT_EQ(rec.count(ModuleMsgEvent::MODULE_FRIEND_TIPS_DESTROY), 1);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::OTHER, false));
  EXPECT_FALSE(ui().locked());
}

TEST_F(FriendScreenTest, RandFriendStandsBelowTheTourTip) {
  openFriend();
  // The bounds are in stage coordinates. The button's top must lie from 730 to 745 and its width
  // must span x = 435, so that the fixed point tapped below falls on it.
  const auto b = stageBounds(*friendUI()->_btn2);
  EXPECT_GE(b.y, 730);
  EXPECT_LE(b.y, 745);
  EXPECT_TRUE(expectInside(friendUI()->_btn2, platform::Rectangle{0, 730, 640, 100}));
  EXPECT_LE(b.x, 435);
  EXPECT_GE(b.right(), 435);
  const auto before = sent(7, 31).size();
  // Taps a bare stage point instead of the button object, so the test also fails if something lies
  // over the button there.
  tap(435, 750);
  ASSERT_TRUE(pumpUntil([&] { return sent(7, 31).size() > before; }));
}

TEST_F(FriendScreenTest, RepliesOfTheWrongShapeKeepTheScreenUsable) {
  openFriend();
  // Queues one body, triggers the request that fetches it, and waits until its event is heard. A
  // failed ASSERT inside leaves the lambda alone, not the test.
  auto reply = [&](const std::string& id, const std::string& body) {
    BusRecorder rec({id});
    (*server)->queueReply(id, body);
    // An empty role change is enough to ask for the lists again. The other id is asked for through
    // the random friend button, which is visible on the friends tab only.
    if (id == "07030")
      changeRole(Value::object());
    else
      press(friendUI()->_btn2);
    ASSERT_TRUE(pumpUntil([&] { return rec.count(id) > 0; })) << body;
    frame();
  };
  reply("07030", R"({"data":{"list":[]}})");
  EXPECT_EQ(friendUI()->rows().size(), 3u) << "data that is not a list keeps what is shown";
  // The string in the first place gives no friends. Of the three enemies, 1 and "x" are skipped
  // and the object is kept, which leaves the single row checked on the other tab.
  reply("07030", R"({"data":[{"list":"no"},{"list":[1,"x",{"user_id":"9","user_name":"n"}]}]})");
  EXPECT_TRUE(friendUI()->rows().empty()) << "a list that is not a list shows no rows";
  tab("enemyBtn");
  EXPECT_EQ(friendUI()->rows().size(), 1u) << "entries that are not objects are skipped";
  tab("friendBtn");
  // An empty array is a valid list of nothing and clears the rows, unlike the object sent first,
  // which left them alone.
  reply("07030", R"({"data":[]})");
  EXPECT_TRUE(friendUI()->rows().empty());
  BusRecorder signal({ModuleMsgEvent::MODULE_FRIEND_TIPS_DESTROY});
  reply("07031", R"({"data":{"userInfo":"nobody"}})");
  EXPECT_EQ(signal.count(ModuleMsgEvent::MODULE_FRIEND_TIPS_DESTROY), 1);
  EXPECT_TRUE(logged("bar.hide"));
  EXPECT_FALSE(friendUI()->_alert);
  reply("07031", R"({"data":7})");
  EXPECT_FALSE(friendUI()->_alert);
  // The second entry has no list at all, and that must not stop the friends in the first from
  // being drawn.
  reply("07030", R"({"data":[{"list":[{"user_id":"5","user_name":"m"}]},{}]})");
  EXPECT_EQ(friendUI()->rows().size(), 1u) << "usable after all that";
}

}  // namespace
}  // namespace testsupport
