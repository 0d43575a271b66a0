// The manual screens by taps on the generated pack against the stand-in (scenario "manuals"):
// the role page, an empty manual slot's chooser and a wear with its reply, the worn manual's
// detail, training, the fodder chooser with two ticks, the blinking preview, and a training with
// its reply and the redrawn level panel. Also the three groups' pictures in the pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/ChoseBox.h"
#include "modules/gestInfo/GestInfo.h"
#include "modules/gestLearn/GestLearn.h"
#include "modules/gestList/GestList.h"
#include "modules/role/Role.h"
#include "support/pack/ClientOnThePack.h"
#include "support/pack/PackLook.h"
#include "support/screen/ScreenCheck.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


// Fixture for one long walk on the "manuals" scenario. Its static lookups ask ModuleManager afresh
// at each call, so no screen pointer is held here across an opening or closing; a test that keeps
// one must fetch it again.
class ManualsOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  ManualsOnThePack() : ClientOnThePackTest("manuals") {}
  // The module stays HERO for every picture of this road, since the manual screens open over it;
  // page names the one that must be shown. The steps pass in uses the control tapped next, except
  // the last step, after which nothing is tapped.
  bool step(const std::string& png, const std::string& page, const std::vector<std::string>& textures,
            const std::vector<std::string>& texts, const platform::assets::AssetManager* own,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = ModuleName::HERO;
    s.shown = {page};
    s.png = png;
    s.textures = textures;
    s.texts = texts;
    s.managers.push_back(own);
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
  void queue(const std::string& id, const std::string& kase) {
    const auto body = standin_->server().fixtures().file("queued/" + id + "." + kase + ".json");
    ASSERT_TRUE(body) << id << "." << kase;
    standin_->server().queueReply(id, *body);
  }
  // Null both when the module is not open and when it is not a Host, so callers can poll it inside
  // reach.
  template <class Host>
  static auto view(const char* name) {
    auto m = std::dynamic_pointer_cast<Host>(ModuleManager::getModule(name, false));
    return m ? m->view() : nullptr;
  }
  static auto chooser() { return view<modules::gestList::GestList>(ModuleName::GEST_LIST); }
  static auto detail() { return view<modules::gestInfo::GestInfo>(ModuleName::GEST_INFO); }
  static auto training() { return view<modules::gestLearn::GestLearn>(ModuleName::GEST_LEARN); }
  // Finds a row by the id in its item data, not by its place in the list. The chooser must be
  // open, as it is dereferenced unchecked; an id that no row has gives null.
  static modules::common::ItemListBoxPtr row(int bagId) {
    for (const auto& r : chooser()->_listArr)
      if (r->_itemData.get("id").toInt() == bagId) return r;
    return nullptr;
  }
};

// Gathers the SubTexture names from the group's atlases; a name found twice counts once. Files
// that are not .xml are only checked to exist. A missing group records a failure and yields an
// empty set.
std::set<std::string> groupTextures(const pugi::xml_document& doc, const char* name) {
  std::set<std::string> have;
  pugi::xml_node group = doc.child("root").find_child_by_attribute("Module", "name", name);
  EXPECT_TRUE(group) << "no group " << name;
  for (pugi::xml_node r : group.children("res")) {
    const std::string path = r.text().as_string();
    EXPECT_TRUE(std::filesystem::exists(testsupport::packDir() / path)) << path;
    // The length is tested first because size() - 4 would wrap round on a shorter path and make
    // substr throw.
    if (path.size() < 4 || path.substr(path.size() - 4) != ".xml") continue;
    pugi::xml_document atlas;
    if (!atlas.load_file((testsupport::packDir() / path).c_str())) continue;
    for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) have.insert(t.attribute("name").as_string());
  }
  return have;
}

}  // namespace

TEST(ManualsPack, TheThreeGroupsHoldTheirPicturesAndTheSharedGroupTheSlots) {
  if (!std::filesystem::exists(testsupport::packDir() / "Data/ResPath.xml"))
    GTEST_SKIP() << "no resource pack at " << testsupport::packDir();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((testsupport::packDir() / "Data/ResPath.xml").c_str()));
  // The three manual groups are compared as whole sets, so an extra picture fails as well as a
  // missing one. Common2 below is only asked to contain its names, as it holds pictures for other
  // screens too.
  EXPECT_EQ(groupTextures(doc, "GestList"), (std::set<std::string>{"listBtnBg"}));
  EXPECT_EQ(groupTextures(doc, "GestInfo"),
            (std::set<std::string>{"proBg", "gongPosTitle1", "gongPosTitle2", "gongPosTitle3", "gongPosTitle4"}));
  EXPECT_EQ(groupTextures(doc, "GestLearn"), (std::set<std::string>{"bg", "proBg", "l_side", "val", "r_side"}));
  const auto common = groupTextures(doc, "Common2");
  for (const char* n : {"gestboxBg", "out_ack", "inside_ack", "light_ack", "air_ack", "choseBoxBg", "choseBox0", "choseBox1"})
    EXPECT_TRUE(common.count(n)) << n;
}

