#include "MeridianFixture.h"

#include <algorithm>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/KitSupport.h"
#include "modules/fight/Fight.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "platform/text/TextField.h"
#include "support/display/RenderFixture.h"
#include "support/display/ShownTexts.h"
#include "support/home/StubModules.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

struct Art {
  std::string name;
  int w, h;
};

// Names the manager already holds are skipped, so calling fillArt again leaves existing pictures
// and their sizes alone.
void fill(platform::assets::AssetManager& am, const std::vector<Art>& art, std::uint32_t rgb) {
  for (const auto& a : art)
    if (!am.getTexture(a.name)) am.addTexture(a.name, solidTexture(a.w, a.h, rgb));
}

// Kept in one place because both the bodily and the weapon manager need the same four pictures,
// and neither looks into the other's.
std::vector<Art> arrows() {
  return {{"left_pos0", 60, 80}, {"left_pos1", 60, 80}, {"right_pos0", 60, 80}, {"right_pos1", 60, 80}};
}

}  // namespace

// A name is unique only within its manager: "light" is 40 by 40 for Bodily and 60 by 60 for
// Weapon. A new picture must therefore go into the list of the manager its screen reads from.
void MeridianTest::fillArt() {
  std::vector<Art> shared = {{"bg_public", 320, 480}, {"navBg", 640, 70},    {"navBtn0", 130, 52},
                             {"navBtn1", 130, 52},    {"windowCloseBtn", 60, 60}, {"top_bg", 640, 110},
                             {"head_bg", 640, 116},   {"level_bg", 40, 24},  {"titleBg", 600, 100},
                             {"gold", 30, 30},        {"globalBtn1", 180, 70}, {"globalBtn2", 120, 56},
                             {"closeBtn", 56, 56},    {"alertBg", 500, 300}};
  for (int i = 1; i <= 5; ++i) shared.push_back({"smBorder" + std::to_string(i), 90, 90});
  for (int i = 1; i <= 4; ++i) shared.push_back({"propsect_" + std::to_string(i), 100, 100});
  for (int id : {1001, 3001, 4001}) shared.push_back({"item" + std::to_string(id), 90, 90});
  fill(core::Global::assetManager(), shared, 0x505050);

  std::vector<Art> bodily = {{"need", 60, 30},     {"llLabel", 60, 30},  {"main_race", 100, 30}, {"hp_race", 80, 26},
                             {"ack_race", 80, 26}, {"def_race", 80, 26}, {"speed_race", 80, 26}, {"res", 60, 30},
                             {"flash", 60, 60},    {"redBg", 50, 50},    {"line", 8, 40},        {"point", 40, 40},
                             {"light", 40, 40}};
  for (int i = 1; i <= 4; ++i) bodily.push_back({"bodilyName" + std::to_string(i), 200, 50});
  for (int i = 1; i <= 6; ++i) bodily.push_back({"fire" + std::to_string(i), 40, 60});
  for (int i = 1; i <= 4; ++i) bodily.push_back({"smSkill" + std::to_string(i), 40, 40});
  for (const auto& a : arrows()) bodily.push_back(a);
  fill(modules::bodily::Bodily::assetManager(), bodily, 0x803030);

  std::vector<Art> weapon = {{"bg_round", 400, 400}, {"jf1", 80, 30}, {"pos1", 60, 60},   {"light", 60, 60},
                             {"line", 8, 40},        {"flash", 60, 60}, {"flash1", 60, 60}};
  // These names are bare digits, "1" to "6", with no prefix.
  for (int i = 1; i <= 6; ++i) weapon.push_back({std::to_string(i), 40, 60});
  for (const auto& a : arrows()) weapon.push_back(a);
  fill(modules::weapon::Weapon::assetManager(), weapon, 0x306030);
}

void MeridianTest::SetUp() {
  HudTest::SetUp();
  // Stops here if the base could not be set up, since a fatal assertion there does not end this
  // method.
  if (HasFatalFailure()) return;
  StubModules::reset();
  ModuleManager::registerModuleFactory(ModuleName::ROLE_INFO,
                                       [] { return core::Module::create<modules::roleInfo::RoleInfo>(); });
  ModuleManager::registerModuleFactory(ModuleName::BODILY, [] { return core::Module::create<modules::bodily::Bodily>(); });
  modules::weapon::Weapon::registerFactory();
  StubModules::registerNames({ModuleName::INFO_LIST, ModuleName::HOME, ModuleName::RECHARGE});
  fillArt();
  // The lambda holds this fixture's address, so the sink must not outlive the test.
  modules::common::kit::setToastSink([this](const std::string& s) { toasts.push_back(s); });
  showHud();
}

