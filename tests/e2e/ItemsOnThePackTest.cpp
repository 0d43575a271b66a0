// The items road by taps on the generated pack against the stand-in (scenario "bag"): a
// strengthen, a silver wash and its keeping on the equipment screen, a batch use in the bag, a
// pawn at the pawnshop, the day's last one, and the way back home; the stand-in's log holds the
// requests in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/bag/Bag.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/equip/Equip.h"
#include "modules/equipStrong/EquipStrong.h"
#include "modules/equipWash/EquipWash.h"
#include "modules/hock/Hock.h"
#include "platform/value/Json.h"
#include "support/pack/ClientOnThePack.h"
#include "support/pack/PackLook.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

using core::ModuleManager;
using core::ModuleName;
using modules::common::ItemListBoxPtr;
using platform::Value;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


class ItemsOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  ItemsOnThePack() : ClientOnThePackTest("bag") {}
  // Fills a ScreenStep and returns the check's verdict, so the caller's EXPECT_TRUE reports at its
  // own line. The screen's own asset manager is added only when one is given. kScreenFaults is
  // empty, so no finding is excused on this road.
  bool step(const std::string& module, const std::vector<std::string>& shownToo, const std::string& png,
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
  // Loads the reply body from a fixture named by id and case: ("06006", "strong") reads
  // queued/06006.strong.json. Call it before the tap that sends the request. A missing file fails
  // the test, but the ASSERT leaves only this helper, so the caller runs on.
  void queue(const std::string& id, const std::string& kase) {
    const auto body = standin_->server().fixtures().file("queued/" + id + "." + kase + ".json");
    ASSERT_TRUE(body) << id << "." << kase;
    standin_->server().queueReply(id, *body);
  }
  // Gives the module's view, or null while the module is absent, is of another type or has no view
  // yet, which is why callers can poll it. The decayed return type makes the result a value of its
  // own even if view() returns a reference.
  template <class M>
  static auto viewOf(const char* name) -> std::decay_t<decltype(std::declval<M>().view())> {
    auto m = std::dynamic_pointer_cast<M>(ModuleManager::getModule(name, false));
    return m ? m->view() : nullptr;
  }
  // Returns the first row whose item id matches, or null. Looking the row up again after a reply
  // avoids relying on a pointer taken before the list changed.
  static ItemListBoxPtr rowOf(const std::vector<ItemListBoxPtr>& rows, int id) {
    for (const auto& r : rows)
      if (r->_itemData.get("id").toInt() == id) return r;
    return nullptr;
  }
  // Text for a failure message: an "id:level " pair for each row, to show what the list held when
  // a wait ran out.
  static std::string ids(const std::vector<ItemListBoxPtr>& rows) {
    std::string out;
    for (const auto& r : rows) out += r->_itemData.get("id").toText() + ":" + r->_itemData.get("intensify_lv").toText() + " ";
    return out;
  }
  // Joins the bodies of the strengthen requests sent so far, so a failed wait tells a tap that
  // sent nothing from a reply that changed nothing.
  std::string sentIds() {
    std::string out;
    for (const auto& e : standin_->server().log().requests("06006")) out += platform::json::stringify(e.request);
    return out;
  }
  // Taps a point fixed in the row's own coordinates and converted to the stage, so it follows the
  // row wherever the list has placed it.
  void tapBody(const ItemListBoxPtr& row) {
    ASSERT_TRUE(row);
    const auto p = row->localToGlobal({450, 60});
    tapAt(p.x, p.y);
  }
  // Searches direct children only, comparing sname. A null row ends the loop before it is
  // dereferenced and gives null, as does a name that isn't found.
  static platform::DisplayObjectPtr button(const ItemListBoxPtr& row, const std::string& sname) {
    for (int i = 0; row && i < row->numChildren(); ++i) {
      auto b = std::dynamic_pointer_cast<modules::common::ButtomItem>(row->getChildAt(i));
      if (b && b->sname == sname) return b;
    }
    return nullptr;
  }
  // A missing button is recorded as a non-fatal failure and nothing is tapped; the test goes on to
  // its next wait, which then lacks its request.
  void tapButton(const ItemListBoxPtr& row, const std::string& sname) {
    ASSERT_TRUE(row);
    auto b = button(row, sname);
    if (!b) ADD_FAILURE() << "no button " << sname;
    else tap(b);
  }
};

}  // namespace

