// The dungeon on the generated pack against the stand-in (scenario "dungeon"), played by taps as
// the lobby's road runs it: login, home, the HUD's adventure entry, the chapter map and its second
// page, a building; home and in again; and a login with the first-dungeon walk running.
#include <gtest/gtest.h>

#include <memory>

#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/fight/Fight.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/FubenUI.h"
#include "modules/fuben/view/bigmap/FubenBigMap.h"
#include "modules/guide/Guide02.h"
#include "modules/start/Start.h"
#include "modules/start/ui/AccountPanel.h"
#include "modules/start/ui/StartUI.h"
#include "platform/input/TouchProcessor.h"
#include "platform/settings/Settings.h"
#include "platform/value/Json.h"
#include "shell/Test99.h"
#include "modules/common/Alert.h"
#include "modules/fuben/view/npcmap/NodeModeSelect.h"
#include "modules/fuben/view/npcmap/NpcMap.h"
#include "modules/fuben/view/npcmap/SaodangResult.h"
#include "modules/fuben/view/smallmap/FubenSmallMap.h"
#include "support/display/RenderFixture.h"
#include "support/fight/BattleWatch.h"
#include "support/fuben/FubenReplies.h"
#include "support/pack/EndSession.h"
#include "support/pack/OnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {};


using core::ModuleManager;
using core::ModuleName;
using modules::fuben::Fuben;
using modules::fuben::FubenModel;

class DungeonOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the derived
    // part would still start a server and a renderer for a skipped test.
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>("dungeon");
    ASSERT_TRUE(standin_->running());
    auto& s = platform::Settings::instance();
    s.set("game.account_host", "127.0.0.1");
    s.set("game.account_port", static_cast<double>(standin_->httpPort()));
    conf::GameConfig::applySettings();
    // The model is a singleton that outlives each test, so it is disposed here and again in
    // TearDown to keep one test's dungeon progress out of the next.
    FubenModel::getInstance().dispose();
    render_ = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render_->ok());
  }
  void TearDown() override {
    // battles_ is null until login() has started the shell, for instance after a skip. EXPECT is
    // used because an ASSERT would return here and leave the session below unclosed.
    if (battles_) { EXPECT_TRUE(battles_->verify(0)); }
    battles_.reset();
    testsupport::endClientSession({shell_, standin_, storage_, render_},
                                  {.packState = [this] { OnThePackTest::TearDown(); },
                                   .afterShell =
                                       [] {
                                         // These are statics, not fixture members, so destroying
                                         // the fixture does not release them.
                                         modules::fight::Fight::fightCtrl.reset();
                                         modules::fight::Fight::assetManager().purge();
                                         Fuben::assetManager().purge();
                                         FubenModel::getInstance().dispose();
                                       },
                                   .afterPackState = [] { core::Global::setGuide(""); }});
  }
  // Gives an empty string when no module is current, so callers can compare it or print it in a
  // failure message without a null check.
  static std::string current() {
    auto m = ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }
  // Virtual time bounded at 60 s for a step.
  bool reached(const std::function<bool()>& pred) {
    // The deadline also ends the pump, so the predicate is asked once more to tell success from
    // timeout. Started at 5000 ms, the pump stops past 65000 ms and the result is false unless
    // pred() holds then. Predicates run many times and must bear repetition.
    const double until = platform::Clock::instance().nowMs() + 60000;
    return pumpUntil([&] { return pred() || platform::Clock::instance().nowMs() > until; }) && pred();
  }
  bool shown(const std::string& name) {
    // The name is compared first: a match proves that a current module exists, so the isShow()
    // call after it has an object to work on.
    return reached([&] { return current() == name && ModuleManager::getCurrentModule()->isShow(); });
  }
  // Touches the centre of the object's stage bounds: x 100, y 200, width 80, height 40 gives (140,
  // 220). The touch goes to a point, not to the object, so something lying above it can take the
  // tap. A failed ASSERT leaves only this helper; the calling test runs on.
  void tap(const platform::DisplayObjectPtr& o) {
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
    const auto r = o->getBounds(shell_->stage3D().get());
    shell_->stage3D()->touches().tap(r.x + r.width / 2, r.y + r.height / 2);
    frame(400);
  }
  // Leaves the client on the home screen. Its ASSERTs return only from this method, so each test
  // checks HasFatalFailure() before going on. Replies meant for the login itself must be queued
  // before the call.
  void login() {
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
    battles_ = std::make_unique<testsupport::BattleWatch>();
    // Looks the module up anew on each call, since the start screen does not exist yet when
    // polling begins; null means not there yet.
    auto loginScreen = [] {
      auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
      return start ? start->ui() : nullptr;
    };
    ASSERT_TRUE(reached([&] { return loginScreen() && loginScreen()->enterShown(); })) << current();
    auto ui = loginScreen();
    tap(ui->passportBtn());
    auto panel = ui->accountPanel();
    ASSERT_TRUE(panel);
    // The mode switch is a toggle, so it is tapped only when the panel is not already in login
    // mode.
    if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
    // Each field is tapped before its text is typed, so the input is reached the way a player
    // reaches it.
    tap(panel->account()->input());
    panel->account()->input()->typeText("u1001");
    tap(panel->password()->input());
    panel->password()->input()->typeText("abc123");
    tap(panel->loginButton());
    ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  }
  std::shared_ptr<Fuben> dungeon() {
    return std::dynamic_pointer_cast<Fuben>(ModuleManager::getModule(ModuleName::FUBEN, false));
  }
  modules::bottommenu::BottomUIPtr hud() { return modules::bottommenu::BottomMenu::current(); }
  void enterDungeon() {
    auto h = hud();
    ASSERT_TRUE(h);
    tap(h->fightArea);
    ASSERT_TRUE(shown(ModuleName::FUBEN)) << current();
  }
  int heard(const std::string& id) { return static_cast<int>((*standin_)->log().requests(id).size()); }
  // The optional groups are positional: a caller that needs only veils passes {} for controls and
  // allow, as the award step does. The vectors are taken by value and moved into the step.
  void step(const std::string& png, std::vector<std::string> textures, std::vector<std::string> texts,
            std::vector<platform::DisplayObjectPtr> uses = {}, std::vector<std::string> controls = {},
            std::vector<testsupport::Allow> allow = {}, std::vector<std::string> veils = {}) {
    testsupport::ScreenStep s;
    s.veils = std::move(veils);
    s.uses = std::move(uses);
    s.controls = std::move(controls);
    s.allow = std::move(allow);
    s.module = ModuleName::FUBEN;
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers.push_back(&Fuben::assetManager());
    s.png = png;
    testsupport::screenStep(render_->renderer(), *shell_->stage3D(), testsupport::allowing(s, kScreenFaults));
  }

  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
  std::unique_ptr<testsupport::BattleWatch> battles_;
};

