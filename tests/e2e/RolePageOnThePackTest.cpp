// The role page by taps on the generated pack against the stand-in (scenario "role_page"): the
// HUD's hero button, a swipe to the second formation hero, the title table opened from the main
// hero's plate and closed, hero information from a picture, its change button to the formation
// page and that page's close button back to the role page.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "conf/GameConfig.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/KitButton.h"
#include "modules/drop/Drop.h"
#include "modules/heroInfo/HeroInfo.h"
#include "modules/home/Home.h"
#include "modules/role/Role.h"
#include "modules/start/Start.h"
#include "modules/team/Team.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/settings/Settings.h"
#include "shell/Test99.h"
#include "HeroPageFoot.h"
#include "support/display/RenderFixture.h"
#include "support/pack/EndSession.h"
#include "support/pack/OnThePack.h"
#include "support/pack/PackLook.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


class RolePageOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>("role_page");
    ASSERT_TRUE(standin_->running());
    auto& s = platform::Settings::instance();
    s.set("game.account_host", "127.0.0.1");
    s.set("game.account_port", static_cast<double>(standin_->httpPort()));
    conf::GameConfig::applySettings();
    modules::home::Home::createBottomMenu = false;
    render_ = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render_->ok());
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
  }
  void TearDown() override {
    testsupport::endClientSession({shell_, standin_, storage_, render_},
                                  {.packState = [this] { OnThePackTest::TearDown(); }});
  }
  void pumpFor(double virtualMs) {
    const double end = platform::Clock::instance().nowMs() + virtualMs;
    pumpUntil([end] { return platform::Clock::instance().nowMs() >= end; });
  }
  static std::string current() {
    auto m = ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }
  bool shown(const std::string& name) {
    return pumpUntil([&] { return current() == name && ModuleManager::getCurrentModule()->isShow(); });
  }
  platform::Stage& stage() { return *shell_->stage3D(); }
  platform::Point centre(const platform::DisplayObject& o) {
    const auto r = o.getBounds(&stage());
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void tapAt(double x, double y) {
    stage().touches().tap(x, y);
    frame(400);
  }
  void tap(const platform::DisplayObjectPtr& o) {
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
    const auto p = centre(*o);
    tapAt(p.x, p.y);
  }
  bool step(const std::string& png, const std::vector<std::string>& textures, const std::vector<std::string>& texts,
            const std::vector<std::string>& shownToo = {}, const platform::assets::AssetManager* own = nullptr,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = ModuleName::HERO;
    s.shown = shownToo;
    s.png = png;
    s.textures = textures;
    s.texts = texts;
    if (own) s.managers.push_back(own);
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
  void login() {
    auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
    ASSERT_TRUE(pumpUntil([&] {
      start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
      return start && start->ui() && start->ui()->enterShown();
    }));
    auto ui = start->ui();
    tap(ui->passportBtn());
    auto panel = ui->accountPanel();
    ASSERT_TRUE(panel);
    if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
    tap(panel->account()->input());
    panel->account()->input()->typeText("u1001");
    tap(panel->password()->input());
    panel->password()->input()->typeText("abc123");
    tap(panel->loginButton());
    ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  }
  // A horizontal drag across the pictures by dx points, then time for the snap.
  void swipe(const modules::role::RoleUI& page, double dx) {
    const auto p = centre(*page._scroller);
    auto& t = stage().touches();
    t.began(p.x, p.y);
    for (int i = 1; i <= 10; ++i) {
      frame();
      t.moved(p.x + dx * i / 10, p.y);
    }
    frame();
    t.ended(p.x + dx, p.y);
    pumpFor(1500);
  }
  // Each slot's picture lies clear of its neighbours in the column (the level badge of a worn piece
  // stays whole), and an empty slot still says its kind with its plus mark on.
  void expectSlotsReadable(const modules::role::RoleUI& page) {
    static const char* const kKinds[] = {"攻击", "防御", "身法", "气血"};
    std::vector<platform::DisplayObjectPtr> boxes;
    std::vector<bool> empty;
    for (const auto& b : page._equipBoxes) boxes.push_back(b), empty.push_back(b->_itemData.isNullish());
    for (const auto& b : page._gestBoxes) boxes.push_back(b), empty.push_back(b->_gestData.isNullish());
    ASSERT_EQ(boxes.size(), 8u);
    ASSERT_TRUE(std::find(empty.begin(), empty.end(), false) != empty.end()) << "no worn piece on the road";
    render_->renderer().renderFrame(stage());
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(render_->renderer().readPixels(), SDL_FreeSurface);
    ASSERT_TRUE(shot);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(boxes[i]);
      ASSERT_TRUE(box && box->numChildren() > 0);
      const auto picture = box->getChildAt(0)->getBounds(&stage());
      if (i % 4 != 3) {
        auto below = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(boxes[i + 1]);
        const auto next = below->getChildAt(0)->getBounds(&stage());
        EXPECT_LE(picture.y + picture.height, next.y) << "slot " << i + 1 << " lies under the one below it";
      }
      // The kind's letters are matched pixel for pixel as the pack drew them; SDL's software
      // renderer samples the nearest texel and does not give them back exactly, so only the
      // smoothed route reads them.
      if (!empty[i] || render_->renderer().driverName() == "software") continue;
      const SDL_Rect area{int(picture.x), int(picture.y), int(picture.width), int(picture.height)};
      EXPECT_TRUE(testsupport::nameDrawnIn(shot.get(), area, kKinds[i % 4]))
          << "empty slot " << i + 1 << " does not show \"" << kKinds[i % 4] << "\"";
    }
  }
  std::shared_ptr<modules::role::RoleUI> rolePage() {
    std::shared_ptr<modules::role::RoleUI> page;
    pumpUntil([&] {
      page = modules::role::Role::roleView();
      return page && page->stage();
    });
    return page;
  }

  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
};

}  // namespace

