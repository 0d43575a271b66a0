/*
 * Common ground for the bag and shop tests: it registers the real modules under test, puts
 * recording stubs in place of the ones they lead to, and offers helpers that open a module, pick a
 * tab and tap a row. SetUp and TearDown mirror each other, since modules, static fields and hooks
 * are global and would carry over into the next test. The tap helpers work on the open bag, so
 * openBag has to come first.
 */
#include "BagFixture.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/equipInfo/EquipInfo.h"
#include "modules/home/FeatureHooks.h"
#include "modules/lottery/LotteryUI.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

void BagTest::SetUp() {
  EquipTest::SetUp();
  // A fatal assertion in the base SetUp only returns from that function, so the failure has to be
  // checked here before going on.
  if (HasFatalFailure()) return;
  modules::bag::Bag::registerFactory();
  modules::hock::Hock::registerFactory();
  modules::equipInfo::EquipInfo::registerFactory();
  StubModules::registerNames({ModuleName::LOTTERY, ModuleName::HERO, ModuleName::EQUIP, ModuleName::GEM,
                              ModuleName::HERO_TEMPLE, ModuleName::HERO_BOOK, ModuleName::RECHARGE});
  auto& am = core::Global::assetManager();
  // Plain coloured squares stand in for the artwork; a texture that is already loaded is kept.
  for (const char* n : {"addBtn", "reduceBtn", "bookInfoBg", "leftTop", "leftMiddle", "leftBottom", "middleTop",
                        "middleMid", "middleBottom", "titleBg1", "titleBg", "yellowBg"})
    if (!am.getTexture(n)) am.addTexture(n, solidTexture(50, 50, 0x406080));
  for (int id : {265, 266, 267, 301, 302, 303, 304, 2001, 2002, 3001, 3009})
    if (!am.getTexture("item" + std::to_string(id))) am.addTexture("item" + std::to_string(id), solidTexture(90, 90, 0x604020));
  // Static page and scroll position survive between tests, so both start from known values.
  modules::lottery::LotteryUI::_page = 1;
  modules::bag::BagUI::SCROLL_POS = 0;
  // The sink holds this, so TearDown must clear it before the fixture is gone.
  modules::common::kit::setToastSink([this](const std::string& m) { toasts.push_back(m); });
}

void BagTest::TearDown() {
  for (const char* n : {ModuleName::BAG, ModuleName::HOCK, ModuleName::EQUIP_INFO})
    if (auto m = ModuleManager::getModule(n, false)) m->destroy();
  // Whatever stub a test opened is destroyed by its recorded name; the null check covers those
  // already closed.
  for (const auto& [name, args] : StubModules::opened)
    if (auto m = ModuleManager::getModule(name, false)) m->destroy();
  modules::home::FeatureHooks::heroTempleChildPage = [] { return std::string(); };
  modules::common::kit::setToastSink(nullptr);
  EquipTest::TearDown();
}

void BagTest::openBag() {
  ModuleManager::switchModule(ModuleName::BAG);
  frame();
  frame();
}

void BagTest::openHock() {
  // The shop reads from an asset manager of its own, so its textures are added there, before the
  // switch builds the view.
  auto& own = modules::hock::Hock::assetManager();
  if (!own.getTexture("bg_hock")) own.addTexture("bg_hock", solidTexture(640, 600, 0x503020));
  if (!own.getTexture("rechargeBtn")) own.addTexture("rechargeBtn", solidTexture(120, 60, 0x205030));
  ModuleManager::switchModule(ModuleName::HOCK);
  frame();
}

std::shared_ptr<modules::bag::BagUI> BagTest::bag() const {
  auto m = std::dynamic_pointer_cast<modules::bag::Bag>(ModuleManager::getModule(ModuleName::BAG, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::hock::HockUI> BagTest::hock() const {
  auto m = std::dynamic_pointer_cast<modules::hock::Hock>(ModuleManager::getModule(ModuleName::HOCK, false));
  return m ? m->view() : nullptr;
}

// Tabs count from 1 and buttons from 0, so tab 1 is button 0. The 400 ms frame afterwards gives
// the change time to finish.
void BagTest::chooseTab(int tab) {
  ASSERT_TRUE(bag());
  tapOn(bag()->_nav->buttons().at(static_cast<std::size_t>(tab - 1)));
  frame(400);
}

// Looks up by the entry's bag id, not its position; null when the current tab does not list it.
modules::common::ItemListBoxPtr BagTest::row(int bagId) const {
  for (const auto& r : bag()->_listArr)
    if (r->_itemData.get("id").toInt() == bagId) return r;
  return nullptr;
}

void BagTest::tapRowButton(int bagId) {
  auto r = row(bagId);
  ASSERT_TRUE(r) << bagId;
  // Scrolled into view first, and given a frame to settle, because a tap lands by position on the
  // stage.
  bag()->_list->scrollToRow(bag()->_list->indexOf(r.get()));
  frame();
  // Not every row need have a button, so a missing one fails here instead of being dereferenced.
  ASSERT_TRUE(r->_choseBtn);
  tapOn(r->_choseBtn);
  frame(400);
}

void BagTest::tapRowIcon(int bagId) {
  auto r = row(bagId);
  ASSERT_TRUE(r) << bagId;
  bag()->_list->scrollToRow(bag()->_list->indexOf(r.get()));
  frame();
  tapOn(r->_itemBox);
  frame(400);
}

void BagTest::storeRole(const Value& fields) {
  // Works on a clone and merges the given fields into it, so fields not named keep their values.
  Value role = data::DataManager::getData("role_data").clone();
  for (const auto& [k, v] : fields.members()) role.set(k, v);
  data::DataManager::setData("role_data", role);
  // Sent after the data is stored, so listeners that read the role on this event see the new
  // values.
  core::MessageManager::dispatch(events::DataEvent::ROLE_DATA_CHANGE);
  frame();
}

}  // namespace testsupport
