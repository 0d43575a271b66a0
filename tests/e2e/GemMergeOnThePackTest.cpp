// The gem merge tab and the inheritance page by taps on the generated pack against the stand-in
// (scenario "gem_merge"): the home gem building, the merge tab with an expanded row, a merge with
// its reply and the banner that follows the bag push; then the HUD's equipment button, the
// inheritance tab with both pieces chosen, the preview and the inheritance with their replies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/equip/Equip.h"
#include "modules/equipExtend/EquipExtend.h"
#include "modules/equipList/EquipList.h"
#include "modules/gem/Gem.h"
#include "modules/gemMerge/GemMerge.h"
#include "modules/home/Home.h"
#include "platform/text/TextField.h"
#include "platform/value/Json.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

using core::ModuleManager;
using core::ModuleName;
using modules::common::ItemListBoxPtr;
using modules::gemMerge::GemMergeUI;
using platform::Value;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
    {R"~(image in mergeBtn at * covered by image)~",
     R"~(the success banner passes over the tab bar for a moment and goes; the tabs are seen and tapped again after it)~"},
};


// The static finders look their module up afresh on each call, so a page that has closed reads as
// null instead of leaving an old view in hand. The test body is one continuous road: each step
// starts from the screen the step before left.
class GemMergeOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  GemMergeOnThePack() : ClientOnThePackTest("gem_merge") {}
  // Fits only the merge tab, because the module and the shown page are fixed here; the inheritance
  // screens fill their own ScreenStep. The objects in uses are the ones the road taps next.
  bool step(const std::string& png, const std::vector<std::string>& textures, const std::vector<std::string>& texts,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = ModuleName::GEM;
    s.shown = {ModuleName::GEM_MERGE};
    s.png = png;
    s.textures = textures;
    s.texts = texts;
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
  static std::shared_ptr<GemMergeUI> merge() {
    auto m = std::dynamic_pointer_cast<modules::gemMerge::GemMerge>(ModuleManager::getModule(ModuleName::GEM_MERGE, false));
    // Null covers both a module that is absent and one that is not showing, so reach() can poll
    // this while the page is still opening.
    return m && m->isShow() ? m->view() : nullptr;
  }
  static std::shared_ptr<modules::equipExtend::EquipExtendUI> extend() {
    auto m = std::dynamic_pointer_cast<modules::equipExtend::EquipExtend>(ModuleManager::getModule(ModuleName::EQUIP_EXTEND, false));
    return m && m->isShow() ? m->view() : nullptr;
  }
  static std::shared_ptr<modules::equipList::EquipListUI> chooser() {
    auto m = std::dynamic_pointer_cast<modules::equipList::EquipList>(ModuleManager::getModule(ModuleName::EQUIP_LIST, false));
    return m && m->isShow() ? m->view() : nullptr;
  }
  // Call this before the tap that sends the request, so that the reply is already waiting. It
  // returns void because a gtest ASSERT leaves its function with a bare return.
  void queue(const std::string& id, const std::string& kase) {
    const auto body = standin_->server().fixtures().file("queued/" + id + "." + kase + ".json");
    ASSERT_TRUE(body) << id << "." << kase;
    standin_->server().queueReply(id, *body);
  }
  // Opens a side's chooser and picks the piece.
  void pick(const platform::DisplayObjectPtr& slot, int bagId) {
    tap(slot);
    ASSERT_TRUE(reach([] { return chooser() != nullptr; }));
    pumpFor(200);
    ItemListBoxPtr row;
    // The row is found by the bag id in its data, not by position, so the order of the list does
    // not matter.
    for (const auto& r : chooser()->_listArr)
      if (r->_itemData.get("id").toInt() == bagId) row = r;
    ASSERT_TRUE(row) << bagId;
    // The piece may lie outside the visible part of the list, so its row is scrolled into view and
    // given time to settle before the button is tapped.
    chooser()->_list->scrollToRow(chooser()->_list->indexOf(row.get()));
    pumpFor(200);
    tap(row->_choseBtn);
    // Waits until the module itself is gone. Otherwise the next pick() could take the closing
    // chooser for its own and search the old rows.
    ASSERT_TRUE(reach([] { return !ModuleManager::getModule(ModuleName::EQUIP_LIST, false); }));
    pumpFor(200);
  }
  // Walks the tree depth first from the given object and stops at the first text field whose whole
  // text equals the wanted one; a longer text that merely contains it does not count.
  static bool showsText(const platform::DisplayObject& o, const std::string& text) {
    if (auto* t = dynamic_cast<const platform::TextField*>(&o); t && t->text() == text) return true;
    if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
      for (int i = 0; i < c->numChildren(); ++i)
        if (showsText(*c->getChildAt(i), text)) return true;
    return false;
  }
};

}  // namespace