// Also runs after a failed SetUp, so a module that was never created is passed over. The modules
// are destroyed while the base fixture still stands.
void MeridianTest::TearDown() {
  for (const char* n : {ModuleName::ROLE_INFO, ModuleName::BODILY, ModuleName::WEAPON})
    if (auto m = ModuleManager::getModule(n, false)) m->destroy();
  modules::common::kit::setToastSink(nullptr);
  StubModules::reset();
  HudTest::TearDown();
}

// The edit starts from fixtureRole(), not from the role now in the store, so it cannot build on
// values that a push or a screen has stored since.
void MeridianTest::storeRole(const std::function<void(Value&)>& edit) {
  Value role = fixtureRole();
  edit(role);
  data::DataManager::setData("role_data", role);
}

// Takes the same starting role as storeRole but sends it as a message, which suits a test where an
// open screen has to react to the change.
void MeridianTest::pushRole(const std::function<void(Value&)>& edit) {
  Value role = fixtureRole();
  edit(role);
  push("08002", role);
}

std::shared_ptr<modules::bodily::BodilyUI> MeridianTest::openBodily() {
  ModuleManager::enterModule(ModuleName::BODILY);
  frame();
  return bodily();
}

// Unlike openBodily this switches modules instead of entering one, and runs two frames before
// reading the view. Both return null if no view came up, so the caller should assert on the
// result.
std::shared_ptr<modules::weapon::WeaponUI> MeridianTest::openWeapon() {
  ModuleManager::switchModule(ModuleName::WEAPON);
  frame();
  frame();
  return weapon();
}

// Null if the module is absent or is not a Bodily; weapon() follows the same pattern.
std::shared_ptr<modules::bodily::BodilyUI> MeridianTest::bodily() const {
  auto m = std::dynamic_pointer_cast<modules::bodily::Bodily>(ModuleManager::getModule(ModuleName::BODILY, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::weapon::WeaponUI> MeridianTest::weapon() const {
  auto m = std::dynamic_pointer_cast<modules::weapon::Weapon>(ModuleManager::getModule(ModuleName::WEAPON, false));
  return m ? m->view() : nullptr;
}

// The touch stays down after the frame, until release is called. Bounds are in stage coordinates:
// x 100 and width 60 put the touch at x 130.
void MeridianTest::press(const platform::DisplayObjectPtr& o) {
  ASSERT_TRUE(o);
  const auto b = o->getBounds(stage.get());
  stage->touches().began(b.x + b.width / 2, b.y + b.height / 2);
  frame();
}

// Measures the object again, because the frames since press may have moved or scaled it.
void MeridianTest::release(const platform::DisplayObjectPtr& o) {
  ASSERT_TRUE(o);
  const auto b = o->getBounds(stage.get());
  stage->touches().ended(b.x + b.width / 2, b.y + b.height / 2);
  frame();
}

std::vector<Value> MeridianTest::sent(const std::string& replyId) {
  return server->requestsSent(replyId);
}

std::vector<std::string> MeridianTest::texts(const platform::DisplayObject& o) {
  return testsupport::allTexts(o);
}

// Needs a text equal to the whole string; a label "12/30" is not found by "12".
bool MeridianTest::shows(const platform::DisplayObject& o, const std::string& text) {
  const auto all = texts(o);
  return std::find(all.begin(), all.end(), text) != all.end();
}

// Searches depth first and lists a parent before its descendants; o itself is never tested. If o
// holds a and c, a holds b, and all three bear the name, the result is a, b, c.
std::vector<platform::DisplayObjectPtr> MeridianTest::named(const platform::DisplayObject& o, const std::string& name) {
  std::vector<platform::DisplayObjectPtr> out;
  // An object that is no container has no children to visit, which ends the recursion with an
  // empty list.
  if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o)) {
    for (int i = 0; i < c->numChildren(); ++i) {
      auto child = c->getChildAt(i);
      if (child->name() == name) out.push_back(child);
      auto more = named(*child, name);
      out.insert(out.end(), more.begin(), more.end());
    }
  }
  return out;
}

}  // namespace testsupport
