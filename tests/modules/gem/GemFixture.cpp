/*
 * Prepares the three gem modules on top of the equipment fixture and gives the tests their taps
 * and lookups. The accessors ask ModuleManager anew on each call, so they follow pages that are
 * closed and reopened, and return null when a page is gone. The tapping helpers work on display
 * objects and run frames afterwards, so a test can read the outcome straight away.
 */
#include "GemFixture.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/common/PublicTimes.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

// The three gem modules are real, while GEM_MERGE is a stub whose openings and arguments the tests
// can read back. Factories are registered before a test opens any of the pages.
void GemWorkshopTest::SetUp() {
  EquipPanelsTest::SetUp();
  // An ASSERT that fails in the base returns from the base only, so it has to be checked here.
  if (HasFatalFailure()) return;
  modules::gem::Gem::registerFactory();
  modules::gemInlay::GemInlay::registerFactory();
  modules::gemList::GemList::registerFactory();
  StubModules::registerNames({ModuleName::GEM_MERGE});
  auto& am = core::Global::assetManager();
  // The asset manager is global and may already hold a name, so a texture is added only where it
  // is missing.
  for (const char* n : {"heroBoxBg", "gemBorder", "gemClose", "globalBtn1"})
    if (!am.getTexture(n)) am.addTexture(n, solidTexture(68, 68, 0x506070));
  for (int id : {1201, 1202, 1203, 1204, 1205, 4001, 4002, 4003, 4004, 4011, 4012, 4201, 4202, 4203, 4204, 4205, 4206})
    if (!am.getTexture("item" + std::to_string(id))) am.addTexture("item" + std::to_string(id), solidTexture(90, 90, 0x604020));
}

// Modules go before the base takes down what they stand on; those a test never opened or already
// closed are skipped. TIMES is static, so without the reset one test's badge flags would carry
// over into the next.
void GemWorkshopTest::TearDown() {
  for (const char* n : {ModuleName::GEM, ModuleName::GEM_INLAY, ModuleName::GEM_LIST})
    if (auto m = ModuleManager::getModule(n, false)) m->destroy();
  modules::common::PublicTimes::TIMES = Value();
  EquipPanelsTest::TearDown();
}

// Runs two frames where the direct openers run one; callers then expect the host's inner page to
// be open as well.
void GemWorkshopTest::openGem(const Value& args) {
  ModuleManager::switchModule(ModuleName::GEM, args);
  frame();
  frame();
}

void GemWorkshopTest::openInlay(const Value& args) {
  ModuleManager::enterModule(ModuleName::GEM_INLAY, args);
  frame();
}

// The slot name is passed on unchecked, which lets tests hand in malformed ones such as gemBoxx.
void GemWorkshopTest::openChoice(int bagId, const std::string& pos) {
  ModuleManager::enterModule(ModuleName::GEM_LIST, Value::object({{"itemId", bagId}, {"pos", pos}}));
  frame();
}

// The cast turns a missing module into null as well, so one check covers both a missing module and
// one of another class.
std::shared_ptr<modules::gem::GemUI> GemWorkshopTest::gemHost() const {
  auto m = std::dynamic_pointer_cast<modules::gem::Gem>(ModuleManager::getModule(ModuleName::GEM, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::gemInlay::GemInLayUI> GemWorkshopTest::inlay() const {
  auto m = std::dynamic_pointer_cast<modules::gemInlay::GemInlay>(ModuleManager::getModule(ModuleName::GEM_INLAY, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::gemList::GemListUI> GemWorkshopTest::choice() const {
  auto m = std::dynamic_pointer_cast<modules::gemList::GemList>(ModuleManager::getModule(ModuleName::GEM_LIST, false));
  return m ? m->view() : nullptr;
}

// EXPECT is used because ASSERT cannot stand in a function that returns a value. After the failure
// is recorded the caller still gets null, which part() accepts but a direct dereference does not.
modules::common::ItemListBoxPtr GemWorkshopTest::row(int bagId) const {
  auto page = inlay();
  auto r = page ? page->rowOf(bagId) : nullptr;
  EXPECT_TRUE(r) << "no row " << bagId;
  return r;
}

// Looks at direct children only and returns the first match. Buttons are matched by their sname
// too, so one lookup serves slots such as gemBox0 and buttons such as gemPutBtn.
platform::DisplayObjectPtr GemWorkshopTest::part(const modules::common::ItemListBoxPtr& r, const std::string& name) {
  if (!r) return nullptr;
  for (int i = 0; i < r->numChildren(); ++i) {
    auto c = r->getChildAt(i);
    auto b = std::dynamic_pointer_cast<modules::common::ButtomItem>(c);
    if (c->name() == name || (b && b->sname == name)) return c;
  }
  return nullptr;
}

// Slots count from 0: slot 2 is the child gemBox2. The row must already be showing its slots,
// otherwise the assertion fails.
void GemWorkshopTest::tapSlot(int bagId, int slot) {
  auto p = part(row(bagId), "gemBox" + std::to_string(slot));
  ASSERT_TRUE(p) << "no slot " << slot;
  tapOn(p);
  frame();
}

void GemWorkshopTest::tick(std::size_t index) {
  auto page = choice();
  ASSERT_TRUE(page);
  ASSERT_LT(index, page->_listArr.size());
  auto r = page->_listArr[index];
  // Rows past the window come into it first.
  const double top = page->_list->verticalScrollPosition();
  // Catches rows that are only partly visible too. Say the window is 300 high and scrolled to 100:
  // a row at 380 with height 40 ends at 420, past 400, so the list scrolls first. Without this the
  // tap could miss the box.
  if (r->y() < top || r->y() + r->rowHeight() > top + page->LIST_H) {
    page->_list->scrollToRow(static_cast<int>(index));
    frame();
  }
  auto* box = dynamic_cast<modules::common::ChoseBox*>(r->_choseBtn.get());
  ASSERT_TRUE(box);
  tapOn(box->_img);
  frame();
}

void GemWorkshopTest::pressOk() {
  auto page = choice();
  ASSERT_TRUE(page);
  tapOn(page->_okBtn);
  frame(400);
}

// Gives item ids, not bag ids, in list order. The result is empty both for an empty list and for
// no chooser, so tests that care check choice() first.
std::vector<int> GemWorkshopTest::choiceItems() const {
  std::vector<int> out;
  if (auto page = choice())
    for (const auto& r : page->_listArr) out.push_back(r->_itemData.get("item_id").toInt());
  return out;
}

}  // namespace testsupport