TEST_F(RolePageOnThePack, HeadsSwipeTitlesHeroInformationAndFormationByTaps) {
  login();
  const Value role = data::DataManager::getData("role_data");
  const std::string titleName =
      data::DataManager::getConfigDataById("user_title", role.get("title")).get("title_name").toText();
  ASSERT_FALSE(titleName.empty());

  // 1. The HUD's hero button: the role page on the main hero.
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  tap(hud->heroBtn);
  ASSERT_TRUE(shown(ModuleName::HERO)) << current();
  auto page = rolePage();
  ASSERT_TRUE(page);
  ASSERT_GE(page->_formation.size(), 2u);
  const Value mainHero = page->_formation[0];
  EXPECT_GT(mainHero.get("is_main").toInt(), 0);
  EXPECT_EQ(page->_choseHero.get("id").toInt(), mainHero.get("id").toInt());
  pumpFor(300);
  ASSERT_TRUE(page->_heroProBox->_bookBtn && page->_heroProBox->_bookBtn->visible());
  EXPECT_TRUE(step("role_page_main.png", {"teamBtn", "h" + mainHero.get("hero_id").toText()}, {titleName, "攻击", "防御"}, {},
                   nullptr,
                   {page->_scroller, page->_heroProBox->_pager, page->_teamBtn, page->_actionBox, page->_passiveBox,
                    page->_heroProBox->_bookBtn}));
  expectSlotsReadable(*page);
  for (const auto& o : testsupport::heroPageFootOverlaps(*page->_heroProBox, *page->_actionBox, *page->_passiveBox, hud.get()))
    ADD_FAILURE() << "role page: " << o;

  // 2. A swipe left: the second formation hero chosen, his card shown.
  const Value second = page->_formation[1];
  swipe(*page, -200);
  EXPECT_EQ(page->_nowPage, 1);
  EXPECT_EQ(page->_choseHero.get("id").toInt(), second.get("id").toInt());
  EXPECT_NEAR(page->_scroller->horizontalScrollPosition(), modules::role::RoleUI::PAGE_W, 1);
  EXPECT_TRUE(step("role_page_second.png", {}, {second.get("hero_name").toText()}, {}, nullptr,
                   {page->_scroller, page->_heroProBox->_pager, page->_heroProBox->_breakBtn}));

  // 3. Back to the main hero; his title plate opens the title table, a release on "关闭" closes it.
  swipe(*page, 200);
  ASSERT_EQ(page->_nowPage, 0);
  ASSERT_EQ(page->_choseHero.get("id").toInt(), mainHero.get("id").toInt());
  ASSERT_TRUE(page->_pages[0]->_titleBtn);
  tap(page->_pages[0]->_titleBtn);
  ASSERT_TRUE(page->_titleBox);
  pumpFor(200);
  EXPECT_TRUE(step("role_page_titles.png", {"reputationVal"}, {"江湖名号", page->_titleBox->_barText->text()}, {}, nullptr,
                   {page->_titleBox->_closeBtn}));
  {
    const auto p = centre(*page->_titleBox->_closeBtn);
    stage().touches().began(p.x, p.y);
    frame();
    EXPECT_TRUE(page->_titleBox) << "closed on the press";
    stage().touches().ended(p.x, p.y);
    frame(200);
  }
  EXPECT_FALSE(page->_titleBox);
  EXPECT_FALSE(page->_veil);
  EXPECT_FALSE(hud->locked());

  // 4. A tap on the main hero's picture, away from the plate: hero information over the page.
  {
    ASSERT_TRUE(page->_pages[0]->_hitArea);
    const auto p = centre(*page->_pages[0]->_hitArea);
    auto* hit = stage().hitTest(p);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(page->_pages[0]->contains(hit)) << "the picture is covered by " << hit->name();
    tapAt(p.x, p.y);
  }
  std::shared_ptr<modules::heroInfo::HeroInfo> info;
  ASSERT_TRUE(pumpUntil([&] {
    info = std::dynamic_pointer_cast<modules::heroInfo::HeroInfo>(ModuleManager::getModule(ModuleName::HERO_INFO, false));
    return info && info->view() && info->isShow();
  }));
  pumpFor(300);
  EXPECT_EQ(page->_enterModName, ModuleName::HERO_INFO);
  EXPECT_EQ(info->view()->_hero.get("id").toInt(), mainHero.get("id").toInt());
  {
    std::vector<platform::DisplayObjectPtr> uses(info->view()->_buttons.begin(), info->view()->_buttons.end());
    uses.push_back(info->view()->_closeBtn);
    uses.push_back(info->view()->_heroProBox->_pager);
    EXPECT_TRUE(step("role_page_hero_info.png", {"probg"}, {"人物信息", "攻击", "防御"}, {ModuleName::HERO_INFO},
                     &modules::heroInfo::HeroInfo::assetManager(), uses));
    // Every text of the page reads on what lies under it.
    const auto names = testsupport::packNames(
        {&core::Global::assetManager(), &modules::heroInfo::HeroInfo::assetManager()});
    for (const auto& u : testsupport::unreadableTexts(render_->renderer(), stage(), info->view(), names))
      ADD_FAILURE() << "hero information: " << u;
  }

  // 5. Its "更换": the formation page; the formation page's close button: the role page again.
  {
    std::shared_ptr<modules::common::KitButton> change;
    for (auto& b : info->view()->_buttons)
      if (b->sname == "changeTeam") change = b;
    ASSERT_TRUE(change);
    tap(change);
  }
  std::shared_ptr<modules::team::Team> team;
  ASSERT_TRUE(pumpUntil([&] {
    team = std::dynamic_pointer_cast<modules::team::Team>(ModuleManager::getModule(ModuleName::TEAM, false));
    return team && team->view();
  }));
  pumpFor(300);
  EXPECT_TRUE(step("role_page_team.png", {}, {"组队"}, {}, &modules::team::Team::assetManager(),
                   {team->view()->_closeBtn, team->view()->_posLeft, team->view()->_posRight}));
  stage().touches().began(590, 177);
  stage().touches().ended(590, 177);
  frame(400);
  ASSERT_TRUE(pumpUntil([] { return !ModuleManager::getModule(ModuleName::TEAM, false); }));
  page = rolePage();
  ASSERT_TRUE(page);
  pumpFor(300);
  EXPECT_TRUE(step("role_page_back.png", {"teamBtn", "h" + mainHero.get("hero_id").toText()}, {titleName}, {}, nullptr,
                   {page->_teamBtn, page->_heroProBox->_pager}));
}
