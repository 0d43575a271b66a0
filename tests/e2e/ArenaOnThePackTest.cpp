// The arena on the generated pack against the stand-in (scenario "arena"), by taps on the virtual
// clock: home, the arena building to the ranking tab, a role push leaving no challenge, the price
// dialog of a rival, its OK to a ranking battle played to its result panel, and the close back to
// a new arena on its ranking tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "data/SkillDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/biwuchang/BiWuChang.h"
#include "modules/biwuchang/view/BiwuchangUI.h"
#include "modules/biwuchang/view/PaiMingInfo.h"
#include "modules/biwuchang/view/PaiMingRank.h"
#include "modules/biwuchang/view/CaoLianSai.h"
#include "modules/biwuchang/view/JiangliPage.h"
#include "modules/biwuchang/view/PaiMingSai.h"
#include "modules/biwuchang/view/ZhankuangPage.h"
#include "modules/biwuchang/view/ZhankuangSubItem.h"
#include "modules/common/Alert.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "platform/input/TouchProcessor.h"
#include "platform/value/Json.h"
#include "support/fight/FightFixture.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"

namespace {

// What the screen check finds on this road that a player sees and accepts (none).
const std::vector<testsupport::Allow> kScreenFaults = {};

using core::ModuleManager;
using core::ModuleName;
using modules::biwuchang::BiWuChang;
using modules::fight::Fight;
using platform::Value;

// Finds the arena, fight and dialog objects afresh at each call, since battles destroy and rebuild
// the arena. The finders answer null while their object is absent, which makes them fit for
// polling in reach.
class ArenaOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  ArenaOnThePack() : ClientOnThePackTest("arena") {}
  void TearDown() override {
    // The listener captures this fixture, so it must leave the message manager before the fixture
    // goes. The static fight controller and arena assets are dropped while the client still
    // exists, ahead of the base teardown.
    core::MessageManager::removeListener(events::ModuleMsgEvent::MOD_SHOW, shows_);
    Fight::fightCtrl.reset();
    BiWuChang::assetManager().purge();
    ClientOnThePackTest::TearDown();
  }
  void beforeStart() override {
    // The function is kept in a member because removing the listener later takes the same object
    // that was added.
    shows_ = core::MsgFunc::anonymous([this](const platform::Args&) { ++modShows; });
    core::MessageManager::addListener(events::ModuleMsgEvent::MOD_SHOW, shows_);
  }

