/*
 * Puts the shop on the HUD and gives tests the steps to drive it. SetUp registers the stub
 * screens, the shop's factory and the art before it shows the HUD; openMall then switches to the
 * shop and waits for rows. row, tapBuy and tapBox work on that open shop, while sent reads
 * requests back from the server's log.
 */
#include "MallFixture.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/KitSupport.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {
// Names already loaded are skipped, so opening the shop twice in one test keeps the first
// textures.
void fill(platform::assets::AssetManager& am, std::initializer_list<const char*> names, int w, int h) {
  for (const char* n : names)
    if (!am.getTexture(n)) am.addTexture(n, solidTexture(w, h, 0x406080));
}
}  // namespace

void MallTest::SetUp() {
  HudTest::SetUp();
  // A fatal failure in the base SetUp returns only from that function, so it is checked here
  // before the rest relies on the HUD.
  if (HasFatalFailure()) return;
  StubModules::reset();
  StubModules::registerNames({ModuleName::HOME, ModuleName::RECHARGE});
  modules::mall::Mall::registerFactory();
  // The page is static and outlives the screen; without the reset a test that ended on tab 2 would
  // decide where the next one opens.
  modules::mall::MallUI::PAGE = 0;
  auto& am = core::Global::assetManager();
  fill(am, {"addBtn", "reduceBtn", "countMinBtn", "countMaxBtn", "gold", "closeBtn"}, 60, 50);
  fill(am, {"navBtn0", "navBtn1"}, 130, 50);
  fill(am, {"globalBtn1", "globalBtn2"}, 120, 50);
  fill(am, {"item239", "item2001", "item2002", "item1001", "item3001", "item4001", "item4101", "item1002"}, 90, 90);
  // The sink captures this fixture, so TearDown has to remove it before the fixture goes.
  modules::common::kit::setToastSink([this](const std::string& m) { toasts.push_back(m); });
  showHud();
}

void MallTest::TearDown() {
  if (auto m = ModuleManager::getModule(ModuleName::MALL, false)) m->destroy();
  for (const auto& [name, args] : StubModules::opened)
    if (auto m = ModuleManager::getModule(name, false)) m->destroy();
  StubModules::reset();
  modules::common::kit::setToastSink(nullptr);
  HudTest::TearDown();
}

void MallTest::openMall() {
  auto& own = modules::mall::Mall::assetManager();
  fill(own, {"reduce", "hide"}, 40, 40);
  fill(own, {"nextRefresh", "refreshBtn"}, 120, 40);
  // Counted before the switch, so a second opening waits for a new request and not for the one
  // already in the log.
  const int before = requestsOf("06051");
  ModuleManager::switchModule(ModuleName::MALL);
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("06051") > before && mall() && !mall()->rows().empty(); }));
  frame();
}

modules::mall::MallUI* MallTest::mall() const {
  auto m = std::dynamic_pointer_cast<modules::mall::Mall>(ModuleManager::getModule(ModuleName::MALL, false));
  return m ? m->view().get() : nullptr;
}

modules::common::ItemListBoxPtr MallTest::row(const std::string& id) const {
  for (const auto& r : mall()->rows())
    if (r->_itemData.get("id").toText() == id) return r;
  return nullptr;
}

void MallTest::setRole(const Value& changes) {
  // Each call starts from the fixture's role again, so changes from an earlier call do not add up.
  Value role = fixtureRole();
  for (const auto& [k, v] : changes.members()) role.set(k, v);
  data::DataManager::setData("role_data", role);
}

void MallTest::tapBuy(const std::string& id) {
  auto r = row(id);
  ASSERT_TRUE(r && r->_choseBtn) << id;
  tapOn(r->_choseBtn);
  frame(400);
}

void MallTest::tapBox(const char* name) {
  ASSERT_TRUE(mall()->_buyBox);
  auto b = mall()->_buyBox->getChildByName(name);
  ASSERT_TRUE(b) << name;
  tapOn(b);
  frame(400);
}

std::vector<Value> MallTest::sent(int act) const {
  std::vector<Value> out;
  for (const auto& e : (*server)->log().snapshot())
    if (e.kind == standin::LogEntry::Kind::Request && e.mod == 6 && e.act == act) out.push_back(e.request);
  return out;
}

std::string MallTest::currentModule() const {
  auto m = ModuleManager::getCurrentModule();
  return m ? m->Name() : std::string();
}

}  // namespace testsupport
