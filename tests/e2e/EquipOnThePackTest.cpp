// The equipment screens by taps on the generated pack against the stand-in (scenario "equip"):
// the HUD's equipment button, a strengthen and a breakthrough with their replies, the washing
// tab with a silver wash and its keeping, and the close image back home.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/drop/Drop.h"
#include "modules/equip/Equip.h"
#include "modules/equipStrong/EquipStrong.h"
#include "modules/equipWash/EquipWash.h"
#include "modules/home/Home.h"
#include "modules/start/Start.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/settings/Settings.h"
#include "shell/Test99.h"
#include "support/display/RenderFixture.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

// Drives the client by taps and looks page views and rows up afresh, because tab changes and
// replies can replace them. An ASSERT inside a void helper ends that helper, not the test calling
// it.
class EquipOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  EquipOnThePack() : ClientOnThePackTest("equip") {}
  // Describes one expected screen and hands it to the shared check. The module stays EQUIP, while
  // page names the tab's own module expected to be shown. The test passes in uses what it taps
  // next; own adds an asset manager to the step, and null adds none.
  bool step(const std::string& page, const std::string& png, const std::vector<std::string>& textures, const std::vector<std::string>& texts,
            const platform::assets::AssetManager* own = nullptr,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = ModuleName::EQUIP;
    s.shown = {page};
    s.png = png;
    s.textures = textures;
    s.texts = texts;
    if (own) s.managers.push_back(own);
    return testsupport::screenStep(render_->renderer(), stage(), s);
  }
  void queue(const std::string& id, const std::string& kase) {
    const auto body = standin_->server().fixtures().file("queued/" + id + "." + kase + ".json");
    ASSERT_TRUE(body) << id << "." << kase;
    standin_->server().queueReply(id, *body);
  }
  // Null when the module does not exist or has no view; the test relies on this to wait for the
  // page to appear and, later, to go.
  std::shared_ptr<modules::equipStrong::EquipStrongUI> strong() {
    auto m = std::dynamic_pointer_cast<modules::equipStrong::EquipStrong>(ModuleManager::getModule(ModuleName::EQUIP_STRONG, false));
    return m ? m->view() : nullptr;
  }
  std::shared_ptr<modules::equipWash::EquipWashUI> wash() {
    auto m = std::dynamic_pointer_cast<modules::equipWash::EquipWash>(ModuleManager::getModule(ModuleName::EQUIP_WASH, false));
    return m ? m->view() : nullptr;
  }
  void tapBody(const modules::common::ItemListBoxPtr& row) {
    ASSERT_TRUE(row);
    // The point is in the row's own coordinates, so the tap follows the row wherever the list has
    // scrolled it.
    const auto p = row->localToGlobal({450, 60});
    tapAt(p.x, p.y);
  }
  // Searches the direct children for the first button with this sname. A null row ends the loop at
  // once and gives nullptr, as does a row without such a button.
  static platform::DisplayObjectPtr button(const modules::common::ItemListBoxPtr& row, const std::string& sname) {
    for (int i = 0; row && i < row->numChildren(); ++i) {
      auto b = std::dynamic_pointer_cast<modules::common::ButtomItem>(row->getChildAt(i));
      if (b && b->sname == sname) return b;
    }
    return nullptr;
  }
  // A missing button is recorded as a failure and nothing is tapped; the test itself goes on.
  void tapButton(const modules::common::ItemListBoxPtr& row, const std::string& sname) {
    ASSERT_TRUE(row);
    auto b = button(row, sname);
    if (!b) ADD_FAILURE() << "no button " << sname;
    else tap(b);
  }
};

}  // namespace