  static std::shared_ptr<BiWuChang> arena() {
    return std::dynamic_pointer_cast<BiWuChang>(ModuleManager::getModule(ModuleName::BIWUCHANG, false));
  }
  static std::shared_ptr<modules::biwuchang::PaiMingSai> paiming() {
    auto a = arena();
    return a && a->ui() ? a->ui()->paiming : nullptr;
  }
  static std::shared_ptr<Fight> fight() {
    return std::dynamic_pointer_cast<Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
  }
  static std::shared_ptr<modules::fight::FightOverUI> panel() {
    auto f = fight();
    return f && f->fightUI ? f->fightUI->fightOverUI() : nullptr;
  }
  // The panel object existing is not enough: it must sit on the alert layer with its close button
  // visible and on the stage, or a tap on the button would miss.
  static bool panelUp() {
    auto p = panel();
    return p && p->parent() == core::Layer3DManager::getInstance().alertLayer().get() && p->closeButton()->visible() &&
           p->closeButton()->stage();
  }
  // Returns the first alert from the bottom of the layer, or null when none is up.
  static std::shared_ptr<modules::common::Alert> alert() {
    auto layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; layer && i < layer->numChildren(); ++i)
      if (auto a = std::dynamic_pointer_cast<modules::common::Alert>(layer->getChildAt(i))) return a;
    return nullptr;
  }
  // Searches depth first and returns the first match. A hidden object with the right name is
  // passed over, but its children are still searched.
  static platform::DisplayObjectPtr byName(const platform::DisplayObjectPtr& o, const std::string& name) {
    if (!o) return nullptr;
    if (o->name() == name && o->visible()) return o;
    auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(o);
    for (int i = 0; c && i < c->numChildren(); ++i)
      if (auto f = byName(c->getChildAt(i), name)) return f;
    return nullptr;
  }
  // A finger on the rival grid from its middle, dy points down (up when negative), then lifted;
  // returns once the grid rests.
  void dragGrid(double dy) {
    // The bounds are taken in stage coordinates, the same space the touches use.
    const auto g = paiming()->rivalBox->getBounds(&stage());
    const double x = g.x + g.width / 2, y = g.y + g.height / 2;
    auto& touches = stage().touches();
    touches.began(x, y);
    frame(16);
    // Ten even moves, one per frame, so the grid sees a drag and not a jump: with dy at -300 each
    // move goes 30 up.
    for (int i = 1; i <= 10; ++i) {
      touches.moved(x, y + dy * i / 10);
      frame(16);
    }
    touches.ended(x, y + dy);
    frame(16);
    // The grid may glide on after the finger lifts, and card positions read during the glide would
    // be out of date at once.
    ASSERT_TRUE(reach([] { return !paiming()->rivalBox->isScrolling(); }));
  }
  std::vector<standin::LogEntry> sent(const std::string& id) const { return standin_->server().log().requests(id); }
  void step(const std::string& module, const std::string& png, std::vector<std::string> textures,
            std::vector<std::string> texts,
            std::vector<platform::DisplayObjectPtr> uses = {}, std::vector<std::string> veils = {},
            std::vector<testsupport::Allow> allow = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.veils = std::move(veils);
    s.allow = std::move(allow);
    s.module = module;
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    // Arena, fight and shared assets are all passed because one road crosses both modules and
    // their dialogs.
    s.managers = {&BiWuChang::assetManager(), &Fight::assetManager(), &core::Global::assetManager()};
    s.png = png;
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults)));
  }

  // Tests compare this count before and after an action to tell one showing from two or none.
  int modShows = 0;
  core::MsgFunc shows_;
};

}  // namespace