TEST_F(GemMergeOnThePack, MergeAndInheritanceByTaps) {
  loginByTaps();

  // 1. The home gem building, then the merge tab.
  auto home = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getModule(ModuleName::HOME, false));
  ASSERT_TRUE(home && home->view());
  platform::DisplayObjectPtr building;
  for (const auto& b : home->view()->buildings())
    if (b.id == 7) building = b.layer;
  ASSERT_TRUE(building);
  tap(building);
  ASSERT_TRUE(becomesCurrent(ModuleName::GEM)) << current();
  auto host = std::dynamic_pointer_cast<modules::gem::Gem>(ModuleManager::getModule(ModuleName::GEM, false));
  ASSERT_TRUE(reach([&] { return host->view() && ModuleManager::getModule(ModuleName::GEM_INLAY, false); }));
  pumpFor(400);
  tap(host->view()->nav()->buttons().at(1));
  ASSERT_TRUE(reach([] { return merge() != nullptr; }));
  ASSERT_EQ(merge()->_listArr.size(), 5u);

  // 2. The attack stack expanded: three make one of the next grade.
  auto attack = merge()->rowOf(8302);
  ASSERT_TRUE(attack);
  pumpFor(200);
  {
    const auto p = attack->localToGlobal({450, 60});
    tapAt(p.x, p.y);
  }
  ASSERT_EQ(attack->_type, GemMergeUI::OPEN);
  merge()->_list->scrollToRow(merge()->_list->indexOf(attack.get()));
  pumpFor(400);
  platform::DisplayObjectPtr btn;
  for (int i = 0; i < attack->numChildren(); ++i)
    if (auto b = std::dynamic_pointer_cast<modules::common::ButtomItem>(attack->getChildAt(i)); b && b->sname == "gemMergeBtn")
      btn = b;
  ASSERT_TRUE(btn);
  EXPECT_TRUE(step("gem_merge_open.png", {"pos_mid", "navBtn1"}, {"点击展开合成", "合 成", "最 大", "X3"}, {btn}));

  // 3. "合成" with its reply; the banner comes after the push.
  const auto body = standin_->server().fixtures().file("queued/06016.merge.json");
  ASSERT_TRUE(body);
  standin_->server().queueReply("06016", *body);
  tap(btn);
  ASSERT_TRUE(reach([] { return merge() && !merge()->rowOf(8302) && merge()->_listArr.size() == 4; }));
  // The gem the merge made is the top of its line (no rule merges it further): it is not listed,
  // and every stack listed says how many of how many it needs.
  EXPECT_FALSE(merge()->rowOf(8310));
  for (const auto& row : merge()->_listArr) {
    auto count = std::dynamic_pointer_cast<platform::TextField>(row->getChildByName("mergeCount"));
    ASSERT_TRUE(count) << row->_itemData.get("id").toInt();
    EXPECT_TRUE(count->text().find('/') != std::string::npos && count->text().back() != '/')
        << row->_itemData.get("id").toInt() << " shows \"" << count->text() << "\"";
  }
  EXPECT_EQ(platform::json::stringify(standin_->server().log().requests("06016").back().request),
            R"({"mod":6,"act":16,"gem_id":5002,"number":1})");
  ASSERT_TRUE(reach([&] { return showsText(stage(), GemMergeUI::DONE_TEXT); }));
  EXPECT_TRUE(step("gem_merged.png", {"navBtn1"}, {GemMergeUI::DONE_TEXT, "点击展开合成"},
                   {modules::bottommenu::BottomMenu::current()->equipBtn}));

  // 4. The HUD's equipment button and the inheritance tab.
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  pumpFor(2000);
  tap(hud->equipBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::EQUIP)) << current();
  auto equip = std::dynamic_pointer_cast<modules::equip::Equip>(ModuleManager::getModule(ModuleName::EQUIP, false));
  ASSERT_TRUE(reach([&] { return equip->_equipUI && equip->_equipUI->nav()->buttons().size() == 4; }));
  pumpFor(400);
  tap(equip->_equipUI->nav()->buttons().at(3));
  ASSERT_TRUE(reach([] { return extend() != nullptr; }));
  pumpFor(400);

  // 5. Both pieces chosen; the preview's reply puts its level on the result.
  pick(extend()->_useBox, 8101);
  queue("06013", "preview");
  pick(extend()->_nextBox, 8104);
  ASSERT_TRUE(reach([] { return extend()->_resultItem && extend()->_resultItem->_itemData.get("intensify_lv").toInt() == 9; }));
  EXPECT_EQ(platform::json::stringify(standin_->server().log().requests("06013").back().request),
            R"({"mod":6,"act":13,"bag_id1":8101,"bag_id2":8104})");
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::EQUIP;
    s.shown = {ModuleName::EQUIP_EXTEND};
    s.png = "equip_extend_preview.png";
    s.textures = {"heroBoxBg", "pos_big"};
    s.texts = {"继承结果预览", "交换宝石", "选择原装备", "继 承"};
    s.uses = {extend()->_extendBtn, extend()->_swapGem};
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults)));
  }

  // 6. "继承" with its reply: the page empties, the swap flag stays ticked.
  queue("06014", "extend");
  tap(extend()->_extendBtn);
  ASSERT_TRUE(reach([] { return !extend()->_resultItem && !extend()->_useItem; }));
  EXPECT_EQ(platform::json::stringify(standin_->server().log().requests("06014").back().request),
            R"({"mod":6,"act":14,"bag_id1":8101,"bag_id2":8104,"swap":1})");
  EXPECT_TRUE(extend()->_swapGem->_status);
  pumpFor(200);
  {
    testsupport::ScreenStep s;
    s.module = ModuleName::EQUIP;
    s.shown = {ModuleName::EQUIP_EXTEND};
    s.png = "equip_extended.png";
    s.textures = {"heroBoxBg", "pos_big"};
    s.texts = {"继承结果（已嵌宝石不会消失）"};
    s.uses = {extend()->_useBox, equip->_equipUI->nav()->closeMark()};
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults)));
  }
}