// The numbered steps form one chain: each starts on the screen and data the step before left, so
// none can be moved or dropped alone.
TEST_F(ManualsOnThePack, WearDetailTrainingAndFodderByTaps) {
  loginByTaps();
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  tap(hud->heroBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::HERO)) << current();
  std::shared_ptr<modules::role::RoleUI> page;
  ASSERT_TRUE(reach([&] {
    page = modules::role::Role::roleView();
    return page && page->stage();
  }));
  pumpFor(300);

  // 1. The empty slot of kind 6: the wear chooser.
  ASSERT_FALSE(page->_gestBoxes[1]->_gestData.isObject());
  tap(page->_gestBoxes[1]);
  ASSERT_TRUE(reach([&] { return chooser() && chooser()->stage(); }));
  pumpFor(200);
  EXPECT_TRUE(step("manuals_wear_list.png", ModuleName::GEST_LIST, {"choseBoxBg"}, {"武功选择", "金钟罩", "易筋经"},
                   &modules::gestList::GestList::assetManager(), {row(3)->_choseBtn}));

  // 2. "选择" on the first row with its reply: the chooser closes and the slot shows the manual.
  queue("06003", "wear");
  auto first = row(3);
  ASSERT_TRUE(first && first->_choseBtn);
  tap(first->_choseBtn);
  ASSERT_TRUE(reach([&] { return !ModuleManager::getModule(ModuleName::GEST_LIST, false); }));
  // The role page is fetched again on each poll, so the check does not rest on the pointer taken
  // before the chooser opened. Id 3 is the row just chosen.
  ASSERT_TRUE(reach([&] {
    page = modules::role::Role::roleView();
    return page && page->_gestBoxes[1]->_gestData.get("id").toInt() == 3;
  }));
  pumpFor(200);
  EXPECT_TRUE(step("manuals_worn.png", ModuleName::ROLE, {"heroNull", "teamBtn"}, {}, &core::Global::assetManager(),
                   {page->_gestBoxes[0]}));

  // 3. The worn manual of slot 5: its detail.
  tap(page->_gestBoxes[0]);
  ASSERT_TRUE(reach([&] { return detail() && detail()->stage(); }));
  pumpFor(200);
  EXPECT_TRUE(step("manuals_detail.png", ModuleName::GEST_INFO, {"proBg", "gongPosTitle1"},
                   {"武功信息", "独孤九剑", "拥有武功", "攻击+30"}, &modules::gestInfo::GestInfo::assetManager(),
                   {detail()->_buttons[1]}));
  {
    // Its name, lines and description read on the page's dark backdrop and panel.
    const auto names = testsupport::packNames({&core::Global::assetManager(), &modules::gestInfo::GestInfo::assetManager()});
    // Only texts under the detail view are measured, not those of the screens behind it.
    for (const auto& u : testsupport::unreadableTexts(render_->renderer(), stage(), detail(), names))
      ADD_FAILURE() << "manual detail: " << u;
  }

  // 4. "修炼": training.
  ASSERT_EQ(detail()->_buttons.size(), 2u);
  tap(detail()->_buttons[1]);
  ASSERT_TRUE(reach([&] { return training() && training()->stage(); }));
  pumpFor(200);
  EXPECT_TRUE(step("manuals_training.png", ModuleName::GEST_LEARN, {"gestboxBg", "l_side", "val", "bg", "proBg"},
                   {"武功修炼", "120/400", "修 炼"}, &modules::gestLearn::GestLearn::assetManager(),
                   {training()->_slots[0]}));

  // 5. A fodder slot: the fodder chooser, two ticks.
  tap(training()->_slots[0]);
  // The same GestList module served the wear step. It was seen to close there, so this wait cannot
  // be met by the old chooser.
  ASSERT_TRUE(reach([&] { return chooser() && chooser()->stage(); }));
  pumpFor(200);
  for (int id : {12, 15}) {
    auto r = row(id);
    ASSERT_TRUE(r) << id;
    // The row may lie outside the visible part of the list; it is scrolled in, and a frame run,
    // before its box is tapped.
    chooser()->_list->scrollToRow(chooser()->_list->indexOf(r.get()));
    frame();
    // In fodder mode a row's _choseBtn is a tick box, whereas in the wear list it was tapped
    // directly as a button. The cast gives null for any other kind and stops the test.
    auto* box = dynamic_cast<modules::common::ChoseBox*>(r->_choseBtn.get());
    ASSERT_TRUE(box);
    tap(box->_img);
    EXPECT_TRUE(box->_status) << id;
  }
  EXPECT_TRUE(step("manuals_fodder_list.png", ModuleName::GEST_LIST, {"listBtnBg", "choseBox1"}, {"武功选择", "选 择"},
                   &modules::gestList::GestList::assetManager(), {chooser()->_choseBtn}));

  // 6. "选择": the slots filled and the preview blinking.
  tap(chooser()->_choseBtn);
  ASSERT_TRUE(reach([&] { return !ModuleManager::getModule(ModuleName::GEST_LIST, false); }));
  ASSERT_TRUE(training());
  // The bar read 120/400 before the ticks and reads 240/400 now, so the two fodder manuals add 120
  // between them in the preview.
  EXPECT_TRUE(training()->_expBar->blinking());
  EXPECT_TRUE(step("manuals_preview.png", ModuleName::GEST_LEARN, {"l_side", "val"}, {"240/400"},
                   &modules::gestLearn::GestLearn::assetManager(), {training()->_learnBtn}));

  // 7. "修炼" with its reply: the level panel redrawn one level up, the slots empty.
  queue("06010", "train");
  tap(training()->_learnBtn);
  // The level label is the sign that the reply has been applied. The preview's 240 of 400 falls
  // short of a level, so 4 and the later 130/500 do not follow from that sum.
  ASSERT_TRUE(reach([&] { return training()->_nowLv->text() == "4"; }));
  pumpFor(200);
  // The request carries the bag ids of both ticked rows, 12 and 15, as one comma-separated text.
  EXPECT_EQ(standin_->server().log().requests("06010").back().request.get("gests").toText(), "12,15");
  EXPECT_TRUE(step("manuals_trained.png", ModuleName::GEST_LEARN, {"gestboxBg", "l_side", "val"}, {"130/500", "+40"},
                   &modules::gestLearn::GestLearn::assetManager(), {training()->_learnBtn}));
}
