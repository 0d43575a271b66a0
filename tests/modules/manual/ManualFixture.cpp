/*
 * Puts the manual screens in a state where a test can drive them by touch and read back what they
 * show and send. SetUp registers the module factories and fills the texture managers with plain
 * coloured pictures. openRolePage then brings up the page that openChild and openTraining need
 * beneath the screen they open. Touches go to the stage at an object's measured centre, while the
 * lookups read rows, texts and requests from the live views. Toasts reach the test through a sink
 * that TearDown takes away again.
 */
#include "ManualFixture.h"

#include <algorithm>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/ChoseBox.h"
#include "modules/common/KitSupport.h"
#include "modules/gestInfo/GestInfo.h"
#include "modules/gestLearn/GestLearn.h"
#include "modules/gestList/GestList.h"
#include "modules/hero/Hero.h"
#include "modules/loadingbar/LoadingBar.h"
#include "modules/role/Role.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "platform/text/TextField.h"
#include "support/display/RenderFixture.h"
#include "support/display/ShownTexts.h"
#include "support/home/StubModules.h"

namespace testsupport::manual {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

struct Art {
  std::string name;
  int w, h;
};

// Adds a picture only where the manager has none of that name, so a repeated call costs little and
// a size already in place stays. This is what lets openChild and tapAt call fillModuleArt every
// time.
void fill(platform::assets::AssetManager& am, const std::vector<Art>& art, std::uint32_t rgb) {
  for (const auto& a : art)
    if (!am.getTexture(a.name)) am.addTexture(a.name, solidTexture(a.w, a.h, rgb));
}

// Bounds are taken in stage coordinates, the ones touches use, so nesting and scrolling are
// accounted for. A box at (10, 20) of 100 by 40 gives (60, 40).
platform::Point centre(const platform::DisplayObject& o, platform::Stage& stage) {
  const auto b = o.getBounds(&stage);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

}  // namespace

// Each module has its own manager, so one name can have two sizes: proBg is 600 by 260 for
// GestInfo and 600 by 140 for GestLearn.
void ManualTest::fillModuleArt() {
  fill(modules::gestList::GestList::assetManager(), {{"listBtnBg", 640, 108}}, 0x806040);
  fill(modules::gestInfo::GestInfo::assetManager(),
       {{"proBg", 600, 260}, {"gongPosTitle1", 90, 30}, {"gongPosTitle2", 90, 30}, {"gongPosTitle3", 90, 30},
        {"gongPosTitle4", 90, 30}},
       0x408060);
  fill(modules::gestLearn::GestLearn::assetManager(),
       {{"bg", 320, 480}, {"proBg", 600, 140}, {"l_side", 5, 20}, {"val", 20, 20}, {"r_side", 5, 20}}, 0x604080);
}

void ManualTest::SetUp() {
  HudTest::SetUp();
  // A fatal assertion in the base SetUp only returns from that method, so without this check the
  // code below would run on a half-built fixture.
  if (HasFatalFailure()) return;
  showHud();  // its pushes keep the store
  StubModules::reset();
  StubModules::registerNames({ModuleName::HOME});
  modules::hero::registerHeroModules();
  modules::gestList::GestList::registerFactory();
  modules::gestInfo::GestInfo::registerFactory();
  modules::gestLearn::GestLearn::registerFactory();
  // The texture is looked up when the factory runs, not when it is registered, so "loading" may be
  // added further down in this method. It must be there before the bar is first created.
  ModuleManager::registerModuleFactory(ModuleName::LOADINGBAR, [] {
    return core::Module::create<modules::loadingbar::LoadingBar>(core::Global::assetManager().getTexture("loading"));
  });
  // These names go to the global manager that the screens share; the pictures belonging to one
  // module are left to fillModuleArt.
  std::vector<Art> shared = {{"bg_public", 320, 480}, {"titleBg", 640, 70},     {"windowCloseBtn", 60, 60},
                             {"globalBtn1", 180, 70}, {"globalBtn2", 120, 56},  {"choseBoxBg", 306, 121},
                             {"choseBox0", 40, 40},   {"choseBox1", 40, 40},    {"nameBg1", 200, 30},
                             {"heroNull", 100, 100},  {"heroNo", 100, 100},     {"level_bg", 40, 24},
                             {"gestboxBg", 100, 100}, {"loading", 100, 100},    {"out_ack", 100, 100},
                             {"inside_ack", 100, 100}, {"light_ack", 100, 100}, {"air_ack", 100, 100},
                             {"arm_box", 100, 100},   {"clothes_box", 100, 100}, {"shoe_box", 100, 100},
                             {"jewelry_box", 100, 100}, {"skillNull", 80, 80},  {"skillLock", 80, 80},
                             {"titleBtn", 200, 50},   {"teamBtn", 100, 100},    {"body_bg", 337, 342}};
  for (int i = 1; i <= 5; ++i) {
    shared.push_back({"smBorder" + std::to_string(i), 90, 90});
    shared.push_back({"choseBorder" + std::to_string(i), 104, 104});
  }
  for (int i = 1; i <= 3; ++i) shared.push_back({"icon_pos_" + std::to_string(i), 36, 39});
  for (int id : {101, 104, 105}) shared.push_back({"h" + std::to_string(id), 90, 90});
  // Both ends are included, which makes eleven pictures, item3101 to item3111. A manual with an id
  // outside this range needs its picture added here.
  for (int id = 3101; id <= 3111; ++id) shared.push_back({"item" + std::to_string(id), 90, 90});
  fill(core::Global::assetManager(), shared, 0x505050);
  fillModuleArt();
  // The sink captures this fixture, so it must be removed before the fixture dies; TearDown does
  // that.
  modules::common::kit::setToastSink([this](const std::string& m) { toasts.push_back(m); });
}

// GoogleTest calls this even when SetUp failed fatally, so each module is destroyed only if the
// lookup finds it. The three manual screens go before the hero module whose role page they were
// opened over, and the base comes last because it owns what they ran on.
void ManualTest::TearDown() {
  for (const char* n : {ModuleName::GEST_LIST, ModuleName::GEST_INFO, ModuleName::GEST_LEARN})
    if (auto m = ModuleManager::getModule(n, false)) m->destroy();
  if (auto m = ModuleManager::getModule(ModuleName::HERO, false)) m->destroy();
  modules::common::kit::setToastSink(nullptr);
  StubModules::reset();
  HudTest::TearDown();
}

// ASSERT_TRUE leaves only this helper, not the test that called it. A test that goes on to use
// role() gets a null pointer if the page did not come up.
void ManualTest::openRolePage() {
  ModuleManager::switchModule(ModuleName::HERO);
  frame();
  ASSERT_TRUE(role());
}

std::shared_ptr<modules::role::RoleUI> ManualTest::role() const { return modules::role::Role::roleView(); }

namespace {
// Gives null both when the module is absent and when it is of another type. The return type drops
// the reference and const from view(), so the caller gets a value of its own, not a reference into
// the module.
template <class Host>
auto viewOf(const char* name) -> std::remove_cvref_t<decltype(std::declval<Host&>().view())> {
  auto m = std::dynamic_pointer_cast<Host>(ModuleManager::getModule(name, false));
  return m ? m->view() : nullptr;
}
}  // namespace

std::shared_ptr<modules::gestList::GestListUI> ManualTest::chooser() const {
  return viewOf<modules::gestList::GestList>(ModuleName::GEST_LIST);
}
std::shared_ptr<modules::gestInfo::GestInfoUI> ManualTest::detail() const {
  return viewOf<modules::gestInfo::GestInfo>(ModuleName::GEST_INFO);
}
std::shared_ptr<modules::gestLearn::GestLearnUI> ManualTest::training() const {
  return viewOf<modules::gestLearn::GestLearn>(ModuleName::GEST_LEARN);
}

bool ManualTest::registered(const char* name) { return ModuleManager::getModule(name, false) != nullptr; }

// The art is filled first because the new screen looks its pictures up while it is built. The name
// and the touch lock are set on the role page before the module is entered, so the page is already
// in its waiting state when the child appears. With no role page, nothing is entered.
void ManualTest::openChild(const char* name, const Value& args) {
  fillModuleArt();
  auto page = role();
  ASSERT_TRUE(page);
  page->_enterModName = name;
  page->setTouchable(false);
  ModuleManager::enterModule(name, args);
  frame();
}

// Both rows are read from the data store at the time of the call, so changes to the store must
// come before it.
void ManualTest::openTraining(int bagId, int heroId) {
  openChild(ModuleName::GEST_LEARN, Value::object({{"itemData", bagRow(bagId)}, {"heroData", hero(heroId)}}));
  ASSERT_TRUE(training());
}

// Leaves the touch down and runs no frame, so a test can look at the held state and decide itself
// when time moves on.
void ManualTest::press(const platform::DisplayObject& o) {
  const auto p = centre(o, *stage);
  stage->touches().began(p.x, p.y);
}
// The centre is measured anew, so an object that moved since press is released at its new place.
void ManualTest::release(const platform::DisplayObject& o) {
  const auto p = centre(o, *stage);
  stage->touches().ended(p.x, p.y);
}
// The tap may open a screen, hence the art before it. The centre is measured after the long frame,
// since that frame can still move the object.
void ManualTest::tapAt(const platform::DisplayObject& o) {
  fillModuleArt();
  frame(400);  // past the press lock of an earlier touch
  const auto p = centre(o, *stage);
  stage->touches().tap(p.x, p.y);
  frame();
}

// A closed chooser and an open one without rows both give an empty list; check chooser() where the
// difference matters.
std::vector<int> ManualTest::rowIds() const {
  std::vector<int> out;
  if (auto c = chooser())
    for (const auto& r : c->_listArr) out.push_back(r->_itemData.get("id").toInt());
  return out;
}

modules::common::ItemListBoxPtr ManualTest::rowOf(int bagId) const {
  if (auto c = chooser())
    for (const auto& r : c->_listArr)
      if (r->_itemData.get("id").toInt() == bagId) return r;
  return nullptr;
}

// Goes through a real touch on the box's picture instead of setting its status, so the row's own
// handlers run. Use ticked() afterwards to read the result.
void ManualTest::tick(int bagId) {
  auto c = chooser();
  ASSERT_TRUE(c);
  auto row = rowOf(bagId);
  ASSERT_TRUE(row) << bagId;
  // A touch hits whatever lies at a stage position, so the row has to be in the visible part of
  // the list, and the frame has to pass, before its box is measured.
  c->_list->scrollToRow(c->_list->indexOf(row.get()));
  frame();
  auto* box = dynamic_cast<modules::common::ChoseBox*>(row->_choseBtn.get());
  ASSERT_TRUE(box);
  tapAt(*box->_img);
}

// False can also mean that the chooser is closed or has no such row, so it does not by itself
// prove an unticked row.
bool ManualTest::ticked(int bagId) const {
  auto row = rowOf(bagId);
  auto* box = row ? dynamic_cast<modules::common::ChoseBox*>(row->_choseBtn.get()) : nullptr;
  return box && box->_status;
}

std::vector<std::string> ManualTest::texts(const platform::DisplayObject& o) {
  return testsupport::allTexts(o);
}

// Counts whole texts that are equal, not parts of them: among "A", "AB" and "A", the text "A"
// counts 2.
int ManualTest::count(const platform::DisplayObject& o, const std::string& text) {
  const auto all = texts(o);
  return static_cast<int>(std::count(all.begin(), all.end(), text));
}

std::vector<Value> ManualTest::sent(const std::string& replyId) {
  return server->requestsSent(replyId);
}

// Here n is compared with the full list from sent(), not with new arrivals. With one request
// already listed, waiting for the next one takes n = 2.
bool ManualTest::waitRequests(const std::string& replyId, std::size_t n) {
  return pumpUntil([&] { return sent(replyId).size() >= n; });
}

// The id and case make the file name: "03013" and "err" read queued/03013.err.json. If there is no
// such file, the assertion stops before the empty result is dereferenced, and nothing is queued.
void ManualTest::queueCanned(const std::string& id, const std::string& kase) {
  const auto body = (*server)->fixtures().file("queued/" + id + "." + kase + ".json");
  ASSERT_TRUE(body) << id << "." << kase;
  (*server)->queueReply(id, *body);
}

bool ManualTest::barShown() const {
  auto bar = ModuleManager::getModule(ModuleName::LOADINGBAR, false);
  return bar && bar->isShow();
}

Value ManualTest::bagRow(int id) { return data::DataManager::getBagDataById(Value(id)); }
Value ManualTest::hero(int id) { return data::DataManager::getHeroDataById(Value(id)); }

}  // namespace testsupport::manual
