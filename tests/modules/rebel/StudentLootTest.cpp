// The taking page: its one list request, tabs drawn from the kept reply, the confirmation by the
// target's identity, the tap rule of the long list, the identity asked after a battle, and the
// other player's view.
#include <gtest/gtest.h>

#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "platform/input/TouchProcessor.h"
#include "RebelFixture.h"

using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using platform::Value;

namespace {

class LootPage : public testsupport::RebelTest {
 protected:
  // With no body the bench's usual reply is used. A body has to be queued before the page is
  // entered, because entering sends the 06071 request that it answers.
  void open(const std::string& body = std::string()) {
    if (!body.empty()) queue("06071", body);
    openPage(ModuleName::STUDENT_LOOT, ModuleMsgEvent::STUDENT_GET_LOOT_DATA);
    ASSERT_TRUE(lootUI());
  }
  // Searches the rows of the current tab only, and gives null when the name is not among them.
  std::shared_ptr<modules::common::HeroListBox> row(const std::string& name) {
    for (const auto& r : lootUI()->rows())
      if (r->_heroData["user_name"].toText() == name) return r;
    return nullptr;
  }
  bool hudLocked() {
    auto hud = modules::bottommenu::BottomMenu::current();
    return hud && hud->locked();
  }
  // Wraps ready-made JSON entries as the first tab's list and leaves the second one empty.
  static std::string rows(const std::string& entries) {
    return R"({"data":{"list1":[)" + entries + R"(],"list2":[]}})";
  }
};

}  // namespace

TEST_F(LootPage, AsksOnceAndShowsTheBeatenPlayersFirst) {
  open();
  auto ui = lootUI();
  ASSERT_EQ(ui->rows().size(), 3u);
  EXPECT_EQ(ui->rows()[0]->_heroData["hero_id"].toText(), "101");
  EXPECT_EQ(ui->rows()[0]->_heroData["hero_name"].toText(), "游侠甲");
  EXPECT_EQ(ui->tabs()->chickBtn->sname, "loserBtn");
  // Tab 1 draws list2, which has one entry; going back to tab 0 must bring the three rows again
  // without a new request.
  ui->tabs()->changeClickBtnById(1);
  frame();
  ASSERT_EQ(ui->rows().size(), 1u);
  EXPECT_EQ(ui->rows()[0]->_heroData["user_name"].toText(), "夺徒丁");
  ui->tabs()->changeClickBtnById(0);
  frame();
  EXPECT_EQ(ui->rows().size(), 3u);
  settle();
  EXPECT_EQ(requestsOf("06071"), 1) << "tabs draw from the kept reply";
}

// Status 1 fights at once, 2 and 3 ask first with different texts, and 4 or a status that is no
// number does nothing. All five targets sit in one list, so each case must also leave the page
// usable for the next.
TEST_F(LootPage, GrabFollowsTheTargetsIdentity) {
  struct Case {
    const char* status;
    const char* dialogText;  // empty: no dialog
    bool fightsAtOnce;
  } cases[] = {
      {"1", "", true},
      {"2", "当前侠士为弟子身份，夺为弟子需要挑战其师傅，是否继续？", false},
      {"3", "当前侠士为师傅身份，挑战成功后将随机争夺其门下弟子，是否继续？", false},
      {"4", "", false},
      {"\"x\"", "", false},
  };
  std::string entries;
  int id = 500;
  for (const auto& c : cases) {
    // Ids run from 501 to 505. The counter is set back to 500 before the second loop, so both
    // loops give the same case the same id.
    const std::string n = std::to_string(++id);
    // The status is pasted in unquoted, so "1" becomes a number while the last case brings its own
    // quotes and becomes a string.
    entries += std::string(entries.empty() ? "" : ",") + R"({"id":)" + n + R"(,"user_name":"p)" + n +
               R"(","role":"101","user_status":)" + c.status + "}";
  }
  open(rows(entries));
  id = 500;
  for (const auto& c : cases) {
    const int before = requestsOf("04018");
    auto r = row("p" + std::to_string(++id));
    ASSERT_TRUE(r) << c.status;
    tapOn(r->_choseBtn);
    // Needed before the checks for a request that must not exist; without it a late 04018 would be
    // missed.
    settle();
    auto ui = lootUI();
    if (*c.dialogText) {
      ASSERT_TRUE(ui->dialog()) << c.status;
      EXPECT_EQ(ui->dialog()->message->text(), c.dialogText);
      EXPECT_TRUE(ui->lockLayer()->locked());
      EXPECT_TRUE(hudLocked());
      EXPECT_EQ(requestsOf("04018"), before) << "nothing before the confirmation";
      tapOn(ui->dialog()->okBtn);
      settle();
      EXPECT_FALSE(ui->dialog());
      EXPECT_FALSE(hudLocked());
    } else {
      EXPECT_FALSE(ui->dialog()) << c.status;
    }
    // A fight is due at once or after the confirmation, so the first three cases add one request
    // each and the last two add none.
    const bool fought = c.fightsAtOnce || *c.dialogText;
    ASSERT_EQ(requestsOf("04018"), before + (fought ? 1 : 0)) << c.status;
    if (fought) {
      EXPECT_EQ(sent("04018").back()["pk_user_id"].toInt(), id) << c.status;
    }
  }
  EXPECT_TRUE(ModuleManager::getModule(ModuleName::FIGHT, false)) << "entered before the request";
  EXPECT_NE(std::find(log.begin(), log.end(), "bar.show"), log.end());
}

