// The temple frame: its first page from the state reply, the page protocol, the token strip,
// the run-wide exchange tables and the lobby's hook.
#include <gtest/gtest.h>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/home/FeatureHooks.h"
#include "support/data/BusRecorder.h"
#include "modules/heroTemple/TempleState.h"
#include "support/data/Json.h"
#include "support/temple/TempleFixture.h"

namespace {

using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using modules::home::FeatureHooks;
using platform::Value;
using testsupport::BusRecorder;

// Enters the temple with chosen 03016 replies and checks which page each leads to, then drives the
// pages over the message bus. A visit object opens GET_TOKEN, a visit of another kind opens
// recruitment, and data that is not an object opens no page. CHILD_MOD_CHANGE destroys the old
// page and sets the strip, while CHILD_MOD_CLOSE brings recruitment back. The exchange tables are
// static, so a value set by one reply stays until another replaces it.
Value visitRecord(int phase) {
  return Value::object({{"hero_id1", "201"}, {"hero_id2", "202"}, {"hero_id3", "203"}, {"token_number1", "1"},
                        {"token_number2", "2"}, {"token_number3", "3"}, {"item_id", "239"}, {"phase", phase}});
}

class TempleHost : public testsupport::TempleTest {};

TEST_F(TempleHost, WithoutAVisitTheFirstPageIsRecruitmentAndTheHookNamesIt) {
  showHud();
  // Silence covers the first request only: the request is counted but gets no answer, and the
  // second entry below is answered normally.
  queueSilence("03016");
  ModuleManager::switchModule(ModuleName::HERO_TEMPLE);
  ASSERT_TRUE(waitFor([&] { return temple() && temple()->isShow() && requestsOf("03016") == 1; }));
  EXPECT_EQ(FeatureHooks::heroTempleChildPage(), "") << "no page before the state reply";
  seconds(6);
  EXPECT_EQ(page(), "") << "no reply: the frame stays without a page";
  EXPECT_TRUE(temple()->_heroTempleUI->stripShown());

  // The next temple asks again and gets the scenario's state.
  ModuleManager::switchModule(ModuleName::HOME);
  ModuleManager::switchModule(ModuleName::HERO_TEMPLE);
  ASSERT_TRUE(waitFor([&] { return visitUI() != nullptr && visitUI()->stage(); }));
  EXPECT_EQ(page(), ModuleName::HERO_VISIT);
  EXPECT_EQ(FeatureHooks::heroTempleChildPage(), ModuleName::HERO_VISIT);
  EXPECT_EQ(tokenUI(), nullptr);
}

TEST_F(TempleHost, AnUnfinishedVisitOpensTheVisitPageAndBuildsNoRecruitmentPage) {
  // The recorder has to listen before the temple opens, since the destroy message goes out during
  // entry.
  BusRecorder bus({ModuleMsgEvent::MODULE_HEROVISIT_DESTROY});
  queue("03016", Value::object({{"data", Value::object({{"visit", visitRecord(2)}})}}));
  openTemple();
  EXPECT_EQ(page(), ModuleName::GET_TOKEN);
  ASSERT_TRUE(tokenUI());
  EXPECT_EQ(ModuleManager::getModule(ModuleName::HERO_VISIT, false), nullptr);
  EXPECT_EQ(bus.count(ModuleMsgEvent::MODULE_HEROVISIT_DESTROY), 1) << "dispatched though no recruitment page was built";
  // Phases count from 0, so phase 2 carries the caption of the third round.
  EXPECT_EQ(tokenUI()->phaseButton()->caption(), modules::common::ButtomItem::spacedCaption("三顾"));
}

TEST_F(TempleHost, TheStripIsOffOnlyForTheHeroBookAndACloseBringsBackRecruitment) {
  openTemple();
  const auto ui = temple()->_heroTempleUI;
  // The change message and enterModule are separate steps. The changes further down come without
  // enterModule, and the strip still follows them at once.
  MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CHANGE, std::string(ModuleName::HERO_BOOK));
  ModuleManager::enterModule(ModuleName::HERO_BOOK);
  frame();
  EXPECT_FALSE(ui->stripShown());
  EXPECT_EQ(ModuleManager::getModule(ModuleName::HERO_VISIT, false), nullptr) << "the old page is destroyed";
  EXPECT_EQ(page(), ModuleName::HERO_BOOK);
  MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CHANGE, std::string(ModuleName::HERO_BREAK_LIST));
  EXPECT_TRUE(ui->stripShown());
  EXPECT_EQ(recording(ModuleName::HERO_BOOK), nullptr) << "the book is destroyed by the next change";

  MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CHANGE, std::string(ModuleName::HERO_BOOK));
  EXPECT_FALSE(ui->stripShown());
  MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CLOSE);
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
  EXPECT_TRUE(ui->stripShown());
  EXPECT_EQ(page(), ModuleName::HERO_VISIT);
}