TEST_F(ArenaOnThePack, RankingTabPriceDialogBattleAndBackByTaps) {
  loginByTaps();
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  ASSERT_TRUE(reach([] { return !Fight::assetManager().isLoading(); }));
  // Skill 11 serves as a probe for a loaded skill table; the fixture's table is parsed only when
  // the client has not supplied it.
  if (!data::SkillDB::getInstance().get(11))
    data::SkillDB::getInstance().parse(testsupport::FightTest::fixture("tables/t01_hero_skill.json"));

  // 1. The arena building: the ranking tab, the top three and the rivals asked in that order.
  tap(byName(stage().shared(), "inter_1"));
  ASSERT_TRUE(becomesCurrent(ModuleName::BIWUCHANG)) << current();
  // The seven cards and the second rank slot are both waited for, since the two lists come from
  // separate requests.
  ASSERT_TRUE(reach([] { return paiming() && paiming()->rivalBox->cards().size() == 7 && paiming()->rankBox->slots[1]; }));
  ASSERT_EQ(sent("04012").size(), 1u);
  ASSERT_EQ(sent("04013").size(), 1u);
  // seq gives the order in the server's log, so this proves that the top three were asked for
  // before the rivals.
  EXPECT_LT(sent("04012")[0].seq, sent("04013")[0].seq);
  pumpFor(400);
  {
    // The notice stands clear of the swinging buttons; the first two rows of rivals and the tabs
    // are whole and take their taps; the third row waits under the grid's view.
    auto ui = arena()->ui();
    const auto& rivals = paiming()->rivalBox->cards();
    std::vector<platform::DisplayObjectPtr> used{ui->jiangliBtn, ui->zhankuangBtn, ui->caolianBtn};
    // Six cards are the two full rows; the seventh stands alone in the third row.
    for (int i = 0; i < 6; ++i) used.push_back(rivals[i]);
    step(ModuleName::BIWUCHANG, "arena_ranking.png", {"biwuchangBg", "biwuRankNo1"},
         {"每晚7点半结算当日排名奖励", "燕南天"}, used);
    const auto notice = testsupport::stageBounds(*paiming()->notice);
    for (const auto& b : {ui->jiangliBtn, ui->zhankuangBtn}) {
      const auto r = testsupport::stageBounds(*b);
      // Two spans overlap when each starts before the other ends. Only the horizontal spans are
      // compared: a notice ending at 300 and a button starting at 300 pass, while a button
      // starting at 299 fails.
      EXPECT_FALSE(r.x < notice.right() && notice.x < r.right()) << b->sname << " swings over the notice";
    }
    for (int i = 0; i < 6; ++i)
      EXPECT_LE(testsupport::stageBounds(*rivals[i]).bottom(), testsupport::stageBounds(*ui->paimingBtn).y)
          << "rival " << i;
    // The seventh card starts at or below the grid's lower edge, so none of it shows before the
    // drag.
    EXPECT_GE(testsupport::stageBounds(*rivals[6]).y, testsupport::stageBounds(*paiming()->rivalBox).bottom());

    // A drag brings the third row up: the seventh rival is whole above the tab buttons and takes
    // its tap (the scenario's seventh card is the player's own).
    dragGrid(-300);
    auto seventh = paiming()->rivalBox->cards().back();
    // Confirms that the last card in the list is also the seventh in the grid's own order before
    // it is tapped.
    ASSERT_EQ(paiming()->rivalBox->indexOf(seventh.get()), 6);
    step(ModuleName::BIWUCHANG, "arena_ranking_scrolled.png", {"biwuchangBg"}, {"每晚7点半结算当日排名奖励"},
         {seventh, ui->paimingBtn, ui->caolianBtn});
    EXPECT_LE(testsupport::stageBounds(*seventh).bottom(), testsupport::stageBounds(*ui->paimingBtn).y);
    tap(seventh);
    // The message box is held weakly and locked anew at each poll, as it may not exist until the
    // first message.
    EXPECT_TRUE(reach([] {
      auto box = modules::common::PublicMsgBox::mySp.lock();
      for (std::size_t i = 0; box && i < box->boxes().size(); ++i)
        if (box->boxes()[i]->msg == "不能挑战自己") return true;
      return false;
    }));
    // The refusal comes from the client itself: no battle request may have gone out.
    EXPECT_TRUE(sent("04010").empty());
    dragGrid(300);
    EXPECT_EQ(paiming()->rivalBox->verticalScrollPosition(), 0);
    // A box that is gone counts as empty. Waiting here keeps the message out of the later screen
    // checks.
    ASSERT_TRUE(reach([] {
      auto box = modules::common::PublicMsgBox::mySp.lock();
      return !box || box->boxes().empty();
    })) << "the toast fades";
  }

  // 2. No challenge left, one bought already: the second rival's price dialog.
  Value role = data::DataManager::getData("role_data").clone();
  role.set("pk_times", "0");
  role.set("pk_buy_times", "1");
  ASSERT_GT(standin_->server().push("08002", platform::json::stringify(role)), 0);
  // The label shows that the push has been handled; a tap before that could still be judged by the
  // old count of challenges.
  ASSERT_TRUE(reach([] { return arena()->ui()->info->timesText->text() == "挑战次数：0"; }));
  auto rival = paiming()->rivalBox->cards()[1];
  // The id is copied now because the arena and its cards are gone once the battle shows.
  const int rivalId = rival->roleId;
  tap(rival);
  // The dialog zooms in, so its buttons have their final place and size only after the zoom ends.
  ASSERT_TRUE(reach([] { return alert() && !alert()->zooming(); }));
  step(ModuleName::BIWUCHANG, "arena_price.png", {}, {"是否花费20元宝购买挑战次数？"}, {alert()->okBtn, alert()->cancelBtn},
       {"alertVeil", modules::common::Alert::NAME});

  // 3. OK with a battle queued: the request names the rival; the battle replaces the arena.
  standin_->server().queueReply("04010", platform::json::stringify(testsupport::BattleFixtures::whole()));
  tap(alert()->okBtn);
  ASSERT_TRUE(reach([&] { return sent("04010").size() == 1; }));
  EXPECT_EQ(sent("04010")[0].request["pk_user_id"].toInt(), rivalId);
  ASSERT_TRUE(becomesCurrent(ModuleName::FIGHT)) << current();
  EXPECT_TRUE(reach([] { return !arena(); })) << "destroyed once the battle shows";
  EXPECT_EQ(modules::fight::FightModel::getInstance().from, modules::fight::FightModel::FROM_BIWUCHANG_PAIMING);
  // The state is compared with "at or past", since the battle may run through several states
  // between two polls.
  ASSERT_TRUE(reach([] {
    return Fight::fightCtrl && Fight::fightCtrl->currState() >= modules::fight::FightControl::STATUS_HIDE_FIRSTNAME;
  }));
  // The expected textures come from the battle's own heroes, bosses left out: a hero whose res is
  // 101 would need "heroImg101".
  std::vector<std::string> wave;
  for (const auto& vo : modules::fight::FightModel::getInstance().heroList)
    if (!vo->isBoss) wave.push_back("heroImg" + vo->res.toText());
  step(ModuleName::FIGHT, "arena_battle.png", wave, {"回合:"});

  // 4. Played to the result panel.
  ASSERT_TRUE(reach([] { return panelUp(); }));
  step(ModuleName::FIGHT, "arena_result.png", {"fightoverBg"}, {});

  // 5. Its close: a new arena on the ranking tab, shown once, asking both lists again.
  const int showsBefore = modShows;
  // The battle is verified before the panel is closed, as the close takes the fight screen away.
  EXPECT_TRUE(battles_->verifyBattle());
  tap(panel()->closeButton());
  ASSERT_TRUE(becomesCurrent(ModuleName::BIWUCHANG)) << current();
  ASSERT_TRUE(reach([] { return paiming() && paiming()->rivalBox->cards().size() == 7; }));
  pumpFor(400);
  // The 400 pumped above leave time for a second showing to turn up, which would make the
  // difference 2.
  EXPECT_EQ(modShows - showsBefore, 1);
  EXPECT_EQ(arena()->ui()->tab, 1);
  // One request from the first arena and one from the new one, which takes over no list from its
  // predecessor.
  EXPECT_EQ(sent("04012").size(), 2u);
  EXPECT_EQ(sent("04013").size(), 2u);
  step(ModuleName::BIWUCHANG, "arena_back.png", {"biwuchangBg", "biwuRankNo1"}, {"每晚7点半结算当日排名奖励"});
}

