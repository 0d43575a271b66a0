// The role information frame, its meridian page and the divine weapon on the generated pack:
// their groups and pictures, and the whole road by taps against the stand-in (scenario
// "meridian"), from the hero page and the formation to the frame, an opened acupoint, the
// information tab and an unsealed weapon node.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/bodily/Bodily.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/FristPayAlert.h"
#include "modules/hero/Hero.h"
#include "modules/home/Home.h"
#include "modules/role/Role.h"
#include "modules/roleInfo/RoleInfo.h"
#include "modules/team/Team.h"
#include "modules/weapon/Weapon.h"
#include "platform/input/TouchProcessor.h"
#include "support/pack/ClientOnThePack.h"
#include "support/pack/OnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

namespace fs = std::filesystem;
using core::ModuleManager;
using core::ModuleName;
using platform::Value;
using testsupport::packDir;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


// Reads the pack's ResPath.xml as plain XML, without starting the client, and compares texture
// names as sets. The RoleInfo case has an empty set: its group must exist, but none of its atlases
// may name a texture. Without a pack on disk the test is skipped rather than failed.
TEST(MeridianPackGroups, GroupsHoldTheirTexturesAndTheSixPicturesExist) {
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  // The sets are compared for equality further down, so a texture added to a pack atlas has to be
  // added here too, just as a removed one has to be taken out.
  std::set<std::string> bodily = {"need", "llLabel", "main_race", "hp_race", "ack_race", "def_race", "speed_race", "res",
                                  "flash", "redBg", "line", "point", "light"};
  std::set<std::string> weapon = {"bg_round", "jf1", "pos1", "light", "line", "flash", "flash1"};
  // These four names belong to both groups, so they go into both sets.
  for (const char* a : {"left_pos0", "left_pos1", "right_pos0", "right_pos1"}) {
    bodily.insert(a);
    weapon.insert(a);
  }
  // The numbered pictures differ by group: for i = 3 Bodily expects "fire3", while Weapon expects
  // the bare name "3".
  for (int i = 1; i <= 6; ++i) {
    bodily.insert("fire" + std::to_string(i));
    weapon.insert(std::to_string(i));
  }
  for (int i = 1; i <= 4; ++i) {
    bodily.insert("bodilyName" + std::to_string(i));
    bodily.insert("smSkill" + std::to_string(i));
  }
  struct Case {
    const char* group;
    std::set<std::string> names;
  };
  for (const auto& c : {Case{"Bodily", bodily}, Case{"Weapon", weapon}, Case{"RoleInfo", {}}}) {
    SCOPED_TRACE(c.group);
    pugi::xml_node group = doc.child("root").find_child_by_attribute("Module", "name", c.group);
    // A group that is not found comes back as an empty pugixml node, which converts to false. The
    // assertion ends the whole test, so the groups after it in the list are not checked in that
    // run.
    ASSERT_TRUE(group) << "no group";
    std::set<std::string> have;
    for (pugi::xml_node r : group.children("res")) {
      const std::string path = r.text().as_string();
      EXPECT_TRUE(fs::exists(packDir() / path)) << path;
      // Each listed file must exist, but only .xml files are opened as atlases. The length test
      // comes first because size() is unsigned: for a path of 3 characters, size() - 4 would wrap
      // to a huge offset and substr would throw.
      if (path.size() < 4 || path.substr(path.size() - 4) != ".xml") continue;
      pugi::xml_document atlas;
      ASSERT_TRUE(atlas.load_file((packDir() / path).c_str())) << path;
      // Names from all atlases of a group go into one set, so it doesn't matter which atlas holds
      // a texture, and a name found in two atlases counts once.
      for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) have.insert(t.attribute("name").as_string());
    }
    EXPECT_EQ(have, c.names);
  }
  // These backgrounds are checked straight on disk, by the names bodilyBg1.jpg to bodilyBg6.jpg,
  // apart from the group check above.
  for (int i = 1; i <= 6; ++i)
    EXPECT_TRUE(fs::exists(packDir() / ("Resource/bgImg/bodilyBg" + std::to_string(i) + ".jpg"))) << i;
}

class MeridianOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  MeridianOnThePack() : ClientOnThePackTest("meridian") {}
  // Packs the expectations for one picture into a ScreenStep and runs it with this file's list of
  // allowed faults. It returns the verdict instead of asserting, so callers can wrap it in
  // EXPECT_TRUE and the road goes on after a bad picture.
  bool step(const std::string& module, const std::string& png, const std::vector<std::string>& textures,
            const std::vector<std::string>& texts, const std::vector<std::string>& shownToo = {},
            const platform::assets::AssetManager* own = nullptr,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = module;
    s.shown = shownToo;
    s.png = png;
    s.textures = textures;
    s.texts = texts;
    // The step gets an asset manager only when the caller names one; with the default null the
    // list stays as ScreenStep made it.
    if (own) s.managers.push_back(own);
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
  // Gives null when the home module is absent, because the cast of a null pointer is null as well.
  // Waiting code has to test the result before it asks for a control.
  std::shared_ptr<modules::home::HomeUI> home() {
    auto h = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getModule(ModuleName::HOME, false));
    return h ? h->view() : nullptr;
  }
  // Loads a canned body and queues it as the reply to the next request of that id: "03009" with
  // "opened" reads queued/03009.opened.json. It has to run before the tap that sends the request.
  // The assertion requires a void function, so a missing file is recorded as a fatal failure and
  // nothing is queued.
  void queueCanned(const std::string& id, const std::string& kase) {
    const auto body = standin_->server().fixtures().file("queued/" + id + "." + kase + ".json");
    ASSERT_TRUE(body) << id << "." << kase;
    standin_->server().queueReply(id, *body);
  }
  std::vector<standin::LogEntry> requests(const std::string& id) { return standin_->server().log().requests(id); }
  // A reply counts only if its sequence number is greater than the given one. Passing the
  // request's own seq therefore rules out replies logged before that request.
  bool replied(const std::string& id, std::int64_t after) {
    for (const auto& e : standin_->server().log().snapshot())
      if (e.kind == standin::LogEntry::Kind::Reply && e.id == id && e.seq > after) return true;
    return false;
  }
};

// Finds an acupoint by two marks: the child's name is "point" and its sname is the id in decimal,
// so id 10 matches "10". Other children of the layer are passed over, and the result is null if
// the page has no such point.
std::shared_ptr<modules::common::ButtomItem> acupoint(const modules::bodily::BodiyList& page, int id) {
  for (int i = 0; i < page.pointLayer()->numChildren(); ++i) {
    auto b = std::dynamic_pointer_cast<modules::common::ButtomItem>(page.pointLayer()->getChildAt(i));
    if (b && b->name() == "point" && b->sname == std::to_string(id)) return b;
  }
  return nullptr;
}