TEST_F(ItemsOnThePack, StrengthenWashUseAndPawnByTaps) {
  loginByTaps();
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  using Strong = modules::equipStrong::EquipStrong;
  using Wash = modules::equipWash::EquipWash;

  // 1. The HUD's equipment button; the main hero's first piece opened and strengthened.
  tap(hud->equipBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::EQUIP)) << current();
  // The list lives in a second module inside the equipment screen, so the host being current
  // doesn't yet mean that its view exists.
  ASSERT_TRUE(reach([] { return viewOf<Strong>(ModuleName::EQUIP_STRONG) != nullptr; }));
  pumpFor(200);
  auto strong = viewOf<Strong>(ModuleName::EQUIP_STRONG);
  ASSERT_FALSE(strong->_listArr.empty());
  // The id and level are read from the live list, not written in, so the later level check and the
  // expected requests follow the scenario's data.
  const int bagId = strong->_listArr.front()->_itemData.get("id").toInt();
  const int level = strong->_listArr.front()->_itemData.get("intensify_lv").toInt();
  tapBody(strong->_listArr.front());
  // Confirms that the tap opened this very piece before its button is looked for.
  ASSERT_EQ(strong->_showItemId, bagId);
  EXPECT_TRUE(step(ModuleName::EQUIP, {ModuleName::EQUIP_STRONG}, "items_strong_open.png", {"head_bg"}, {"强 化"}, nullptr,
                   {button(strong->rowOf(bagId), "str0")}));
  queue("06006", "strong");
  tapButton(strong->rowOf(bagId), "str0");
  // The row is fetched anew on each poll, and a null one simply keeps the wait going. From level n
  // the wait ends at exactly n + 1.
  ASSERT_TRUE(reach([&] {
    auto r = strong->rowOf(bagId);
    return r && r->_itemData.get("intensify_lv").toInt() == level + 1;
  })) << ids(strong->_listArr) << " " << sentIds();
  pumpFor(100);
  auto equipHost = std::dynamic_pointer_cast<modules::equip::Equip>(ModuleManager::getModule(ModuleName::EQUIP, false));
  EXPECT_TRUE(step(ModuleName::EQUIP, {ModuleName::EQUIP_STRONG}, "items_strong_done.png", {"head_bg"},
                   {std::to_string(level + 1)}, nullptr, {equipHost->_equipUI->nav()->buttons().at(1)}));

  // 2. The washing tab, the same piece, a silver wash and "保存".
  tap(equipHost->_equipUI->nav()->buttons().at(1));
  ASSERT_TRUE(reach([] { return viewOf<Wash>(ModuleName::EQUIP_WASH) != nullptr; }));
  pumpFor(200);
  auto wash = viewOf<Wash>(ModuleName::EQUIP_WASH);
  EXPECT_TRUE(step(ModuleName::EQUIP, {ModuleName::EQUIP_WASH}, "items_wash.png", {"head_bg"}, {"洗 炼"}, nullptr,
                   {wash->rowOf(bagId)}));
  tapBody(wash->rowOf(bagId));
  ASSERT_EQ(wash->_showItemId, bagId);
  EXPECT_TRUE(step(ModuleName::EQUIP, {ModuleName::EQUIP_WASH}, "items_wash_open.png", {"head_bg"}, {"洗 炼"}, nullptr,
                   {button(wash->rowOf(bagId), "washBtn")}));
  queue("06007", "silver");
  tapButton(wash->rowOf(bagId), "washBtn");
  // dentify_attri is the sign of a wash waiting to be kept: it leaves "0" when the wash reply
  // arrives and returns to "0" after the save below. Both waits read the role data, not the
  // screen.
  ASSERT_TRUE(reach([] { return data::DataManager::getData("role_data").get("dentify_attri").toText() != "0"; }));
  pumpFor(100);
  EXPECT_TRUE(step(ModuleName::EQUIP, {ModuleName::EQUIP_WASH}, "items_wash_pending.png", {"head_bg"}, {"洗 炼", "保 存"},
                   nullptr, {button(wash->rowOf(bagId), "saveBtn")}));
  queue("06008", "keep");
  tapButton(wash->rowOf(bagId), "saveBtn");
  ASSERT_TRUE(reach([] { return data::DataManager::getData("role_data").get("dentify_attri").toText() == "0"; }));
  pumpFor(100);
  EXPECT_TRUE(step(ModuleName::EQUIP, {ModuleName::EQUIP_WASH}, "items_wash_kept.png", {"head_bg"}, {"保 存"}, nullptr,
                   {hud->bagBtn}));

  // 3. The HUD's bag button; the stack of three in the props tab, its batch dialog and "确定".
  tap(hud->bagBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::BAG)) << current();
  ASSERT_TRUE(reach([] { return viewOf<modules::bag::Bag>(ModuleName::BAG) != nullptr; }));
  auto bag = viewOf<modules::bag::Bag>(ModuleName::BAG);
  pumpFor(200);
  EXPECT_TRUE(step(ModuleName::BAG, {}, "items_bag.png", {"dealBg", "navBtn1"}, {"道 具", "使 用", "操 作"},
                   &modules::bag::Bag::assetManager(), {bag->_list}));
  // Unlike the equipment piece, this stack is named by a fixed id, which the request log below
  // repeats.
  auto stack = rowOf(bag->_listArr, 7106);
  ASSERT_TRUE(stack);
  // The row must be scrolled into view first, since the check and the tap both need its button at
  // a visible place on the stage.
  bag->_list->scrollToRow(bag->_list->indexOf(stack.get()));
  pumpFor(100);
  EXPECT_TRUE(step(ModuleName::BAG, {}, "items_stack.png", {"dealBg"}, {"道 具"}, &modules::bag::Bag::assetManager(),
                   {stack->_choseBtn}));
  tap(stack->_choseBtn);
  ASSERT_TRUE(bag->_useBox);
  EXPECT_EQ(bag->_useBox->_useNumText->text(), "3");
  EXPECT_TRUE(step(ModuleName::BAG, {}, "items_batch.png", {"addBtn", "reduceBtn", "globalBtn1"}, {"批量使用", "确 定", "3"},
                   nullptr, {bag->_useBox->_sureBtn, bag->_useBox->_addBtn, bag->_useBox->_reduceBtn, bag->_useBox->_closeBtn}));
  queue("06011", "batch");
  tap(bag->_useBox->_sureBtn);
  // Waits for the dialog to go and for the row to hold 1. The request asks for 3 of a stack of 3,
  // so the 1 is not a subtraction made here; it is the state expected after the queued reply. The
  // row is tested for null before its count is read.
  ASSERT_TRUE(reach([&] { return !bag->_useBox && rowOf(bag->_listArr, 7106) &&
                                 rowOf(bag->_listArr, 7106)->_itemData.get("num").toInt() == 1; }));
  EXPECT_FALSE(hud->locked());
  pumpFor(200);
  EXPECT_TRUE(step(ModuleName::BAG, {}, "items_used.png", {"dealBg"}, {"道 具", "1"}, &modules::bag::Bag::assetManager(),
                   {hud->homeBtn}));

  // 4. Home, the pawnshop building, "典当" and its reply.
  tap(hud->homeBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME)) << current();
  pumpFor(400);
  // A fixed stage point on the home picture, so moving the pawnshop building means changing it
  // here too.
  tapAt(380, 526);
  ASSERT_TRUE(becomesCurrent(ModuleName::HOCK)) << current();
  ASSERT_TRUE(reach([] { return viewOf<modules::hock::Hock>(ModuleName::HOCK) != nullptr; }));
  auto hock = viewOf<modules::hock::Hock>(ModuleName::HOCK);
  pumpFor(200);
  // Kept only for the failure message, to show the count from which the wait started.
  const std::string timesBefore = hock->_timesText->text();
  EXPECT_TRUE(step(ModuleName::HOCK, {}, "items_hock.png", {"bg_hock", "globalBtn1", "rechargeBtn"}, {"典当", "典 当"},
                   &modules::hock::Hock::assetManager(), {hock->_hockBtn}));
  queue("06050", "pawn");
  tap(hock->_hockBtn);
  ASSERT_TRUE(reach([&] { return hock->_timesText->text() == "1"; })) << timesBefore;
  pumpFor(200);
  EXPECT_TRUE(step(ModuleName::HOCK, {}, "items_hock_done.png", {"bg_hock"}, {"1"}, &modules::hock::Hock::assetManager(),
                   {hock->_closeBtn}));

  // The day's last pawn: none left, and the VIP rule's hint beside the count reads on the board.
  queue("06050", "last");
  tap(hock->_hockBtn);
  // The hint appearing is the signal that the second reply was applied. The count is checked after
  // it, and the hint's text is read only once it is known to exist.
  ASSERT_TRUE(reach([&] { return hock->_vipTips != nullptr; })) << hock->_timesText->text();
  pumpFor(200);
  EXPECT_EQ(hock->_timesText->text(), "0");
  EXPECT_TRUE(step(ModuleName::HOCK, {}, "items_hock_none_left.png", {"bg_hock"}, {"0", hock->_vipTips->text()},
                   &modules::hock::Hock::assetManager(), {hock->_closeBtn}));
  // Names from both the shared and the pawnshop's asset managers go into the check, which looks at
  // the pawnshop's view and reports each unreadable text as its own failure.
  const auto names = testsupport::packNames({&core::Global::assetManager(), &modules::hock::Hock::assetManager()});
  for (const auto& u : testsupport::unreadableTexts(render_->renderer(), stage(), hock, names))
    ADD_FAILURE() << "pawnshop: " << u;

  // 5. The close button back home.
  tap(hock->_closeBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME)) << current();

  // The requests in order, with their exact fields.
  std::vector<std::pair<std::int64_t, std::string>> entries;
  // Requests are fetched id by id, which groups them by kind; sorting the pairs by seq restores
  // the order of sending. Without the sort, a save sent before its wash would go unnoticed.
  for (const char* id : {"06006", "06007", "06008", "06011", "06050"})
    for (const auto& e : standin_->server().log().requests(id)) entries.emplace_back(e.seq, platform::json::stringify(e.request));
  std::sort(entries.begin(), entries.end());
  std::vector<std::string> log;
  for (const auto& e : entries) log.push_back(e.second);
  // Whole bodies are compared as text, so field order and types count: "number" is the string "3",
  // while hero_id is the number 0. An id splits into mod and act, as 06011 gives mod 6, act 11.
  // The two equal last entries are the two pawns, and a repeated request of these five ids would
  // fail the comparison.
  EXPECT_EQ(log, (std::vector<std::string>{
                     R"({"mod":6,"act":6,"bag_id":)" + std::to_string(bagId) + "}",
                     R"({"mod":6,"act":7,"bag_id":)" + std::to_string(bagId) + "}",
                     R"({"mod":6,"act":8})",
                     R"({"mod":6,"act":11,"bag_id":7106,"number":"3","hero_id":0})",
                     R"({"mod":6,"act":50})",
                     R"({"mod":6,"act":50})",
                 }));
}