TEST_F(EquipOnThePack, StrengthenBreakWashAndKeepByTaps) {
  loginByTaps();
  const std::string strongPage = ModuleName::EQUIP_STRONG, washPage = ModuleName::EQUIP_WASH;

  // 1. The HUD's equipment button: strengthening on the main hero.
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  tap(hud->equipBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::EQUIP)) << current();
  // The host being current does not prove that the tab's view exists, so the view is awaited
  // separately before it is dereferenced below.
  ASSERT_TRUE(pumpUntil([&] { return strong() != nullptr; }));
  pumpFor(200);
  ASSERT_FALSE(strong()->_listArr.empty());
  auto first = strong()->_listArr.front();
  EXPECT_TRUE(step(strongPage, "equip_strong.png", {"head_bg", "noWear0"}, {"点击可强化"}, nullptr, {first}));

  // 2. The main hero's first piece opened by touch.
  const int bagId = first->_itemData.get("id").toInt();
  // From here on the piece is followed by its id through rowOf, since a redraw may leave first
  // pointing at an old row.
  tapBody(first);
  ASSERT_EQ(strong()->_showItemId, bagId);
  EXPECT_TRUE(step(strongPage, "equip_strong_open.png", {"head_bg", "noWear0"}, {"强 化", "当前等级"}, nullptr,
                   {button(strong()->rowOf(bagId), "str0")}));

  // 3. A strengthen with its reply: the row redraws one level up, still open, same scroll.
  const int level = first->_itemData.get("intensify_lv").toInt();
  // Level and scroll are taken before the reply arrives, so the redrawn list can be compared with
  // them: level + 1, and the same scroll position.
  const double scroll = strong()->list()->verticalScrollPosition();
  queue("06006", "strong");
  tapButton(strong()->rowOf(bagId), "str0");
  ASSERT_TRUE(pumpUntil([&] { return strong()->rowOf(bagId)->_itemData.get("intensify_lv").toInt() == level + 1; }));
  pumpFor(100);
  EXPECT_EQ(strong()->_showItemId, bagId);
  EXPECT_EQ(strong()->rowOf(bagId)->_type, 10);
  EXPECT_EQ(strong()->list()->verticalScrollPosition(), scroll);
  EXPECT_TRUE(step(strongPage, "equip_strong_done.png", {"head_bg", "noWear0"},
                   {std::to_string(level + 1), "31000"}, nullptr, {strong()->rowOf(bagId)->_breakBox}));

  // 4. The breakthrough box ticked and a breakthrough.
  auto row = strong()->rowOf(bagId);
  ASSERT_TRUE(row->_breakBox);
  tap(row->_breakBox);
  // With the box ticked, the button to press is str1; the strengthen above used str0.
  EXPECT_TRUE(step(strongPage, "equip_break_ticked.png", {"head_bg", "noWear0"}, {"突破", "131"}, nullptr,
                   {button(strong()->rowOf(bagId), "str1")}));
  queue("06006", "break");
  // The strengthen has already sent a 06006, so the count before the tap is the baseline. The wait
  // ends when the log grows, and back() is then the breakthrough's request.
  const auto before = standin_->server().log().requests("06006").size();
  tapButton(strong()->rowOf(bagId), "str1");
  ASSERT_TRUE(pumpUntil([&] { return standin_->server().log().requests("06006").size() > before; }));
  EXPECT_EQ(standin_->server().log().requests("06006").back().request.get("type").toInt(), 1);
  // A logged request does not mean that its reply has been handled, so the row is not read before
  // ref_Sign is cleared.
  ASSERT_TRUE(pumpUntil([&] { return !strong()->ref_Sign; }));
  pumpFor(100);
  ASSERT_TRUE(strong()->rowOf(bagId)->_breakBox);
  EXPECT_TRUE(strong()->rowOf(bagId)->_breakBox->_status) << "reopened ticked";
  auto host = std::dynamic_pointer_cast<modules::equip::Equip>(ModuleManager::getModule(ModuleName::EQUIP, false));
  ASSERT_TRUE(host && host->_equipUI);
  EXPECT_TRUE(step(strongPage, "equip_break_done.png", {"head_bg", "noWear0"}, {"突破"}, nullptr,
                   {host->_equipUI->nav()->buttons().at(1)}));

  // 5. The washing tab, a silver wash and its pending lines.
  tap(host->_equipUI->nav()->buttons().at(1));
  // The change of tab is complete when the new view exists and the old one is gone.
  ASSERT_TRUE(pumpUntil([&] { return wash() != nullptr && strong() == nullptr; }));
  pumpFor(200);
  EXPECT_TRUE(step(washPage, "equip_wash.png", {"head_bg", "noWear0"}, {"洗 炼"}, nullptr, {wash()->rowOf(bagId)}));
  tapBody(wash()->rowOf(bagId));
  ASSERT_EQ(wash()->_showItemId, bagId);
  EXPECT_TRUE(step(washPage, "equip_wash_open.png", {"head_bg", "noWear0"}, {"洗 炼"}, nullptr,
                   {button(wash()->rowOf(bagId), "washBtn")}));
  queue("06007", "silver");
  tapButton(wash()->rowOf(bagId), "washBtn");
  // The value "0" stands for no pending lines: the wash is done when role_data holds something
  // else, and the keeping further down is done when it is back to "0".
  ASSERT_TRUE(pumpUntil([&] { return data::DataManager::getData("role_data").get("dentify_attri").toText() != "0"; }));
  pumpFor(100);
  EXPECT_TRUE(step(washPage, "equip_wash_pending.png", {"head_bg", "noWear0"}, {"洗 炼", "保 存", "攻击+7%(8%)"}, nullptr,
                   {button(wash()->rowOf(bagId), "saveBtn")}));

  // 6. "保存" keeps the lines.
  queue("06008", "keep");
  tapButton(wash()->rowOf(bagId), "saveBtn");
  ASSERT_TRUE(pumpUntil([&] { return data::DataManager::getData("role_data").get("dentify_attri").toText() == "0"; }));
  pumpFor(100);
  EXPECT_TRUE(step(washPage, "equip_wash_kept.png", {"head_bg", "noWear0"}, {"保 存", "攻击+7%"}, nullptr,
                   {host->_equipUI->nav()->closeMark()}));

  // 7. The close image back home.
  tap(host->_equipUI->nav()->closeMark());
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME)) << current();
  // Leaving must take the tab's module away too, not just bring the home page to the front.
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::EQUIP_WASH, false));
}