TEST_F(DungeonOnThePack, TheChapterMapByTapsThenHomeAndBackToTheNodeMap) {
  login();
  if (HasFatalFailure()) return;
  enterDungeon();
  if (HasFatalFailure()) return;
  auto f = dungeon();
  ASSERT_TRUE(f && f->ui());
  EXPECT_EQ(f->ui()->enter(), "bigmap");
  auto map = f->ui()->bigMap();
  ASSERT_TRUE(map);
  // The map object can exist before its first page does, and the step below reads that page's
  // first item.
  ASSERT_TRUE(reached([&] { return map->pageView(0) != nullptr; }));
  // The expected name is read from the client's own role data after login, so the check follows
  // the fixture instead of a fixed text.
  const std::string player = data::DataManager::getData("role_data")["user_name"].toText();
  step("dungeon_chapter_map.png", {"bigmap", "map20", "pageArrow"}, {"初入江湖", player},
       {map->pageView(0)->items()[0]->building()});
  EXPECT_EQ(heard("04030"), 1);

  // The second page after a swipe.
  auto& t = shell_->stage3D()->touches();
  // A drag in six moves of 60 to the left, x going 460, 400 and so on to 160, with a frame after
  // each so that the pages see a movement and not one jump. The release is at the last point, 360
  // from the start.
  t.began(520, 600);
  frame();
  for (int i = 1; i <= 6; ++i) {
    t.moved(520 - 60 * i, 600);
    frame();
  }
  t.ended(160, 600);
  // Both conditions matter: the index alone could already read 1 while the page is still sliding,
  // and positions taken then would be stale for the taps that follow.
  ASSERT_TRUE(reached([&] { return map->pages()->horizontalPageIndex() == 1 && !map->pages()->isScrolling(); }));
  frames(30);
  EXPECT_EQ(map->strip()->dots()->selectedIndex(), 1);
  step("dungeon_chapter_map_page2.png", {"bigmap", "map20"}, {"威震武林"}, {map->strip()->leftArrow()});

  // Back to the first page by its arrow, and a tap on its opened building.
  tap(map->strip()->leftArrow());
  ASSERT_TRUE(reached([&] { return map->pages()->horizontalPageIndex() == 0 && !map->pages()->isScrolling(); }));
  frames(30);
  tap(map->pageView(0)->items()[0]->building());
  // Request and screen change are awaited apart, so a failure shows whether the tap sent nothing
  // or the reply did not open the node map.
  ASSERT_TRUE(reached([&] { return heard("04029") == 1; }));
  ASSERT_TRUE(reached([&] { return f->ui() && f->ui()->enter() == "npcmap"; }));

  // Home through the HUD, then in again: the node map, without a second {4,30}.
  tap(hud()->homeBtn);
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  // f shares ownership of the module, so it can still be asked after leaving; it must be hidden,
  // not merely covered.
  EXPECT_FALSE(f->isShow());
  enterDungeon();
  if (HasFatalFailure()) return;
  EXPECT_EQ(dungeon()->ui()->enter(), "npcmap");
  // The count is still 1 from the first entry, which shows that coming back reused the progress
  // already loaded.
  EXPECT_EQ(heard("04030"), 1);
}

