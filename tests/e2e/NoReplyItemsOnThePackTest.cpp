// The no-reply table's rows of the equipment, gem, lottery and manual fragment screens (the table's test is in
// NoReplyOnThePackTest.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/ChoseBox.h"
#include "modules/equip/Equip.h"
#include "modules/equipExtend/EquipExtend.h"
#include "modules/equipList/EquipList.h"
#include "modules/equipMake/EquipMake.h"
#include "modules/buddhist/Buddhist.h"
#include "modules/gem/Gem.h"
#include "modules/gemInlay/GemInlay.h"
#include "modules/gemList/GemList.h"
#include "modules/gemMerge/GemMerge.h"
#include "modules/gestMerge/GestMerge.h"
#include "modules/gestPatchInfo/GestPatchInfo.h"
#include "modules/gestPatchLoot/GestPatchLoot.h"
#include "modules/home/Home.h"
#include "modules/lottery/Lottery.h"
#include "modules/role/Role.h"
#include "support/noreply/NoReplyTable.h"

using core::ModuleManager;
using core::ModuleName;
using modules::common::ItemListBoxPtr;
using testsupport::noreply::hud;
using testsupport::noreply::NoReply;
using testsupport::noreply::Row;
using testsupport::noreply::viewOf;

namespace {

// Gives the view only while its module is both present and shown; a module that exists but is
// hidden gives null. Waiting for a non-null result is thus waiting for the tab or window to be on
// screen.
template <class M>
auto shownView(const char* name) {
  auto m = std::dynamic_pointer_cast<M>(ModuleManager::getModule(name, false));
  return m && m->isShow() ? m->view() : nullptr;
}
auto chooser() { return shownView<modules::equipList::EquipList>(ModuleName::EQUIP_LIST); }
auto craft() { return shownView<modules::equipMake::EquipMake>(ModuleName::EQUIP_MAKE); }
auto extend() { return shownView<modules::equipExtend::EquipExtend>(ModuleName::EQUIP_EXTEND); }
auto merge() { return shownView<modules::gemMerge::GemMerge>(ModuleName::GEM_MERGE); }
auto inlay() { return shownView<modules::gemInlay::GemInlay>(ModuleName::GEM_INLAY); }
auto gemChooser() { return shownView<modules::gemList::GemList>(ModuleName::GEM_LIST); }
auto lottery() { return viewOf<modules::lottery::Lottery>(ModuleName::LOTTERY); }

// Rows are matched by the id of their item data, or of their config when byConfig is set: a recipe
// is looked up as config 1201, an owned item as data 8101. The first match wins and null means no
// such row.
ItemListBoxPtr rowOf(const std::vector<ItemListBoxPtr>& rows, int id, bool byConfig = false) {
  for (const auto& r : rows)
    if ((byConfig ? r->_itemConfig : r->_itemData).get("id").toInt() == id) return r;
  return nullptr;
}
// Searches direct children only, first by display name, then by a button's sname. A null row ends
// the loop at once and gives null, so the result of rowOf can be passed in unchecked.
platform::DisplayObjectPtr child(const ItemListBoxPtr& row, const std::string& name) {
  for (int k = 0; row && k < row->numChildren(); ++k) {
    auto c = row->getChildAt(k);
    if (c->name() == name) return c;
    if (auto b = std::dynamic_pointer_cast<modules::common::ButtomItem>(c); b && b->sname == name) return b;
  }
  return nullptr;
}
// A tap on a list row's body, away from its buttons: expands or collapses it.
void tapBody(NoReply& t, const ItemListBoxPtr& row) {
  // The point is given in the row's own coordinates and converted, so the tap follows the row
  // wherever the list has placed or scrolled it.
  const auto p = row->localToGlobal({450, 60});
  t.tapAt(p.x, p.y);
}

// Leaves the equipment screen with the given tab tapped, counting from 0: 2 is crafting and 3 is
// inheritance. It doesn't wait for the tab's content, so each caller waits for its own view.
void openEquip(NoReply& t, int tab) {
  t.tap(hud()->equipBtn);
  ASSERT_TRUE(t.becomesCurrent(ModuleName::EQUIP));
  auto host = std::dynamic_pointer_cast<modules::equip::Equip>(ModuleManager::getModule(ModuleName::EQUIP, false));
  // The tab buttons are indexed below, so the wait lasts until all four are there.
  ASSERT_TRUE(t.reach([&] { return host->_equipUI && host->_equipUI->nav()->buttons().size() == 4; }));
  t.pumpFor(400);
  t.tap(host->_equipUI->nav()->buttons().at(static_cast<std::size_t>(tab)));
}

void openGems(NoReply& t) {
  t.home();
  auto home = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getModule(ModuleName::HOME, false));
  ASSERT_TRUE(home && home->view());
  platform::DisplayObjectPtr building;
  // The gem building is picked by its id 7 among the home view's buildings, not by its place on
  // the screen.
  for (const auto& b : home->view()->buildings())
    if (b.id == 7) building = b.layer;
  ASSERT_TRUE(building);
  t.tap(building);
  ASSERT_TRUE(t.becomesCurrent(ModuleName::GEM));
  // The list must be filled as well as shown, because callers look up rows straight after this
  // returns.
  ASSERT_TRUE(t.reach([] { return inlay() != nullptr && !inlay()->_listArr.empty(); }));
  t.pumpFor(400);
}