TEST_F(TempleHost, TheStripFollowsRolePushesWhilePagesAreOpen) {
  openTemple();
  const auto ui = temple()->_heroTempleUI;
  EXPECT_EQ(ui->tokenText(1)->text(), "6");
  EXPECT_EQ(ui->tokenText(2)->text(), "0");
  // The push names only two of the tokens and sends them as text. The open strip takes the new
  // counts without the temple being entered again.
  pushRole(Value::object({{"token1", "9"}, {"token3", "4"}}));
  EXPECT_EQ(ui->tokenText(1)->text(), "9");
  EXPECT_EQ(ui->tokenText(3)->text(), "4");
}

TEST_F(TempleHost, ExchangeTablesKeepTheirValueUnlessAReplySetsThem) {
  using modules::expSwap::ExpSwapUI;
  using modules::soulSwap::SoulSwapUI;
  openTemple();
  EXPECT_EQ(ExpSwapUI::NEED_NUM, 3) << "swap_num never sent";
  EXPECT_EQ(SoulSwapUI::TYPES, std::vector<int>({2}));
  EXPECT_EQ(SoulSwapUI::SOUL_IDS, std::vector<std::vector<int>>({{5105, 5106, 5103}}));
  EXPECT_EQ(SoulSwapUI::SHOW_LEVEL, std::vector<std::vector<int>>({{1, 20, 50}}));

  // The cases run in order on the same static tables, so each expects what the earlier ones left.
  // The first reads "3" and 4 alike as numbers. A swap_num of 0 keeps the 5, and values of the
  // wrong kind keep {3, 4}, but an empty list is a valid value and clears the types.
  struct Case {
    const char* json;
    int need;
    std::vector<int> types;
  } cases[] = {
      {R"({"swap_num":5,"type":["3",4]})", 5, {3, 4}},
      {R"({"swap_num":0})", 5, {3, 4}},
      {R"({"type":"x","soulIds":7,"show_level":[1]})", 5, {3, 4}},
      {R"({"type":[]})", 5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    modules::heroTemple::TempleState::applyTables(testsupport::J(c.json));
    EXPECT_EQ(ExpSwapUI::NEED_NUM, c.need);
    EXPECT_EQ(SoulSwapUI::TYPES, c.types);
    EXPECT_EQ(SoulSwapUI::SOUL_IDS.size(), 1u);
  }
}

TEST_F(TempleHost, StatesOfTheWrongShapeOpenWhatTheRulesSay) {
  // Only the kind of the visit value picks the page. The last record has unusable ids and a phase
  // of "9", yet it is an object and so opens GET_TOKEN.
  struct Case {
    const char* body;
    const char* page;
  } cases[] = {
      {R"({"data":[1,2]})", ""},
      {R"({"data":"x"})", ""},
      {R"({"data":{"visit":7}})", ModuleName::HERO_VISIT},
      {R"({"data":{"visit":"yes"}})", ModuleName::HERO_VISIT},
      {R"({"data":{"visit":{"hero_id1":"../x","hero_id2":"a b","item_id":"999","phase":"9"}}})", ModuleName::GET_TOKEN},
  };
  showHud();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    (*server)->queueReply("03016", c.body);
    // A fresh recorder each round, made before the switch, so a count of 1 means this round's
    // reply.
    BusRecorder state({"03016"});
    ModuleManager::switchModule(ModuleName::HERO_TEMPLE);
    ASSERT_TRUE(waitFor([&] { return state.count("03016") == 1; }));
    frames(5);
    EXPECT_EQ(page(), c.page);
    EXPECT_FALSE(barUp());
    // Leaving the temple makes the next round's switch enter it anew and ask for the state again.
    ModuleManager::switchModule(ModuleName::HOME);
  }
}

}  // namespace