TEST_F(DungeonOnThePack, ALoginWithTheWalkRunningOpensTheChapterMapUnderIt) {
  // The role of this login has the first-dungeon walk still to do.
  auto role = platform::json::parse(R"({"data":{}})").value;
  {
    auto body = (*standin_)->fixtures().socketBody("02006", false);
    ASSERT_TRUE(body);
    auto parsed = platform::json::parse(*body);
    ASSERT_TRUE(parsed.ok);
    role = parsed.value;
    role["data"].set("guide_setp", "1,0,0,0,0,0,0,0");
    (*standin_)->queueReply("02006", platform::json::stringify(role));
  }
  login();
  if (HasFatalFailure()) return;
  core::ModuleManager::switchModule(ModuleName::FUBEN);
  ASSERT_TRUE(shown(ModuleName::FUBEN)) << current();
  auto f = dungeon();
  ASSERT_TRUE(f->guide02());
  // The walk hangs in the shared window layer and not inside the dungeon's own view, which is what
  // puts it above the chapter map.
  EXPECT_EQ(f->guide02()->parent(), core::Layer3DManager::getInstance().windowLayer.get());
  EXPECT_EQ(f->ui()->enter(), "bigmap");
  // The guide gets its map item some time after the module shows, so the identity check below has
  // to wait for it.
  ASSERT_TRUE(reached([&] { return f->guide02()->mapItem != nullptr; }));
  EXPECT_EQ(f->guide02()->mapItem, f->ui()->bigMap()->pageView(0)->guideGetMapItem());
  // The tutorial's dim takes the tap that moves its dialogue on.
  step("dungeon_walk.png", {"bigmap", "map20"}, {"初入江湖"}, {}, {"guideTalk"},
       {{"bigmap at * covered by nine-slice in guideTalk",
         "the tutorial's dialogue is drawn over the chapter map at this step by design"}},
       {"guideDim"});
}

