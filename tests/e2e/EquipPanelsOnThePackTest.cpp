// The equipment chooser, detail and crafting page by taps on the generated pack against the
// stand-in (scenario "equip_panels"): an empty slot of the role page and its chooser with a wear
// and its reply, the worn piece's detail with suit, wash and gem lines, "更换" to the chooser and
// its icon back to a detail, the carry-over question answered, the crafting tab with an expanded
// recipe and a craft with its reply.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/equip/Equip.h"
#include "modules/equipInfo/EquipInfo.h"
#include "modules/equipList/EquipList.h"
#include "modules/equipMake/EquipMake.h"
#include "modules/role/Role.h"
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


class EquipPanelsOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  EquipPanelsOnThePack() : ClientOnThePackTest("equip_panels") {}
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
  void queue(const std::string& id, const std::string& kase) {
    const auto body = standin_->server().fixtures().file("queued/" + id + "." + kase + ".json");
    ASSERT_TRUE(body) << id << "." << kase;
    standin_->server().queueReply(id, *body);
  }
  static std::shared_ptr<modules::equipList::EquipListUI> chooser() {
    auto m = std::dynamic_pointer_cast<modules::equipList::EquipList>(ModuleManager::getModule(ModuleName::EQUIP_LIST, false));
    return m && m->isShow() ? m->view() : nullptr;
  }
  static std::shared_ptr<modules::equipInfo::EquipInfoUI> detail() {
    auto m = std::dynamic_pointer_cast<modules::equipInfo::EquipInfo>(ModuleManager::getModule(ModuleName::EQUIP_INFO, false));
    return m && m->isShow() ? m->view() : nullptr;
  }
  static std::shared_ptr<modules::equipMake::EquipMakeUI> craft() {
    auto m = std::dynamic_pointer_cast<modules::equipMake::EquipMake>(ModuleManager::getModule(ModuleName::EQUIP_MAKE, false));
    return m && m->isShow() ? m->view() : nullptr;
  }
  static ItemListBoxPtr rowOf(const std::vector<ItemListBoxPtr>& rows, int id, const char* key = "id") {
    for (const auto& r : rows)
      if ((std::string(key) == "id" ? r->_itemData : r->_itemConfig).get("id").toInt() == id) return r;
    return nullptr;
  }
  std::string lastWear() {
    const auto log = standin_->server().log().requests("06003");
    return log.empty() ? "" : platform::json::stringify(log.back().request);
  }
};

}  // namespace