// The crafting tab's "打造" on recipe 1201.
Row makeRow() {
  return {"EquipMake", "equip_panels", "06015",
          [](NoReply& t) {
            openEquip(t, 2);
            ASSERT_TRUE(t.reach([] { return craft() != nullptr; }));
            auto recipe = rowOf(craft()->_listArr, 1201, true);
            ASSERT_TRUE(recipe);
            t.pumpFor(200);
            tapBody(t, recipe);
            // A body tap toggles the row, so this proves that it ended expanded, with the button
            // the next step gives.
            ASSERT_EQ(recipe->_type, modules::equipMake::EquipMakeUI::EXPANDED);
          },
          [](NoReply&) -> platform::DisplayObjectPtr {
            // The row is looked up again at each send instead of being captured in the opening
            // step, so it is still found if the list has been rebuilt.
            auto recipe = rowOf(craft()->_listArr, 1201, true);
            return recipe ? recipe->_choseBtn : nullptr;
          },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The equipment chooser's "选择" for the role page's empty third slot.
Row wearRow() {
  return {"EquipWear", "equip_panels", "06003",
          [](NoReply& t) {
            t.tap(hud()->heroBtn);
            ASSERT_TRUE(t.reach([] {
              auto p = modules::role::Role::roleView();
              return p && p->stage();
            }));
            t.pumpFor(200);
            // Index 2 is the third slot; being empty, its tap leads to the chooser.
            t.tap(modules::role::Role::roleView()->_equipBoxes[2]);
            // A non-empty list is part of the wait because the button is taken from row 0.
            ASSERT_TRUE(t.reach([] { return chooser() != nullptr && !chooser()->_listArr.empty(); }));
            t.pumpFor(200);
          },
          [](NoReply&) -> platform::DisplayObjectPtr { return chooser()->_listArr[0]->_choseBtn; },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The inheritance's "继承", both pieces chosen.
Row extendRow() {
  return {"EquipExtend", "gem_merge", "06014",
          [](NoReply& t) {
            openEquip(t, 3);
            ASSERT_TRUE(t.reach([] { return extend() != nullptr; }));
            t.pumpFor(400);
            // The preview reply is queued before either piece is chosen, so it is ready when the
            // choice of both asks for it.
            t.queue("06013", "preview");
            // Two rounds through the same chooser: item 8101 goes into the first box and item 8104
            // into the second.
            for (auto [side, bagId] : {std::pair{0, 8101}, std::pair{1, 8104}}) {
              t.tap(side == 0 ? extend()->_useBox : extend()->_nextBox);
              ASSERT_TRUE(t.reach([] { return chooser() != nullptr; }));
              t.pumpFor(200);
              auto row = rowOf(chooser()->_listArr, bagId);
              ASSERT_TRUE(row) << bagId;
              // The wanted row may lie outside the visible part of the list, and the tap needs its
              // button on screen.
              chooser()->_list->scrollToRow(chooser()->_list->indexOf(row.get()));
              t.pumpFor(200);
              t.tap(row->_choseBtn);
              // The chooser must be gone before the next round. Otherwise that round's wait for a
              // chooser would be met at once by the old one.
              ASSERT_TRUE(t.reach([] { return !ModuleManager::getModule(ModuleName::EQUIP_LIST, false); }));
              t.pumpFor(200);
            }
            // The result item appears once the preview has been applied, which marks the screen as
            // ready for the extend button.
            ASSERT_TRUE(t.reach([] { return extend()->_resultItem != nullptr; }));
          },
          [](NoReply&) -> platform::DisplayObjectPtr { return extend()->_extendBtn; },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The lottery's first draw button.
Row lotteryRow() {
  return {"LotteryDraw", "mall", "06030",
          [](NoReply& t) {
            // The page is a static member, so it keeps its value between tests in one process.
            // Setting it here makes the row independent of what ran before.
            modules::lottery::LotteryUI::_page = 1;
            t.home();
            auto home = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getModule(ModuleName::HOME, false));
            ASSERT_TRUE(home && home->view() && home->view()->control("lotteryBtn"));
            t.tap(home->view()->control("lotteryBtn"));
            ASSERT_TRUE(t.becomesCurrent(ModuleName::LOTTERY));
            // The twelve cells show that the page is built before its first draw button is used.
            ASSERT_TRUE(t.reach([] { return lottery() && lottery()->_cells.size() == 12; }));
            t.pumpFor(1200);
          },
          [](NoReply&) -> platform::DisplayObjectPtr { return lottery()->_drawBtns[0]; },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The inlay page's removal of the sword's first gem.
Row removalRow() {
  return {"GemRemoval", "gems", "06005",
          [](NoReply& t) {
            openGems(t);
            auto sword = inlay()->rowOf(8101);
            ASSERT_TRUE(sword);
            tapBody(t, sword);
            t.pumpFor(400);
            // Expanding the row brings out gemPutBtn, and tapping that puts the row into type 21.
            // In this state a tap on gemBox0 sends the removal.
            t.tap(child(sword, "gemPutBtn"));
            ASSERT_EQ(sword->_type, 21);
            t.pumpFor(200);
          },
          [](NoReply&) -> platform::DisplayObjectPtr { return child(inlay()->rowOf(8101), "gemBox0"); },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The gem chooser's "确定" with two gems ticked for the armour's first slot.
Row gemChooseRow() {
  return {"GemInlay", "gems", "06004",
          [](NoReply& t) {
            openGems(t);
            auto armour = inlay()->rowOf(8102);
            ASSERT_TRUE(armour);
            tapBody(t, armour);
            t.pumpFor(200);
            // The same child name as in the removal row, but here gemPutBtn was not tapped first,
            // so the tap opens the gem chooser instead.
            t.tap(child(armour, "gemBox0"));
            ASSERT_TRUE(t.reach([] { return gemChooser() != nullptr; }));
            t.pumpFor(200);
            // The first two rows are ticked, each through the image inside its ChoseBox. The cast
            // is checked because _choseBtn is declared with a more general type.
            for (std::size_t i : {0u, 1u}) {
              auto* box = dynamic_cast<modules::common::ChoseBox*>(gemChooser()->_listArr[i]->_choseBtn.get());
              ASSERT_TRUE(box);
              t.tap(box->_img);
            }
          },
          [](NoReply&) -> platform::DisplayObjectPtr { return gemChooser()->_okBtn; },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The merge tab's "合成" on the attack gems.
Row mergeRow() {
  return {"GemMerge", "gem_merge", "06016",
          [](NoReply& t) {
            openGems(t);
            auto host = std::dynamic_pointer_cast<modules::gem::Gem>(ModuleManager::getModule(ModuleName::GEM, false));
            // Tab 1 is the merge page; openGems leaves the screen on tab 0, the inlay page.
            t.tap(host->view()->nav()->buttons().at(1));
            ASSERT_TRUE(t.reach([] { return merge() != nullptr; }));
            auto attack = merge()->rowOf(8302);
            ASSERT_TRUE(attack);
            t.pumpFor(200);
            tapBody(t, attack);
            // Scrolling comes after the row is expanded, so that the merge button it reveals is
            // brought into view.
            merge()->_list->scrollToRow(merge()->_list->indexOf(attack.get()));
            t.pumpFor(400);
          },
          [](NoReply&) -> platform::DisplayObjectPtr { return child(merge()->rowOf(8302), "gemMergeBtn"); },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

auto manualsView() { return viewOf<modules::buddhist::Buddhist>(ModuleName::BUDDHIST); }
auto recipesView() { return viewOf<modules::gestMerge::GestMerge>(ModuleName::GEST_MERGE); }
auto fragmentsView() { return viewOf<modules::gestPatchInfo::GestPatchInfo>(ModuleName::GEST_PATCH_INFO); }
auto fragmentLootView() { return viewOf<modules::gestPatchLoot::GestPatchLoot>(ModuleName::GEST_PATCH_LOOT); }

// The fragment looting page's first "抢夺", from recipe 3101's fragment page.
Row fragmentLootRow() {
  return {"GestPatchLoot", "buddhist", "04006",
          [](NoReply& t) {
            t.home();
            t.tapAt(474, 416);
            ASSERT_TRUE(t.becomesCurrent(ModuleName::BUDDHIST));
            ASSERT_TRUE(t.reach([] { return manualsView() != nullptr; }));
            t.tap(manualsView()->nav()->buttons().at(1));
            // The six recipe boxes must be there before the first is opened.
            ASSERT_TRUE(t.reach([] { return recipesView() && recipesView()->boxes().size() == 6; }));
            t.tap(recipesView()->boxes()[0]->frame);
            ASSERT_TRUE(t.reach([] { return fragmentsView() && fragmentsView()->stage(); }));
            t.tap(fragmentsView()->lootBtn());
            // All three rows are awaited, since the button given below belongs to the first of
            // them.
            ASSERT_TRUE(t.reach([] { return fragmentLootView() && fragmentLootView()->rows().size() == 3; }));
            t.pumpFor(200);
          },
          [](NoReply&) -> platform::DisplayObjectPtr { return fragmentLootView()->rows()[0]->_choseBtn; },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

}  // namespace

// Adds these rows to the shared NoReply test under the prefix Items. A new row function has no
// effect until it is listed here.
INSTANTIATE_TEST_SUITE_P(Items, NoReply,
                         ::testing::Values(makeRow(), wearRow(), extendRow(), lotteryRow(), removalRow(), gemChooseRow(),
                                           mergeRow(), fragmentLootRow()),
                         testsupport::noreply::rowName);