// The node map road: its sweep through the difficulty choice, the award page, the drop list,
// paging, the node path map and a node entered from there.
TEST_F(DungeonOnThePack, TheNodeMapRoadByTaps) {
  namespace fb = testsupport::fuben;
  // The fixture's node list is put inside the progress reply, and that reply is queued before
  // login. This is why the dungeon opens straight on the node map here, with no building tapped
  // and no 04029 request sent.
  const platform::Value nodes = platform::json::parse(*(*standin_)->fixtures().socketBody("04029", false)).value["data"]["nodeList"];
  (*standin_)->queueReply("04030", fb::progress({101, 102, 301}, nodes));
  login();
  if (HasFatalFailure()) return;
  enterDungeon();
  if (HasFatalFailure()) return;
  auto f = dungeon();
  ASSERT_EQ(f->ui()->enter(), "npcmap");
  auto map = f->ui()->npcMap();
  ASSERT_TRUE(map);
  step("dungeon_npcmap.png", {"npcmapBg", "headBox", "box02"}, {"山道", "山贼头目"},
       {map->saodangBtn, map->box(), map->plate(), map->nextBtn, map->list()->slots()[0]});

  // The sweep of the hard twin through the choice.
  tap(map->saodangBtn);
  // The sweep button only sets this flag; the sweep itself still needs a slot, a difficulty and
  // the confirmation.
  ASSERT_TRUE(FubenModel::getInstance().isStartSaodang);
  auto slot = map->list()->slots()[0];
  tap(slot->touchArea());
  auto popup = slot->modeSelect();
  ASSERT_TRUE(popup && popup->isOpen());
  step("dungeon_mode_select.png", {"hard2", "simple1"}, {"难度选择"},
       {popup, popup->hardBtn, popup->simpleBtn, popup->enterBtn, popup->closeBtn}, {}, {}, {"alertVeil"});
  tap(popup->hardBtn);
  tap(popup->enterBtn);
  std::shared_ptr<modules::common::Alert> ask;
  // The question is not exposed by the map, so it is searched for among the alert layer's children
  // by type. With several alerts the last one found, the topmost, is kept.
  ASSERT_TRUE(reached([&] {
    auto layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; i < layer->numChildren(); ++i)
      if (auto a = std::dynamic_pointer_cast<modules::common::Alert>(layer->getChildAt(i))) ask = a;
    return ask != nullptr;
  }));
  EXPECT_EQ(ask->label->text(), "需要花费72点体力进行扫荡吗？");
  frames(8);
  tap(ask->okBtn);
  ASSERT_TRUE(reached([&] { return heard("04049") == 1; }));
  std::shared_ptr<modules::fuben::SaodangResult> result;
  ASSERT_TRUE(reached([&] {
    auto layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; i < layer->numChildren(); ++i)
      if (auto r = std::dynamic_pointer_cast<modules::fuben::SaodangResult>(layer->getChildAt(i))) result = r;
    // The page can be in the layer before its title is there, and the picture check needs the
    // title.
    return result && result->title();
  }));
  frames(20);
  step("dungeon_sweep_result.png", {"saodangWord"}, {}, {result->okBtn});
  tap(result->okBtn);
  // result keeps the closed page alive, so its missing parent can be read as proof that it left
  // the screen.
  ASSERT_TRUE(reached([&] { return !result->parent(); }));

  // The award page and a claim; the drop list from the map name; the next map.
  tap(map->box());
  ASSERT_TRUE(map->awardPage());
  step("dungeon_award.png", {}, {"完美通关"},
       {map->awardPage(), map->awardPage()->getBtn, map->awardPage()->closeBtn}, {}, {}, {"alertVeil"});
  // Claiming does not rely on the page closing by itself; the close button is tapped separately
  // after the request is seen.
  tap(map->awardPage()->getBtn);
  ASSERT_TRUE(reached([&] { return heard("04005") == 1; }));
  tap(map->awardPage()->closeBtn);
  tap(map->plate());
  ASSERT_TRUE(map->dropList());
  step("dungeon_drops.png", {}, {"场景掉落"}, {map->dropList()->closeBtn});
  tap(map->dropList()->closeBtn);
  (*standin_)->queueReply("04029", fb::nodeList(platform::Value::array({fb::nodeRecord(1004, 102, 0, 0)})));
  tap(map->nextBtn);
  // One is the right count although the node map has been open all along: its first nodes came
  // with the queued progress, so this is the first 04029 of the test.
  ASSERT_TRUE(reached([&] { return heard("04029") == 1; }));
  // Waits for the reply to be applied, not just asked for. The queued list has a single node, 1004
  // of map 102, hence a size of 1.
  ASSERT_TRUE(reached([&] { return FubenModel::getInstance().getSimpleNpc().size() == 1; }));

  // The node path map of the current map, and a node entered from there.
  f->openSmallMap(FubenModel::getInstance().mapId);
  auto path = f->ui()->smallMap();
  ASSERT_TRUE(path);
  // The picture loads after the view opens, so the view being present is not enough for the screen
  // check.
  ASSERT_TRUE(reached([&] { return Fuben::assetManager().getTexture("smallMap1") != nullptr; }));
  frames(5);
  ASSERT_EQ(path->path()->markers().size(), 1u);
  std::vector<platform::DisplayObjectPtr> pathUses{path->path()->markers()[0]};
  // Either arrow may be absent or hidden, depending on the map's neighbours; only visible ones are
  // added to the controls that must be usable.
  for (const auto& b : {path->path()->prevBtn, path->path()->nextBtn})
    if (b && b->visible()) pathUses.push_back(b);
  step("dungeon_path_map.png", {"smallMap1"}, {path->starTotal()->text()}, pathUses,
       {"drop", "saodang", "close", "box"});
  tap(path->path()->markers()[0]);
  ASSERT_TRUE(reached([&] { return heard("04032") == 1; }));
  ASSERT_TRUE(reached([&] { return f->ui()->enter() == "grid"; }));

  // The exit to the chapter map, and home through the HUD.
  f->openSmallMap(FubenModel::getInstance().mapId);
  // Closing the path map leads to the chapter map, even though it was opened from the grid this
  // time.
  tap(f->ui()->smallMap()->closeBtn);
  ASSERT_TRUE(reached([&] { return f->ui()->enter() == "bigmap"; }));
  tap(hud()->homeBtn);
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
}

}  // namespace