TEST_F(EquipPanelsOnThePack, WearChangeCarryOverAndCraftByTaps) {
  loginByTaps();
  const std::string hero = ModuleName::HERO, list = ModuleName::EQUIP_LIST, info = ModuleName::EQUIP_INFO;

  // 1. The role page on the main hero; his third slot is empty.
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  tap(hud->heroBtn);
  ASSERT_TRUE(reach([] {
    auto p = modules::role::Role::roleView();
    return p && p->stage();
  })) << current();
  auto page = modules::role::Role::roleView();
  ASSERT_TRUE(page->_equipBoxes[2]);
  EXPECT_TRUE(page->_equipBoxes[2]->_itemData.isNullish());

  // 2. The empty slot opens the chooser with the one pair of boots the hero may wear.
  tap(page->_equipBoxes[2]);
  ASSERT_TRUE(reach([] { return chooser() != nullptr; }));
  ASSERT_EQ(chooser()->_listArr.size(), 1u);
  pumpFor(200);
  EXPECT_TRUE(step(hero, {list}, "equip_panels_chooser.png", {"windowCloseBtn", "titleBg"}, {"装备选择", "选 择"}, nullptr,
                   {chooser()->_listArr[0]->_choseBtn}));

  // 3. "选择" with its reply: the chooser closes and the slot shows the boots.
  queue("06003", "wear");
  tap(chooser()->_listArr[0]->_choseBtn);
  ASSERT_TRUE(reach([] { return !ModuleManager::getModule(ModuleName::EQUIP_LIST, false); }));
  ASSERT_TRUE(reach([&] { return modules::role::Role::roleView()->_equipBoxes[2]->_itemData.get("id").toInt() == 8010; }));
  EXPECT_EQ(lastWear(), R"({"mod":6,"act":3,"bag_id":8010,"hero_id":9001,"extend":0})");
  page = modules::role::Role::roleView();
  pumpFor(200);
  EXPECT_TRUE(step(hero, {}, "equip_panels_worn.png", {"teamBtn"}, {}, nullptr, {page->_equipBoxes[0]}));

  // 4. The worn sword's detail: suit, wash and gem lines.
  tap(page->_equipBoxes[0]);
  ASSERT_TRUE(reach([] { return detail() != nullptr; }));
  pumpFor(200);
  EXPECT_TRUE(step(hero, {info}, "equip_panels_detail.png", {"infoBg", "washBtn", "mountBtn", "equipPosTitle1"},
                   {"装备信息", "2件效果", "4件效果", "攻击+12.34%", "攻击+3.50%", "更 换"},
                   &modules::equipInfo::EquipInfo::assetManager(), {detail()->button("changeBtn")}));
  {
    // The detail's dark names and red values read on what lies under them.
    const auto names =
        testsupport::packNames({&core::Global::assetManager(), &modules::equipInfo::EquipInfo::assetManager()});
    for (const auto& u : testsupport::unreadableTexts(render_->renderer(), stage(), detail(), names))
      ADD_FAILURE() << "detail: " << u;
  }

  // 5. "更换" leads to the chooser; a piece another hero wears opens its own detail.
  tap(detail()->button("changeBtn"));
  ASSERT_TRUE(reach([] { return chooser() != nullptr && detail() == nullptr; }));
  auto other = rowOf(chooser()->_listArr, 8023);
  ASSERT_TRUE(other);
  pumpFor(200);
  EXPECT_TRUE(step(hero, {list}, "equip_panels_change.png", {"h106"}, {"装备选择"}, nullptr, {other->_itemBox}));
  tap(other->_itemBox);
  ASSERT_TRUE(reach([] { return detail() != nullptr && chooser() == nullptr; }));
  EXPECT_EQ(detail()->_itemData.get("id").toInt(), 8023);

  // 6. Its "更换" and an unstrengthened better sword: the carry-over question, answered "是".
  EXPECT_TRUE(step(hero, {info}, "equip_panels_other_detail.png", {"infoBg"}, {"装备信息", "更 换"},
                   &modules::equipInfo::EquipInfo::assetManager(), {detail()->button("changeBtn")}));
  tap(detail()->button("changeBtn"));
  ASSERT_TRUE(reach([] { return chooser() != nullptr; }));
  auto better = rowOf(chooser()->_listArr, 8020);
  ASSERT_TRUE(better);
  chooser()->_list->scrollToRow(chooser()->_list->indexOf(better.get()));
  pumpFor(100);
  EXPECT_TRUE(step(hero, {list}, "equip_panels_better.png", {"titleBg"}, {"装备选择"}, nullptr, {better->_choseBtn}));
  tap(better->_choseBtn);
  ASSERT_TRUE(chooser()->asking());
  EXPECT_TRUE(hud->locked());
  EXPECT_TRUE(step(hero, {list}, "equip_panels_carry_over.png", {"globalBtn1"},
                   {modules::equipList::EquipListUI::ASK_TEXT, "是", "否"}, nullptr, {chooser()->_alert->okBtn}));
  queue("06003", "extend");
  tap(chooser()->_alert->okBtn);
  ASSERT_TRUE(reach([] { return !ModuleManager::getModule(ModuleName::EQUIP_LIST, false); }));
  EXPECT_EQ(lastWear(), R"({"mod":6,"act":3,"bag_id":8020,"hero_id":9001,"extend":1})");
  EXPECT_FALSE(hud->locked());

  // 7. The HUD's equipment button and the crafting tab: box 1 with its recipe expanded.
  tap(hud->equipBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::EQUIP)) << current();
  auto host = std::dynamic_pointer_cast<modules::equip::Equip>(ModuleManager::getModule(ModuleName::EQUIP, false));
  ASSERT_TRUE(reach([&] { return host->_equipUI && host->_equipUI->nav()->buttons().size() == 4; }));
  pumpFor(200);
  tap(host->_equipUI->nav()->buttons().at(2));
  ASSERT_TRUE(reach([] { return craft() != nullptr; }));
  auto recipe = rowOf(craft()->_listArr, 1201, "config");
  ASSERT_TRUE(recipe);
  {
    const auto p = recipe->localToGlobal({450, 60});
    tapAt(p.x, p.y);
  }
  ASSERT_EQ(recipe->_type, modules::equipMake::EquipMakeUI::EXPANDED);
  pumpFor(200);
  EXPECT_TRUE(step(ModuleName::EQUIP, {ModuleName::EQUIP_MAKE}, "equip_panels_craft.png", {"equipType1", "navBgLight"},
                   {"打 造", "7/3", "10/2"}, &modules::equipMake::EquipMake::assetManager(),
                   {recipe->_choseBtn}));

  // 8. "打造" with its reply: the sword is in the bag and the materials are spent.
  queue("06015", "make");
  tap(recipe->_choseBtn);
  ASSERT_TRUE(reach([] { return data::DataManager::getBagDataById(Value(8060)).isObject(); }));
  EXPECT_EQ(platform::json::stringify(standin_->server().log().requests("06015").back().request),
            R"({"mod":6,"act":15,"item_id":1201})");
  ASSERT_TRUE(reach([] { return craft() && craft()->_boxes[0]->_numText->text() == "0"; }));
  pumpFor(200);
  EXPECT_TRUE(step(ModuleName::EQUIP, {ModuleName::EQUIP_MAKE}, "equip_panels_crafted.png", {"equipType1"}, {"1/3"},
                   &modules::equipMake::EquipMake::assetManager(), {host->_equipUI->nav()->closeMark()}));
}