// One continuous road: each numbered stage starts from the screen and server state the previous
// one left, so stages can't be reordered or run alone. ASSERT guards what later lines dereference,
// EXPECT what the road can survive.
TEST_F(MeridianOnThePack, FormationFrameAcupointInformationAndWeaponByTaps) {
  loginByTaps();
  pumpFor(200);
  EXPECT_TRUE(step(ModuleName::HOME, "meridian_home.png", {"bg_main"}, {}, {}, &modules::home::Home::assetManager(),
                   {modules::bottommenu::BottomMenu::current()->heroBtn, home()->control("headBg")}));
  const Value mainHero = data::DataManager::getMainHeroData();

  // 1. The HUD's hero button: the role page.
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  tap(hud->heroBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::HERO)) << current();
  std::shared_ptr<modules::role::RoleUI> page;
  // The lambda stores the view in page on each poll, so when the wait ends page is the very view
  // that was found on the stage with its button made.
  ASSERT_TRUE(reach([&] {
    page = modules::role::Role::roleView();
    return page && page->stage() && page->_teamBtn;
  }));
  pumpFor(300);
  EXPECT_TRUE(step(ModuleName::HERO, "meridian_role.png", {"teamBtn", "h" + mainHero.get("hero_id").toText()}, {}, {}, nullptr,
                   {page->_teamBtn}));

  // 2. The mini-map button: the formation page.
  tap(page->_teamBtn);
  std::shared_ptr<modules::team::Team> team;
  ASSERT_TRUE(reach([&] {
    team = std::dynamic_pointer_cast<modules::team::Team>(ModuleManager::getModule(ModuleName::TEAM, false));
    return team && team->view() && team->view()->stage();
  }));
  pumpFor(300);
  // The formation opens inside the hero screen, so the current module to check is still HERO while
  // the textures come from the team module's own manager.
  EXPECT_TRUE(step(ModuleName::HERO, "meridian_team.png", {"posLeft"}, {"组队"}, {}, &modules::team::Team::assetManager(),
                   {team->view()->_posLeft, team->view()->_posRight, team->view()->_closeBtn}));

  // 3. The middle-row bench hero dragged onto the free slot 23.
  standin_->server().queueReply(
      "03008",
      R"({"data":{},"synData":{"08003":[{"type":1,"val":{"id":"9005","hero_id":"102","hero_name":"任盈盈","hero_lv":"1","rank":"3","position":"2","f_position":"23","is_fight":"1","is_main":"0","lw":"0","action_skill":"11"}}]}})");
  auto ui = team->view();
  modules::common::TeamHeadBoxPtr bench;
  // The box is found by the record id 9005, the same id the queued reply carries, so the reply
  // speaks of the hero that is dragged.
  for (auto& h : ui->_changeTeamHeadArea->_headBoxArr)
    if (h->myData.get("id").toInt() == 9005) bench = h;
  ASSERT_TRUE(bench);
  // Kept for stage 4, where the role page must show the head texture "h" plus this hero id.
  const std::string benchHero = bench->myData.get("hero_id").toText();
  {
    // The press lands 30 units inside the box's top left corner, in stage coordinates. A frame
    // runs after the press and another after the move, so the three phases of the drag are not
    // squeezed into one frame. The point 453, 430 is where slot 23 lies.
    const auto b = bench->getBounds(&stage());
    auto& t = stage().touches();
    t.began(b.x + 30, b.y + 30);
    frame();
    t.moved(453, 430);
    frame();
    t.ended(453, 430);
  }
  // The count text is the visible sign that the reply was applied; the request log is read only
  // after it.
  ASSERT_TRUE(reach([&] { return ui->_numText->text() == "5/5"; })) << ui->_numText->text();
  const auto reqs = requests("03008");
  // Exactly one request may have been logged, and the assertion also protects the reqs[0] reads
  // below.
  ASSERT_EQ(reqs.size(), 1u) << "no other request of act 8";
  const Value req = reqs[0].request;
  EXPECT_EQ(req.get("type").toInt(), 2);
  EXPECT_EQ(req.get("data").at(0).get("id").toInt(), 9005);
  // The slot asked for is the one the queued reply confirms as f_position "23".
  EXPECT_EQ(req.get("data").at(0).get("pos").toInt(), 23);
  EXPECT_TRUE(req.get("autoEquip").strictEquals(Value(true)));
  // Tied to this request's seq, so the reply must stand after the drag's request in the log.
  EXPECT_TRUE(replied("03008", reqs[0].seq));
  pumpFor(200);
  EXPECT_TRUE(step(ModuleName::HERO, "meridian_team_joined.png", {}, {"5/5"}, {}, nullptr, {ui->_closeBtn}));

  // 4. The formation's close button: the role page with that hero's head.
  stage().touches().began(590, 177);
  stage().touches().ended(590, 177);
  frame(400);
  // First the team module has to be gone, then the role view is fetched anew. The order keeps the
  // next wait from ending while the formation is still closing.
  ASSERT_TRUE(reach([] { return !ModuleManager::getModule(ModuleName::TEAM, false); }));
  ASSERT_TRUE(reach([&] {
    page = modules::role::Role::roleView();
    return page && page->stage();
  }));
  pumpFor(300);
  EXPECT_TRUE(step(ModuleName::HERO, "meridian_role_back.png", {"h" + benchHero}, {}, {}, nullptr, {hud->homeBtn, page->_teamBtn}));

  // 5. Home, then the portrait: the frame opens on the meridian tab.
  tap(hud->homeBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME)) << current();
  // HOME can be current before its view has the portrait control, so the control is awaited before
  // the tap uses it.
  ASSERT_TRUE(reach([&] { return home() && home()->control("headBg"); }));
  tap(home()->control("headBg"));
  ASSERT_TRUE(becomesCurrent(ModuleName::ROLE_INFO)) << current();
  std::shared_ptr<modules::bodily::BodilyUI> meridians;
  // The view is looked up again on each poll and stays null until the module exists; having a
  // stage means it is really placed in the frame.
  ASSERT_TRUE(reach([&] {
    auto m = std::dynamic_pointer_cast<modules::bodily::Bodily>(ModuleManager::getModule(ModuleName::BODILY, false));
    meridians = m ? m->view() : nullptr;
    return meridians && meridians->stage();
  }));
  pumpFor(300);
  // ROLE_INFO is the current module and BODILY is its shown child. The effect and need texts are
  // taken from the labels themselves, so this checks that they are visible on screen, not what
  // they say.
  EXPECT_TRUE(step(ModuleName::ROLE_INFO, "meridian_frame.png", {"bodilyBg1", "point"},
                   {"冲 穴", "点击打通", meridians->effectText()->text(), meridians->needText()->text()}, {ModuleName::BODILY},
                   &modules::bodily::Bodily::assetManager(), {acupoint(*meridians->pages()[0], 10)}));

  // 6. The next acupoint with the push queued: the request, then the page redrawn.
  queueCanned("03009", "opened");
  ASSERT_TRUE(meridians->pages()[0]);
  tap(acupoint(*meridians->pages()[0], 10));
  ASSERT_TRUE(reach([&] { return meridians->opened() == 10; }));
  // The count is asserted before the first entry is read.
  ASSERT_EQ(requests("03009").size(), 1u);
  // The id is the mod and act joined: "03009" is mod 3 and act 9, as "03022" later is mod 3 and
  // act 22.
  EXPECT_EQ(requests("03009")[0].request.get("mod").toInt(), 3);
  EXPECT_EQ(requests("03009")[0].request.get("act").toInt(), 9);
  // Time for the pager to move before its position is compared with an exact value.
  pumpFor(800);
  ASSERT_TRUE(meridians->pages()[1]);
  EXPECT_TRUE(meridians->pages()[0]->flame()) << "the flame on acupoint 10";
  ASSERT_TRUE(meridians->hint());
  // Opening acupoint 10 on page 0 moves the hint to acupoint 11 on page 1. The parent is compared
  // by address, so a hint left on page 0 would fail here.
  EXPECT_EQ(meridians->hint()->parent(), meridians->pages()[1].get()) << "the hint on acupoint 11";
  // Page index 1 rests at scroll position 640; a pager still moving or left on the first page at 0
  // would fail.
  EXPECT_DOUBLE_EQ(meridians->pager()->container()->horizontalScrollPosition(), 640);
  EXPECT_TRUE(step(ModuleName::ROLE_INFO, "meridian_opened.png", {"bodilyBg2", "flash"}, {"点击打通", meridians->effectText()->text()},
                   {ModuleName::BODILY}, &modules::bodily::Bodily::assetManager(), {acupoint(*meridians->pages()[1], 11)}));

  // 7. The tab "信息": the sheet in place of the meridians; the close mark leads home.
  auto frameModule = std::dynamic_pointer_cast<modules::roleInfo::RoleInfo>(ModuleManager::getModule(ModuleName::ROLE_INFO, false));
  ASSERT_TRUE(frameModule && frameModule->view() && frameModule->view()->nav());
  tap(frameModule->view()->nav()->buttons()[0]);
  // Both halves are needed: the sheet is shown and the meridian module is gone. The frame itself
  // stays the current module throughout, as the next check confirms.
  ASSERT_TRUE(reach([] {
    auto m = ModuleManager::getModule(ModuleName::INFO_LIST, false);
    return m && m->isShow() && !ModuleManager::getModule(ModuleName::BODILY, false);
  }));
  EXPECT_EQ(current(), ModuleName::ROLE_INFO);
  pumpFor(300);
  EXPECT_TRUE(step(ModuleName::ROLE_INFO, "meridian_info.png", {}, {"信 息"}, {ModuleName::INFO_LIST}, nullptr,
                   {frameModule->view()->nav()->closeMark()}));
  tap(frameModule->view()->nav()->closeMark());
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME)) << current();
  pumpFor(200);
  EXPECT_TRUE(step(ModuleName::HOME, "meridian_home_again.png", {"bg_main"}, {}, {}, &modules::home::Home::assetManager(),
                   {}));

  // 8. The weapon button: the first weapon's page, its next node an item; unsealed after the question.
  ASSERT_TRUE(reach([&] { return home() && home()->control("_shenbingBtn"); }));
  tap(home()->control("_shenbingBtn"));
  ASSERT_TRUE(becomesCurrent(ModuleName::WEAPON)) << current();
  auto weaponModule = std::dynamic_pointer_cast<modules::weapon::Weapon>(ModuleManager::getModule(ModuleName::WEAPON, false));
  ASSERT_TRUE(weaponModule && weaponModule->view());
  auto weapon = weaponModule->view();
  pumpFor(300);
  // Pages and boxes are asserted non-empty because the lines below index their first elements.
  ASSERT_FALSE(weapon->pages().empty());
  ASSERT_FALSE(weapon->pages()[0].boxes.empty()) << "an item node";
  EXPECT_TRUE(step(ModuleName::WEAPON, "meridian_weapon.png", {"bg_round", "pos1"}, {"神兵利器"}, {},
                   &modules::weapon::Weapon::assetManager(), {weapon->pages()[0].unseal, weapon->closeButton()}));
  // Copied before the unseal, since the pages are read again after the push with a new state.
  const std::string price = weapon->pages()[0].price;
  tap(weapon->pages()[0].unseal);
  std::shared_ptr<modules::common::FristPayAlert> question;
  // Looks through the alert layer for a child of the question's type; other alerts there are
  // ignored, and a null layer just means another poll.
  ASSERT_TRUE(reach([&] {
    const auto& layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; layer && i < layer->numChildren(); ++i)
      if (auto q = std::dynamic_pointer_cast<modules::common::FristPayAlert>(layer->getChildAt(i))) question = q;
    return question != nullptr;
  }));
  // rfind with position 0 can match only at the start, so the text must begin with the phrase and
  // the price, whatever follows.
  EXPECT_EQ(question->message->text().rfind("该操作需要消耗" + price, 0), 0u) << question->message->text();
  // Queued while the question is still open, because it is the tap on OK that sends 03022.
  queueCanned("03022", "unsealed");
  tap(question->okBtn);
  // The request alone is not enough: the wait goes on until the redraw shows three pages, one
  // pulse on the first and a glowing first box. The emptiness checks stand before the indexing
  // they protect.
  ASSERT_TRUE(reach([&] { return !requests("03022").empty() && weapon->pages().size() == 3 &&
                                 weapon->pages()[0].pulses.size() == 1 && !weapon->pages()[0].boxes.empty() &&
                                 weapon->pages()[0].boxes[0]->glow(); }));
  const Value unseal = requests("03022")[0].request;
  EXPECT_EQ(unseal.get("mod").toInt(), 3);
  EXPECT_EQ(unseal.get("act").toInt(), 22);
  // The id is compared as the string "1", not through toInt like mod and act.
  EXPECT_TRUE(unseal.get("id").strictEquals(Value("1")));
  pumpFor(300);
  EXPECT_TRUE(step(ModuleName::WEAPON, "meridian_weapon_unsealed.png", {"bg_round", "light"}, {"神兵利器"}, {},
                   &modules::weapon::Weapon::assetManager(), {weapon->closeButton()}));
  tap(weapon->closeButton());
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME)) << current();
}

}  // namespace
