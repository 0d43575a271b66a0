/*
 * Sets up the real role page and the real chooser, detail and crafting modules for panel tests,
 * with plain coloured textures in place of their pictures. SetUp registers the factories, fills
 * the art and diverts toasts into a list; TearDown destroys what is still open and gives the toast
 * sink back before the base class cleans up. In between, tests open panels through the module
 * manager, reach their views through getters that give null while a panel is closed, and send
 * touches straight to the stage.
 */
#include "EquipPanelsFixture.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/KitSupport.h"
#include "modules/role/Role.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

void EquipPanelsTest::SetUp() {
  EquipTest::SetUp();
  // A fatal failure in the base SetUp only leaves that function, so it is checked here before
  // anything is built on a half-made fixture.
  if (HasFatalFailure()) return;
  modules::equipList::EquipList::registerFactory();
  modules::equipInfo::EquipInfo::registerFactory();
  modules::equipMake::EquipMake::registerFactory();
  ModuleManager::registerModuleFactory(ModuleName::ROLE, [] { return core::Module::create<modules::role::Role>(); });
  StubModules::registerNames({ModuleName::GEM});
  // The role page's slot backgrounds and parts (a box without its picture has no size to touch).
  auto& am = core::Global::assetManager();
  // A texture is added only where the shared manager has none under that name, so pictures the
  // base fixture has already put there stay in use.
  for (const char* n : {"heroNo", "arm_box", "clothes_box", "shoe_box", "jewelry_box", "out_ack", "inside_ack",
                        "light_ack", "air_ack", "skillNull2", "skillNull", "skillLock", "titleBtn", "teamBtn", "full",
                        "light", "reputationVal", "icon_bg", "gestboxBg", "bookInfoBg", "titleBg"})
    if (!am.getTexture(n)) am.addTexture(n, solidTexture(80, 80, 0x406080));
  // Item icons are looked up by "item" and the id, so 1101 becomes "item1101".
  for (int id : {1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1201, 1204, 2001, 2002, 2003})
    if (!am.getTexture("item" + std::to_string(id))) am.addTexture("item" + std::to_string(id), solidTexture(90, 90, 0x604020));
  // The sink captures this fixture, so it must be cleared in TearDown; a toast raised later would
  // write into a destroyed object.
  modules::common::kit::setToastSink([this](const std::string& m) { toasts.push_back(m); });
  fillPanelArt();
}

// The panels' own managers are purged when they close: filled again before each opening.
void EquipPanelsTest::fillPanelArt() {
  // Skipping names that already exist makes the function harmless to repeat, which lets tests call
  // it before every step that may open a panel.
  auto put = [](platform::assets::AssetManager& am, const std::string& n, int w, int h) {
    if (!am.getTexture(n)) am.addTexture(n, solidTexture(w, h, 0x307050));
  };
  // Detail and crafting each load from a manager of their own, so textures in the shared one would
  // not be found by them.
  auto& info = modules::equipInfo::EquipInfo::assetManager();
  put(info, "infoBg", 600, 290);
  put(info, "washBtn", 90, 60);
  put(info, "mountBtn", 90, 60);
  for (int i = 1; i <= 4; ++i) put(info, "equipPosTitle" + std::to_string(i), 120, 30);
  auto& make = modules::equipMake::EquipMake::assetManager();
  for (int i = 1; i <= 6; ++i) put(make, "equipType" + std::to_string(i), 100, 100);
  put(make, "navBgLight", 110, 110);
}

void EquipPanelsTest::TearDown() {
  // The panels go before the role page that may have opened them. A name with no open module gives
  // null and is passed over.
  for (const char* n : {ModuleName::EQUIP_INFO, ModuleName::EQUIP_LIST, ModuleName::EQUIP_MAKE, ModuleName::ROLE})
    if (auto m = ModuleManager::getModule(n, false)) m->destroy();
  // The record has an entry for each opening, so a name may come up more than once; the lookup
  // decides whether there is still something to destroy.
  for (const auto& [name, args] : StubModules::opened)
    if (auto m = ModuleManager::getModule(name, false)) m->destroy();
  modules::common::kit::setToastSink(nullptr);
  EquipTest::TearDown();
}

void EquipPanelsTest::openRolePage() {
  ModuleManager::enterModule(ModuleName::ROLE);
  frame();
}