TEST_F(LootPage, CancelUnlocksAndSendsNothing) {
  open();
  // This target is one that needs a confirmation, so there is a dialog to cancel.
  tapOn(row("师傅丙")->_choseBtn);
  frame();
  ASSERT_TRUE(lootUI()->dialog());
  tapOn(lootUI()->dialog()->closeBtn);
  settle();
  EXPECT_FALSE(lootUI()->dialog());
  EXPECT_FALSE(lootUI()->lockLayer()->locked());
  EXPECT_FALSE(hudLocked());
  EXPECT_EQ(requestsOf("04018"), 0);
}

TEST_F(LootPage, AMissingListToastsOnEverySwitchToIt) {
  // The reply has list1 but no list2 at all, so the second tab has nothing to draw and must say so
  // each time it is chosen.
  open(R"({"data":{"list1":[{"id":7,"user_name":"a","role":"101","user_status":1}]}})");
  auto ui = lootUI();
  for (int i = 0; i < 2; ++i) {
    ui->tabs()->changeClickBtnById(1);
    frame();
    EXPECT_TRUE(ui->rows().empty());
    auto t = toasts();
    EXPECT_NE(std::find(t.begin(), t.end(), "没有夺徒之敌"), t.end()) << "switch " << i;
    ui->tabs()->changeClickBtnById(0);
    frame();
    EXPECT_EQ(ui->rows().size(), 1u);
    // Without this wait the second pass could find the toast of the first and succeed even if no
    // new one appeared.
    seconds(3);  // the toast is gone before the next switch
  }
  settle();
  EXPECT_EQ(requestsOf("06071"), 1);
}

TEST_F(LootPage, OnlyRowsInViewAreAttachedAndADragIsNoTap) {
  std::string entries;
  for (int i = 1; i <= 30; ++i)
    entries += std::string(i == 1 ? "" : ",") + R"({"id":)" + std::to_string(900 + i) + R"(,"user_name":"r)" +
               std::to_string(i) + R"(","role":"101","user_status":1})";
  open(rows(entries));
  auto ui = lootUI();
  ASSERT_EQ(ui->list()->rowCount(), 30);
  // Some rows but not all 30 may be attached, and the last one, far below the view, must not be.
  EXPECT_LT(ui->list()->attachedCount(), 30);
  EXPECT_GT(ui->list()->attachedCount(), 0);
  EXPECT_FALSE(ui->list()->isAttached(29));
  // A drag that ends over the first row's button.
  auto btn = ui->rows()[0]->_choseBtn;
  auto b = btn->getBounds(stage.get());
  // The centre of the button on the stage. The touch starts 60 away from it and moves in steps to
  // 40, 20 and 0, so it is released right on the button and only the distance travelled tells it
  // from a tap.
  const double x = b.x + b.width / 2, y = b.y + b.height / 2;
  auto& t = stage->touches();
  t.began(x, y + 60);
  frame();
  for (double dy : {40.0, 20.0, 0.0}) {
    t.moved(x, y + dy);
    frame();
  }
  t.ended(x, y);
  frame();
  settle();
  EXPECT_EQ(requestsOf("04018"), 0) << "a drag starts nothing";
  seconds(1);
  ui->list()->scrollToTop();  // the drag threw the list
  frame();
  ASSERT_TRUE(ui->list()->isAttached(0));
  // The same button now gets a plain tap and must fight, which shows that the drag was ignored
  // because it was a drag and not because the row was dead. The first id is 900 + 1 = 901.
  tapOn(btn);
  ASSERT_TRUE(waitRequests("04018", 1));
  EXPECT_EQ(sent("04018")[0]["pk_user_id"].toInt(), 901);
}