TEST_F(ArenaOnThePack, DrillBattlePoppedPackRewardsReportsAndAReplayByTaps) {
  loginByTaps();
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  ASSERT_TRUE(reach([] { return !Fight::assetManager().isLoading(); }));
  if (!data::SkillDB::getInstance().get(11))
    data::SkillDB::getInstance().parse(testsupport::FightTest::fixture("tables/t01_hero_skill.json"));
  // Looked up at each call, because the battle destroys this arena and a kept pointer would show
  // the old drill page.
  auto drill = [] {
    auto a = arena();
    return a && a->ui() ? a->ui()->caolian : nullptr;
  };

  // 1. The arena building, then the drill tab.
  tap(byName(stage().shared(), "inter_1"));
  ASSERT_TRUE(becomesCurrent(ModuleName::BIWUCHANG)) << current();
  ASSERT_TRUE(reach([] { return paiming() && paiming()->rivalBox->cards().size() == 7; }));
  tap(arena()->ui()->caolianBtn);
  // Six cards are both rows of the drill page.
  ASSERT_TRUE(reach([&] { return drill() && drill()->box->cards().size() == 6; }));
  pumpFor(400);
  {
    // Both rows of drill cards end above the tab buttons.
    std::vector<platform::DisplayObjectPtr> used{drill()->studentBtn, drill()->newListBtn, arena()->ui()->paimingBtn};
    for (const auto& c : drill()->box->cards()) used.push_back(c);
    step(ModuleName::BIWUCHANG, "arena_drill.png", {"caolianBox", "caolianBg2"}, {"战胜所有操练对手领取操练礼包"}, used);
    for (const auto& c : drill()->box->cards())
      EXPECT_LE(testsupport::stageBounds(*c).bottom(), testsupport::stageBounds(*arena()->ui()->paimingBtn).y);
  }

  // 2. A face-down card: the turn-over, {4,16}, the battle with a pack pushed meanwhile, and back.
  standin_->server().queueReply("04016", platform::json::stringify(testsupport::BattleFixtures::whole()));
  auto card = drill()->box->cards()[0];
  const int id = card->roleId;
  tap(card);
  ASSERT_TRUE(reach([&] { return sent("04016").size() == 1; }));
  EXPECT_EQ(sent("04016")[0].request["pk_user_id"].toInt(), id);
  ASSERT_TRUE(becomesCurrent(ModuleName::FIGHT)) << current();
  // The old arena must be gone before the battle ends, so that a later arena() can only be the new
  // one.
  ASSERT_TRUE(reach([] { return !arena(); }));
  EXPECT_EQ(modules::fight::FightModel::getInstance().from, modules::fight::FightModel::FROM_BIWUCHANG_CAOLIAN);
  // The pack is pushed while no arena exists, so it has to be held somewhere until the drill page
  // is back to show it.
  Value pack = Value::object({{"data", Value::object({{"item_id", "3102"}})}});
  ASSERT_GT(standin_->server().push("04024", platform::json::stringify(pack)), 0);
  ASSERT_TRUE(reach([] { return panelUp(); }));
  EXPECT_TRUE(battles_->verifyBattle());
  tap(panel()->closeButton());
  ASSERT_TRUE(becomesCurrent(ModuleName::BIWUCHANG)) << current();
  // infoBox having a stage means that it is really displayed, not merely created.
  ASSERT_TRUE(reach([&] { return drill() && drill()->infoBox && drill()->infoBox->stage(); }));
  pumpFor(400);
  step(ModuleName::BIWUCHANG, "arena_drill_pack.png", {}, {"物品信息"}, {}, {"alertVeil", "caolianInfoBox"});
  // The box is taken off the alert layer directly, so it no longer covers the tabs tapped next.
  core::Layer3DManager::getInstance().removeToAlertLayer(drill()->infoBox);

  // 3. The ranking tab and the reward button.
  tap(arena()->ui()->paimingBtn);
  tap(arena()->ui()->jiangliBtn);
  ASSERT_TRUE(reach([] { return arena()->ui()->jiangli && !arena()->ui()->jiangli->rows.empty(); }));
  pumpFor(400);
  // The page covers the arena's frame, its swinging buttons and tabs included.
  step(ModuleName::BIWUCHANG, "arena_rewards.png", {"getFlag"}, {"礼包兑换"}, {arena()->ui()->jiangli->closeBtn},
       {"jiangliPage"});
  // Closed by a direct call, which uncovers the report button for the next tap.
  arena()->ui()->closeJiangli();

  // 4. The report button.
  tap(arena()->ui()->zhankuangBtn);
  ASSERT_TRUE(reach([] { return arena()->ui()->zhankuang && arena()->ui()->zhankuang->sub->list1->length() == 3; }));
  pumpFor(400);
  {
    // The headings stand between their arrows.
    auto page = arena()->ui()->zhankuang;
    // The row's replay button is reached through its renderer; the cast gives null if the row has
    // not been built as a report item.
    auto first = std::dynamic_pointer_cast<modules::biwuchang::ZhankuangSubItem>(page->sub->list1->rendererAt(0));
    ASSERT_TRUE(first);
    step(ModuleName::BIWUCHANG, "arena_reports.png", {}, {"前3名战斗记录", "击败了"},
         {page->closeBtn, page->zhan2, first->replayBtn}, {"zhankuangPage"});
    for (const std::string heading : {"前3名战斗记录", "个人记录"}) {
      SCOPED_TRACE(heading);
      std::vector<platform::Rectangle> arrows;
      platform::Rectangle text;
      // The heading is found in a pass of its own, because arrows may come before it among the
      // children and can be matched only once its bounds are known.
      for (int i = 0; i < page->sub->numChildren(); ++i) {
        auto c = page->sub->getChildAt(i);
        if (auto t = std::dynamic_pointer_cast<platform::TextField>(c); t && t->text() == heading) text = testsupport::stageBounds(*t);
      }
      for (int i = 0; i < page->sub->numChildren(); ++i) {
        auto c = page->sub->getChildAt(i);
        const auto r = testsupport::stageBounds(*c);
        // An arrow belongs to the heading when their vertical spans overlap, which leaves out the
        // arrows of the other heading.
        if (c->name() == "zhankuangArrow" && r.y < text.bottom() && r.bottom() > text.y) arrows.push_back(r);
      }
      ASSERT_EQ(arrows.size(), 2u);
      // Min and max make the check independent of which arrow comes first. With text from 100 to
      // 200 and arrows at 80 to 95 and 205 to 220, 95 is not past 100 and 205 is not before 200.
      EXPECT_LE(std::min(arrows[0].right(), arrows[1].right()), text.x);
      EXPECT_GE(std::max(arrows[0].x, arrows[1].x), text.right());
    }
  }

  // The top list on the report page's second tab, and back to the reports.
  {
    auto page = arena()->ui()->zhankuang;
    tap(page->zhan2);
    // rank can be null until its tab is opened, so it is tested before its list is read.
    ASSERT_TRUE(reach([&] { return page->rank && page->rank->list->length() > 0; }));
    pumpFor(400);
    step(ModuleName::BIWUCHANG, "arena_top.png", {"rankBg"}, {}, {page->closeBtn, page->zhan1}, {"zhankuangPage"});
    tap(page->zhan1);
    // A parent means that the reports are attached to the page again.
    ASSERT_TRUE(reach([&] { return page->sub->parent() != nullptr; }));
  }

  // 5. A replay over the hidden arena, and its close back to the page as it was.
  standin_->server().queueReply("04009", platform::json::stringify(testsupport::BattleFixtures::whole()));
  // The page is kept so that it can be compared by identity after the replay.
  auto page = arena()->ui()->zhankuang;
  auto row = std::dynamic_pointer_cast<modules::biwuchang::ZhankuangSubItem>(page->sub->list1->rendererAt(0));
  ASSERT_TRUE(row);
  tap(row->replayBtn);
  ASSERT_TRUE(reach([&] { return sent("04009").size() == 1; }));
  // Unlike the drill battle, a replay keeps the arena alive and only hides it. It stays the
  // current module too, as the next check shows.
  ASSERT_TRUE(reach([] { return fight() && fight()->isShow() && arena() && !arena()->isShow(); }));
  EXPECT_EQ(current(), ModuleName::BIWUCHANG);
  // Counts the requests of module 4 over the whole log, whatever their command, so any list asked
  // for again after the replay would raise the number.
  const auto mod4Requests = [&] {
    std::size_t n = 0;
    for (const auto& e : standin_->server().log().snapshot())
      if (e.kind == standin::LogEntry::Kind::Request && e.mod == 4) ++n;
    return n;
  };
  pumpFor(1500);
  // Built by hand because step has no way to say which modules are hidden and which are shown over
  // them.
  testsupport::ScreenStep s;
  s.module = ModuleName::BIWUCHANG;
  s.hidden = {ModuleName::BIWUCHANG};
  s.shown = {ModuleName::FIGHT};
  s.managers = {&BiWuChang::assetManager(), &Fight::assetManager(), &core::Global::assetManager()};
  s.png = "arena_replay.png";
  EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults)));
  ASSERT_TRUE(reach([] { return panelUp(); }));
  // Both counts are taken just before the close, so the checks below cover only what the return to
  // the arena sets off.
  const int showsAtClose = modShows;
  const auto asked = mod4Requests();
  EXPECT_TRUE(battles_->verifyBattle());
  tap(panel()->closeButton());
  ASSERT_TRUE(reach([] { return arena() && arena()->isShow(); }));
  pumpFor(400);
  // The same page object, not an equal new one: the return must not rebuild the arena's pages.
  EXPECT_EQ(arena()->ui()->zhankuang, page);
  EXPECT_TRUE(page->stage()) << "the report page as it was";
  EXPECT_EQ(modShows, showsAtClose) << "goback dispatches no mod_show";
  EXPECT_EQ(mod4Requests(), asked);
  step(ModuleName::BIWUCHANG, "arena_replay_back.png", {}, {"前3名战斗记录"}, {page->closeBtn}, {"zhankuangPage"});
}
