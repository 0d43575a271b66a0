/*
 * Sets up the HUD bench with the real EQUIP, EQUIP_STRONG and EQUIP_WASH modules, stubs for the
 * screens around them, and flat-coloured placeholder textures. Tests open a module with one of the
 * open helpers, act on its rows through taps, and then check the requests the server received or
 * the texts in the tree. Accessors return null until the matching module exists. Replies come from
 * the scenario's fixtures, and queueCanned() puts a particular one in line before the action that
 * asks for it.
 */
#include "support/display/ShownTexts.h"
#include "support/equip/EquipFixture.h"

#include <algorithm>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/common/KitButton.h"
#include "modules/common/KitServices.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "support/data/BusRecorder.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"
#include "support/net/Loopback.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

struct Art {
  std::string name;
  int w, h;
};

// Adds only names that are not yet present, so a texture loaded earlier keeps its own size and
// colour.
void fill(platform::assets::AssetManager& am, const std::vector<Art>& art, std::uint32_t rgb) {
  for (const auto& a : art)
    if (!am.getTexture(a.name)) am.addTexture(a.name, solidTexture(a.w, a.h, rgb));
}

}  // namespace

void EquipTest::fillArt() {
  std::vector<Art> shared = {{"bg_public", 320, 480}, {"navBg", 640, 70},       {"navBtn0", 120, 56},
                             {"navBtn1", 120, 56},    {"windowCloseBtn", 60, 60}, {"xiaoquanquan", 30, 30},
                             {"top_bg", 640, 110},    {"head_bg", 640, 116},    {"noWear0", 90, 90},
                             {"noWear1", 90, 90},     {"heroNull", 100, 100},   {"level_bg", 40, 24},
                             {"choseBoxBg", 306, 121}, {"choseBox0", 40, 40},   {"choseBox1", 40, 40},
                             {"nameBg1", 200, 30},    {"globalBtn1", 180, 70},  {"globalBtn2", 120, 56},
                             {"silver", 30, 30},      {"gold", 30, 30},         {"closeBtn", 56, 56}};
  // Numbered art is generated: this loop makes smBorder1 to smBorder5 and choseBorder1 to
  // choseBorder5. A fixture that uses a hero or item id outside the lists below has no placeholder
  // picture until its id is added there.
  for (int i = 1; i <= 5; ++i) {
    shared.push_back({"smBorder" + std::to_string(i), 90, 90});
    shared.push_back({"choseBorder" + std::to_string(i), 104, 104});
  }
  for (int i = 1; i <= 3; ++i) shared.push_back({"icon_pos_" + std::to_string(i), 36, 39});
  for (int id : {101, 104, 105, 106, 107}) shared.push_back({"h" + std::to_string(id), 90, 90});
  for (int id : {1001, 1002, 1003, 1004, 1005}) shared.push_back({"item" + std::to_string(id), 90, 90});
  fill(core::Global::assetManager(), shared, 0x505050);
  // The wash buttons get a different fill from the rest, which sets them apart in a rendered
  // frame.
  fill(core::Global::assetManager(),
       {{"sliverWash0", 150, 50}, {"sliverWash1", 150, 50}, {"goldWash0", 150, 50}, {"goldWash1", 150, 50}},
       0x705020);
}

// Stub state is cleared before anything is registered, and the art is in place before showHud()
// draws with it.
void EquipTest::SetUp() {
  HudTest::SetUp();
  if (HasFatalFailure()) return;
  StubModules::reset();
  modules::equip::Equip::registerFactory();
  modules::equipStrong::EquipStrong::registerFactory();
  modules::equipWash::EquipWash::registerFactory();
  StubModules::registerNames(
      {ModuleName::EQUIP_INFO, ModuleName::EQUIP_LIST, ModuleName::EQUIP_MAKE, ModuleName::EQUIP_EXTEND, ModuleName::HOME});
  fillArt();
  showHud();
}

// Modules are destroyed while the HUD bench is still up, and the base TearDown comes last. The
// equipAssets hook is a global that would otherwise carry over into the next test.
void EquipTest::TearDown() {
  for (const char* n : {ModuleName::EQUIP, ModuleName::EQUIP_STRONG, ModuleName::EQUIP_WASH})
    if (auto m = ModuleManager::getModule(n, false)) m->destroy();
  modules::common::services::equipAssets = nullptr;
  StubModules::reset();
  HudTest::TearDown();
}