TEST_F(LootPage, EveryBattleEndAsksTheIdentityOnce) {
  open();
  // Compared with a starting count, since identity requests may have been made before. A win and a
  // defeat add one each.
  const int before = requestsOf("06070");
  for (bool won : {true, false}) {
    core::MessageManager::dispatch(ModuleMsgEvent::FIGHT_RESULT, won);
    settle();
  }
  EXPECT_EQ(requestsOf("06070"), before + 2);
}

TEST_F(LootPage, AfterABattleTheHostOpensTheStatusPageForTheNewIdentity) {
  openStudent();
  // Finds a tab of the host's strip by its id. An unknown id gives an empty pointer.
  auto tab = [&](const std::string& id) {
    for (const auto& b : studentUI()->strip()->buttons())
      if (b->sname == id) return b;
    return modules::common::ButtomItemPtr();
  };
  ASSERT_TRUE(waitReply(ModuleMsgEvent::STUDENT_GET_LOOT_DATA, [&] { tapOn(tab("2")); }));
  frame();
  ASSERT_TRUE(lootUI());
  // Queued after the host has opened, so that it answers the request made after the battle and not
  // the host's first one. Status 3 differs from the current identity, which is what makes the host
  // swap the page.
  queue("06070", R"({"data":{"user_status":3,"list":[]}})");
  // A lost battle is enough here: this page asks for the identity whatever the result.
  ASSERT_TRUE(waitReply(ModuleMsgEvent::STUDENT_ROLE,
                        [] { core::MessageManager::dispatch(ModuleMsgEvent::FIGHT_RESULT, false); }));
  frame();
  EXPECT_FALSE(lootUI()) << "replaced";
  EXPECT_EQ(studentUI()->strip()->buttons().size(), 6u);
  auto status = ModuleManager::getModule(ModuleName::STUDENT_STATUS, false);
  EXPECT_TRUE(status && status->isShow());
}

TEST_F(LootPage, AHeadOpensTheOtherPlayersViewUntilItCloses) {
  open();
  tapOn(row("弟子乙")->_head);
  frame();
  ASSERT_TRUE(other());
  EXPECT_EQ(other()->opens.back()["id"].toInt(), 2002);
  EXPECT_EQ(lootUI()->_enterModName, ModuleName::OTHER);
  // Holding the view keeps the object alive after the manager has dropped it, so its destroy count
  // can still be read.
  auto view = other();
  core::MessageManager::dispatch(ModuleMsgEvent::OTHER_CLOSE);
  EXPECT_EQ(view->destroys, 1);
  EXPECT_TRUE(lootUI()->_enterModName.empty());
  // Destroying the page takes an open view with it.
  seconds(1);
  tapOn(row("弟子乙")->_head);
  frame();
  ASSERT_TRUE(other());
  view = other();
  ModuleManager::getModule(ModuleName::STUDENT_LOOT, false)->destroy();
  EXPECT_EQ(view->destroys, 1);
}

TEST_F(LootPage, RepliesOfTheWrongShapeCrashNothing) {
  // list1 is an object instead of a list and counts as empty. list2 holds a number, a string and
  // one record whose id is not a number: the record gets a row, but its button must send nothing.
  open(R"({"data":{"list1":{"id":1},"list2":[3,"x",{"id":"abc","user_name":"bad","role":"101","user_status":1}]}})");
  auto ui = lootUI();
  EXPECT_TRUE(ui->rows().empty());
  auto t = toasts();
  EXPECT_NE(std::find(t.begin(), t.end(), "没有手下败将"), t.end());
  ui->tabs()->changeClickBtnById(1);
  frame();
  ASSERT_EQ(ui->rows().size(), 1u) << "entries that are not records are skipped";
  tapOn(ui->rows()[0]->_choseBtn);
  settle();
  EXPECT_EQ(requestsOf("04018"), 0) << "no battle without an id";
}
