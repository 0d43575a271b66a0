// Another player's view, the power transfer over the role page and the information sheet with its
// countdown, by taps on the generated pack against the stand-in (scenario "hero_views").
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HeroPageFoot.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/heroInfo/HeroInfo.h"
#include "modules/heroList/HeroList.h"
#include "modules/infoList/InfoList.h"
#include "modules/mental/Mental.h"
#include "modules/other/Other.h"
#include "modules/role/Role.h"
#include "modules/transPower/TransPower.h"
#include "platform/value/Json.h"
#include "support/display/RenderFixture.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
    {R"~(otherHeader at * covered by *)~",
     R"~(The strip of heads lies on the header plate by design: the plate is the strip's backdrop, and the resource bar's lower edge overlaps its top)~"},
    {R"~(mentalStudy at * covered by infobg)~",
     R"~(The wheel's turning picture is the backdrop of the wheel, and the skill's information box stands on its middle by design; the picture shows round the box)~"},
};


// The open module of that name as a T, or null when it is not open or is of another type. The
// waits below poll it, and a null after closing shows that the module is gone.
template <class T>
std::shared_ptr<T> host(const char* name) {
  return std::dynamic_pointer_cast<T>(ModuleManager::getModule(name, false));
}

// Adds the picture check and the request lookup to the shared client fixture, which is started
// with the scenario "hero_views".
class PowerOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  PowerOnThePack() : ClientOnThePackTest("hero_views") {}
  // Hands the result back instead of asserting, so a failure is reported at the line of the step
  // concerned. The module's own asset manager is optional and is added only when given.
  bool step(const std::string& png, const std::string& module, const std::vector<std::string>& shownToo,
            const std::vector<std::string>& textures, const std::vector<std::string>& texts,
            const platform::assets::AssetManager* own = nullptr,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = module;
    s.shown = shownToo;
    s.png = png;
    s.textures = textures;
    s.texts = texts;
    if (own) s.managers.push_back(own);
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
  std::vector<standin::LogEntry> requests(const char* id) { return standin_->server().log().requests(id); }
};

}  // namespace