void EquipTest::openHost(const Value& args) {
  ModuleManager::switchModule(ModuleName::EQUIP, args);
  frame();
  frame();
}

void EquipTest::openStrong(const Value& args) {
  ModuleManager::enterModule(ModuleName::EQUIP_STRONG, args);
  frame();
}

void EquipTest::openWash(const Value& args) {
  ModuleManager::enterModule(ModuleName::EQUIP_WASH, args);
  frame();
}

std::shared_ptr<modules::equip::Equip> EquipTest::host() const {
  return std::dynamic_pointer_cast<modules::equip::Equip>(ModuleManager::getModule(ModuleName::EQUIP, false));
}

// Gives the module's view, or null when the module is absent, so a test can also assert that it
// has closed.
std::shared_ptr<modules::equipStrong::EquipStrongUI> EquipTest::strong() const {
  auto m = std::dynamic_pointer_cast<modules::equipStrong::EquipStrong>(
      ModuleManager::getModule(ModuleName::EQUIP_STRONG, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::equipWash::EquipWashUI> EquipTest::wash() const {
  auto m = std::dynamic_pointer_cast<modules::equipWash::EquipWash>(ModuleManager::getModule(ModuleName::EQUIP_WASH, false));
  return m ? m->view() : nullptr;
}

// The point is given in the row's own coordinates and converted, so the tap lands on the row
// wherever the list has placed or scrolled it.
void EquipTest::tapBody(const modules::common::ItemListBoxPtr& row) {
  ASSERT_TRUE(row);
  const auto p = row->localToGlobal({450, 60});
  tap(p.x, p.y);
}

// Looks through the row's direct children only and taps the first button whose sname matches. A
// missing button is recorded as a non-fatal failure, so the test carries on.
void EquipTest::tapButton(const modules::common::ItemListBoxPtr& row, const std::string& sname) {
  ASSERT_TRUE(row);
  for (int i = 0; i < row->numChildren(); ++i) {
    auto b = std::dynamic_pointer_cast<modules::common::ButtomItem>(row->getChildAt(i));
    if (b && b->sname == sname) {
      tapOn(b);
      frame(400);  // past the press lock
      return;
    }
  }
  ADD_FAILURE() << "no button " << sname;
}

// Keeps the row order, so a test can compare sorting as well as content.
std::vector<int> EquipTest::ids(const std::vector<modules::common::ItemListBoxPtr>& rows) {
  std::vector<int> out;
  for (const auto& r : rows) out.push_back(r->_itemData.get("id").toInt());
  return out;
}

std::vector<Value> EquipTest::sent(const std::string& replyId) {
  return server->requestsSent(replyId);
}

// n is a total that includes requests sent before the call. To wait for one more, pass the earlier
// sent() count plus one.
bool EquipTest::waitRequests(const std::string& replyId, std::size_t n) {
  return pumpUntil([&] { return sent(replyId).size() >= n; });
}

// The id and case form the file name: "03002" with "full" reads queued/03002.full.json. A missing
// file fails the assertion with that name and queues nothing.
void EquipTest::queueCanned(const std::string& id, const std::string& kase) {
  const auto body = (*server)->fixtures().file("queued/" + id + "." + kase + ".json");
  ASSERT_TRUE(body) << id << "." << kase;
  (*server)->queueReply(id, *body);
}

// The recorder exists before the action runs, so an event sent synchronously from inside it is
// counted too.
bool EquipTest::waitEvent(const std::string& id, const std::function<void()>& action) {
  BusRecorder rec({id});
  action();
  return pumpUntil([&] { return rec.count(id) > 0; });
}

std::vector<std::string> EquipTest::texts(const platform::DisplayObject& o) {
  return testsupport::allTexts(o);
}

// Matches a field's entire text, not a part of it. Hidden fields are included, so true means the
// text is set, not that a player can see it.
bool EquipTest::shows(const platform::DisplayObject& o, const std::string& text) {
  const auto all = texts(o);
  return std::find(all.begin(), all.end(), text) != all.end();
}

// Runs a fixed ten frames and checks no condition; use waitRequests() or waitEvent() where the
// outcome depends on the server.
void EquipTest::settle() {
  for (int i = 0; i < 10; ++i) frame();
}

}  // namespace testsupport