std::shared_ptr<modules::role::RoleUI> EquipPanelsTest::rolePage() const { return modules::role::Role::roleView(); }

// Slots count from 1 and the boxes from 0, so slot 1 touches box 0. A null page ends only this
// helper, not the calling test.
void EquipPanelsTest::touchSlot(int slot) {
  auto page = rolePage();
  ASSERT_TRUE(page);
  press(page->_equipBoxes[static_cast<std::size_t>(slot - 1)]);
}

void EquipPanelsTest::openChooser(const Value& args) {
  ModuleManager::enterModule(ModuleName::EQUIP_LIST, args);
  frame();
}

void EquipPanelsTest::openDetail(const Value& args) {
  fillPanelArt();
  ModuleManager::enterModule(ModuleName::EQUIP_INFO, args);
  frame();
}

// Null means either that no chooser is open or that the module under its name is of another class,
// as with a recording module; the getters for detail and crafting work the same way.
std::shared_ptr<modules::equipList::EquipListUI> EquipPanelsTest::chooser() const {
  auto m = std::dynamic_pointer_cast<modules::equipList::EquipList>(ModuleManager::getModule(ModuleName::EQUIP_LIST, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::equipInfo::EquipInfoUI> EquipPanelsTest::detail() const {
  auto m = std::dynamic_pointer_cast<modules::equipInfo::EquipInfo>(ModuleManager::getModule(ModuleName::EQUIP_INFO, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::equipMake::EquipMakeUI> EquipPanelsTest::craft() const {
  auto m = std::dynamic_pointer_cast<modules::equipMake::EquipMake>(ModuleManager::getModule(ModuleName::EQUIP_MAKE, false));
  return m ? m->view() : nullptr;
}

bool EquipPanelsTest::registered(const char* name) { return ModuleManager::modules().count(name) != 0; }

// With a piece, the slot is ignored. Without one, the slot to fill travels in posData instead: a
// null piece and slot 3 give pos 3 and type 2 beside the hero.
Value EquipPanelsTest::wearArgs(int heroId, const Value& piece, int slot) {
  Value data = Value::object({{"heroData", heroRow(heroId)}, {"itemData", piece}});
  if (piece.isNullish()) data.set("posData", Value::object({{"pos", slot}, {"type", 2}}));
  return Value::object({{"type", 1}, {"data", data}});
}

// A negative mode leaves the inner type out altogether, while 0 is written as a real value. The
// outer type is 1 in both cases.
Value EquipPanelsTest::detailArgs(const Value& piece, const Value& hero, int mode) {
  Value data = Value::object({{"heroData", hero}, {"itemData", piece}});
  if (mode >= 0) data.set("type", mode);
  return Value::object({{"type", 1}, {"data", data}});
}

Value EquipPanelsTest::bagRow(int id) { return data::DataManager::getBagDataById(Value(id)); }
Value EquipPanelsTest::heroRow(int id) { return data::DataManager::getHeroDataById(Value(id)); }

// The touch lands on the centre of the stage bounds: an object at x 100 and 80 wide is touched at
// 140. Began and ended come without a frame between them, so nothing can move in the meantime.
void EquipPanelsTest::press(const platform::DisplayObjectPtr& o) {
  ASSERT_TRUE(o);
  const auto b = o->getBounds(stage.get());
  stage->touches().began(b.x + b.width / 2, b.y + b.height / 2);
  stage->touches().ended(b.x + b.width / 2, b.y + b.height / 2);
  frame();
}

void EquipPanelsTest::throwFrom(const platform::DisplayObjectPtr& o) {
  ASSERT_TRUE(o);
  const auto b = o->getBounds(stage.get());
  const double x = b.x + b.width / 2, y = b.y + b.height / 2;
  stage->touches().began(x, y);
  // Six steps of 15 carry the finger 90 upwards, with a frame after each so that the list sees a
  // drag over time and not a single jump.
  for (int i = 1; i <= 6; ++i) {
    stage->touches().moved(x, y - 15 * i);
    frame();
  }
  // Back over the start: a thrown list takes no pick even where the touch began.
  stage->touches().moved(x, y);
  stage->touches().ended(x, y);
  frame();
}

}  // namespace testsupport