// One session runs through all four parts, so their order matters: the transfer changes the
// heroes' levels in the client's data, and the information sheet opened in part 3 is the way into
// part 4. The shared pointers to views are released between the parts so that the test does not
// keep closed views alive.
TEST_F(PowerOnThePack, OtherPlayerTransferAndInformationSheetByTaps) {
  loginByTaps();

  // 1. Another player's view over home, built once its six body pictures are in. Over home only the
  // chat opens it, and with type 1: its own resource bar then covers the home header, which would
  // otherwise show cut by the head strip.
  ModuleManager::enterModule(ModuleName::OTHER, Value::object({{"id", 777}, {"type", 1}}));
  // Declared outside the wait so that the view found by the last poll can be used after it.
  std::shared_ptr<modules::other::OtherUI> other;
  ASSERT_TRUE(reach([&] {
    auto h = host<modules::other::Other>(ModuleName::OTHER);
    other = h ? h->view() : nullptr;
    return other && other->built();
  }));
  pumpFor(300);
  EXPECT_EQ(other->pictureNames().size(), 6u);
  {
    // Filled in by hand because this picture draws on two asset managers, the global one and that
    // of the first page, while step() takes one.
    testsupport::ScreenStep s;
    s.module = ModuleName::HOME;
    s.shown = {ModuleName::OTHER};
    s.png = "power_1_other.png";
    s.textures = {"b103", "otherHeader", "otherFrame", "top_bg"};
    s.texts = {"一方豪杰", data::DataManager::getData("role_data")["user_name"].toText()};
    s.managers = {&core::Global::assetManager(), &other->_pages[0]->assets()};
    s.uses = {other->_pages[0], other->_topBar, other->_teamArea, other->_heroProBox, other->_closeBtn};
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults)));
  }
  ASSERT_TRUE(modules::bottommenu::BottomMenu::current());
  // Each overlap becomes a failure of its own, so one run names them all. The bottom menu is
  // passed along, which is why it is asserted to exist first.
  for (const auto& o : testsupport::heroPageFootOverlaps(*other->_heroProBox, *other->_actionBox, *other->_passiveBox,
                                                         modules::bottommenu::BottomMenu::current().get()))
    ADD_FAILURE() << "another player's view: " << o;
  tap(other->_pages[0]->_hitArea);
  ASSERT_TRUE(reach([] { return shown(ModuleName::HERO_INFO); }));
  EXPECT_EQ(other->_enterModName, ModuleName::HERO_INFO);
  auto info = host<modules::heroInfo::HeroInfo>(ModuleName::HERO_INFO);
  ASSERT_TRUE(info && info->view() && info->view()->_closeBtn);
  tap(info->view()->_closeBtn);
  // Waits until the module is gone altogether, then checks that the view beneath it is still on
  // the stage.
  ASSERT_TRUE(reach([] { return !ModuleManager::getModule(ModuleName::HERO_INFO, false); }));
  EXPECT_TRUE(other->parent()) << "the view stays open";
  host<modules::other::Other>(ModuleName::OTHER)->destroy();
  // The test still holds the view here, so the body picture has to be released by destroy() and
  // cannot wait for the view's last reference to go.
  EXPECT_FALSE(core::Global::assetManager().getTexture("b103"));
  other.reset();

  // 2. The transfer over the role page, as the hero detail's "传功" opens it.
  modules::role::Role::openChild(
      ModuleName::TRANS_POWER,
      Value::object({{"data", Value::object({{"heroData", data::DataManager::getHeroDataById(Value("9102"))}})}}));
  std::shared_ptr<modules::transPower::TransPowerUI> trans;
  ASSERT_TRUE(reach([&] {
    auto h = host<modules::transPower::TransPower>(ModuleName::TRANS_POWER);
    trans = h ? h->view() : nullptr;
    return trans && shown(ModuleName::TRANS_POWER);
  }));
  pumpFor(300);
  const auto* transArt = &modules::transPower::TransPower::assetManager();
  EXPECT_TRUE(step("power_2_transfer.png", ModuleName::HERO, {ModuleName::TRANS_POWER}, {"transArrow", "levelArrow"},
                   {"传功", "选择传功侠客", "8级"}, transArt, {trans->_sourceFrame}));
  tap(trans->_sourceFrame);
  std::shared_ptr<modules::heroList::HeroListUI> picker;
  ASSERT_TRUE(reach([&] {
    auto h = host<modules::heroList::HeroList>(ModuleName::HERO_LIST);
    picker = h ? h->view() : nullptr;
    return picker && shown(ModuleName::HERO_LIST);
  }));
  pumpFor(200);
  // Queued before the hero is chosen, because the choice makes the client ask for the level the
  // target would reach. The 11 in this reply is the "11级" awaited below.
  standin_->server().queueReply("03010", R"({"data":{"newLevel":11}})");
  // Stays null when no row carries hero 9103, which the assertion after the loop catches.
  modules::common::KitButtonPtr choose;
  for (const auto& r : picker->_rows)
    if (r->_heroData["id"].toText() == "9103") choose = r->_choseBtn;
  ASSERT_TRUE(choose);
  // The picker is let go before the tap that closes it; choose keeps the button alive for that
  // tap.
  picker.reset();
  tap(choose);
  ASSERT_TRUE(reach([&] { return trans->_newLevel->text() == "11级"; }));
  pumpFor(400);
  tap(trans->_transBtn);
  // The first tap brings up just the confirmation; the transfer itself is sent when its okBtn is
  // tapped, so its reply can still be prepared in between.
  ASSERT_TRUE(reach([&] { return trans->_alert != nullptr; }));
  // Clones, so the levels in the client's data can change only through the reply. The source 9103
  // drops to 1 and the target 9102 rises to 11, the level announced by the preview.
  Value source = data::DataManager::getHeroDataById(Value("9103")).clone();
  Value target = data::DataManager::getHeroDataById(Value("9102")).clone();
  source.set("hero_lv", "1");
  target.set("hero_lv", "11");
  // The reply carries the new level and, under synData, both changed heroes in full, which is how
  // the client's stored heroes come to be updated.
  const Value reply = Value::object(
      {{"data", Value::object({{"newLevel", 11}})},
       {"synData", Value::object({{"08003", Value::array({Value::object({{"type", 2}, {"val", source}}),
                                                         Value::object({{"type", 2}, {"val", target}})})}})}});
  standin_->server().queueReply("03011", platform::json::stringify(reply));
  pumpFor(200);
  tap(trans->_alert->okBtn);
  // Both conditions are needed: transferPending() could also be false before the request has gone
  // out, and a logged request alone does not say that its reply was handled.
  ASSERT_TRUE(reach([&] { return !trans->transferPending() && requests("03011").size() == 1; }));
  // hero_id1 must be the hero who gives the levels away; a swapped pair would drain the target.
  EXPECT_EQ(requests("03011")[0].request.get("hero_id1").toText(), "9103");
  EXPECT_EQ(data::DataManager::getHeroDataById(Value("9103"))["hero_lv"].toText(), "1");
  pumpFor(300);
  EXPECT_EQ(trans->_nowLevel->text(), "11级");
  EXPECT_TRUE(step("power_3_transferred.png", ModuleName::HERO, {ModuleName::TRANS_POWER}, {"transArrow"},
                   {"传功", "11级"}, transArt, {trans->_transBtn, trans->_closeBtn}));
  trans.reset();

  // 3. The information sheet over home with its countdown running.
  ModuleManager::switchModule(ModuleName::HOME);
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME));
  // Has to be queued before the sheet opens and asks for its times.
  standin_->server().queueReply("02008", R"({"data":{"need_time":100,"vit_time":300}})");
  ModuleManager::enterModule(ModuleName::INFO_LIST);
  std::shared_ptr<modules::infoList::InfoListUI> sheet;
  ASSERT_TRUE(reach([&] {
    auto h = host<modules::infoList::InfoList>(ModuleName::INFO_LIST);
    sheet = h ? h->view() : nullptr;
    return sheet && sheet->ticking();
  }));
  // need_time 100 less one tick is 99 seconds, or 01:39. The picture is checked straight
  // afterwards with no pumpFor() between, since the next tick would turn the text into 01:38.
  ASSERT_TRUE(reach([&] { return sheet->_timeText->text() == "01:39"; })) << sheet->_timeText->text();
  EXPECT_TRUE(step("power_4_sheet.png", ModuleName::HOME, {ModuleName::INFO_LIST}, {"infoListBg", "infoExpBar"},
                   {"乙", "01:39", "47/50"}, &modules::infoList::InfoList::assetManager(), {sheet->_passiveBox}));

  // 4. Its passive-skill box: the wheel of the main hero over the role page.
  tap(sheet->_passiveBox);
  sheet.reset();
  // The wheel lies over the role page, so the current module has to be HERO while MENTAL is shown
  // on top of it.
  ASSERT_TRUE(reach([] {
    auto h = host<modules::mental::Mental>(ModuleName::MENTAL);
    return h && h->view() && shown(ModuleName::MENTAL) && current() == ModuleName::HERO;
  }));
  EXPECT_EQ(modules::role::Role::roleView()->_enterModName, ModuleName::MENTAL);
  // The sheet passes on the main hero, 9101, and not one of the two heroes of the transfer.
  EXPECT_EQ(host<modules::mental::Mental>(ModuleName::MENTAL)->args()["choseHero"]["id"].toText(), "9101");
  pumpFor(300);
  auto wheel = host<modules::mental::Mental>(ModuleName::MENTAL)->view();
  EXPECT_TRUE(step("power_5_wheel.png", ModuleName::HERO, {ModuleName::MENTAL}, {"mentalStudy0"}, {"招式"},
                   &modules::mental::Mental::assetManager(), {wheel->_upBtn, wheel->_changeBtn, wheel->_closeBtn}));
}
