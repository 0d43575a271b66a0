#include "support/hud/Toasts.h"
#include "support/temple/TempleFixture.h"

#include <algorithm>
#include <chrono>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "data/DataManager.h"
#include "modules/getToken/GetToken.h"
#include "modules/expSwap/ExpSwap.h"
#include "modules/guide/GuideSteps.h"
#include "support/guide/LiveSteps.h"
#include "modules/heroVisit/HeroVisit.h"
#include "modules/loadingbar/LoadingBar.h"
#include "modules/home/FeatureHooks.h"
#include "modules/soulSwap/SoulSwap.h"
#include "platform/value/Json.h"
#include "platform/runtime/PollRegistry.h"
#include "support/display/RenderFixture.h"
#include "support/runtime/WallSafety.h"
#include "support/runtime/Wait.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

// A picture written to disk as a PNG. The name is an owned string because SetUp builds some at run
// time, such as "title3" or "border0_2"; the colour has a fourth byte, which Tex lacks.
struct Pic {
  std::string name;
  int w, h;
  std::uint32_t rgba;
};

const Pic kTemple[] = {{"bg_temple", 320, 840, 0x5A3A2AFF}, {"plateBg", 400, 40, 0x3A2A1AFF}, {"pos_right", 40, 50, 0xC0A040FF},
                       {"expSwapBtn", 90, 90, 0x6A8A3AFF},  {"soulSwapBtn", 90, 90, 0x3A6A8AFF}};
const Pic kVisit[] = {{"bookBtn", 90, 90, 0x8A6A3AFF}, {"breakBtn", 90, 90, 0x8A3A3AFF}, {"show", 200, 40, 0x404040FF},
                      {"get", 120, 60, 0x20A020FF},    {"can", 120, 60, 0xA0A020FF},    {"goTeam", 200, 60, 0x2060A0FF}};
const Pic kToken[] = {{"progressBg", 120, 430, 0xE0C060FF}, {"res1", 90, 90, 0x20C020FF}, {"res2", 90, 90, 0xC02020FF},
                      {"mustBtn0", 180, 70, 0x606060FF}};

// A picture made in memory and added under its name, with no file behind it.
struct Tex {
  const char* name;
  int w, h;
  std::uint32_t rgb;
};

// Shared pictures the pages draw, at the pack's sizes where they matter for placements.
const Tex kShared[] = {{"plate1", 36, 36, 0x3070C0}, {"plate2", 36, 36, 0x9030C0}, {"plate3", 36, 36, 0xC09030},
                       {"globalBtn3", 180, 70, 0x606060}, {"globalBtn2", 110, 50, 0x7A5A2A}, {"silver", 26, 26, 0xC0C0C0}, {"bg_public", 640, 700, 0x4A3A2A},
                       {"windowCloseBtn", 64, 64, 0x8A2A2A}, {"titleBg", 320, 72, 0x6A4A2A}, {"icon_bg", 50, 50, 0x303030},
                       {"icon_pos_1", 40, 40, 0xA0A0A0}, {"icon_pos_2", 40, 40, 0xA0A0A0}, {"icon_pos_3", 40, 40, 0xA0A0A0},
                       {"titleBtn", 200, 50, 0x5A2A1A}, {"main_attr_1", 40, 40, 0xC04040}, {"main_attr_2", 40, 40, 0x40C040},
                       {"main_attr_3", 40, 40, 0x4040C0}, {"nameBg1", 220, 40, 0x2A2A2A}, {"loading", 60, 60, 0xFFFFFF}};

// Writes a group's pictures and replaces its resource list with entries for them. An entry's id
// comes from its position, and the picture's name appears only in the path: "plateBg", second in
// HeroTemple, becomes "HeroTemple_2" at "./Resource/temple/HeroTemple/plateBg.png". Reordering a
// table therefore changes the ids.
void writeGroup(const TempAppDir& app, const std::string& group, const Pic* pics, std::size_t n) {
  auto& list = core::Global::MODULE_RES_LIST[group];
  list.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const std::string rel = "Resource/temple/" + group + "/" + pics[i].name + ".png";
    app.write(rel, makePng(pics[i].w, pics[i].h, pics[i].rgba));
    list.push_back({group + "_" + std::to_string(i + 1), "png", "./" + rel});
  }
}

}  // namespace

void RecordingPage::preResLoad(const Value& args) {
  openings.push_back(args);
  core::Module::preResLoad(args);
  // Called here directly, so that opening the page does not depend on a resource load reporting
  // back.
  resLoadCallback(1);
}

void RecordingPage::destroy() {
  ++destroyed;
  core::Module::destroy();
}

void TempleTest::SetUp() {
  HudTest::SetUp();
  // The base's fatal failure does not stop this function by itself.
  if (HasFatalFailure()) return;
  app = std::make_unique<TempAppDir>("temple_app");
  std::vector<Pic> temple(std::begin(kTemple), std::end(kTemple));
  // Nine titles follow the five fixed pictures, so "title1" is HeroTemple_6 and the group ends at
  // HeroTemple_14.
  for (int n = 1; n <= 9; ++n) temple.push_back({"title" + std::to_string(n), 160, 50, 0x202020FF});
  writeGroup(*app, "HeroTemple", temple.data(), temple.size());
  std::vector<Pic> visit(std::begin(kVisit), std::end(kVisit));
  // Each of the four rounds adds five pictures: one soul, one d and three borders. With the six
  // fixed ones the group has 26.
  for (int f = 0; f < 4; ++f) {
    visit.push_back({"soul" + std::to_string(f), 40, 40, 0x806040FF});
    visit.push_back({"d" + std::to_string(f), 60, 60, 0x806040FF});
    for (int k = 1; k <= 3; ++k) visit.push_back({"border" + std::to_string(f) + "_" + std::to_string(k), 30, 60, 0x604020FF});
  }
  writeGroup(*app, "HeroVisit", visit.data(), visit.size());
  writeGroup(*app, "GetToken", kToken, std::size(kToken));
  // The two swap pages get no pictures of their own; dropping their lists keeps them from naming
  // files this folder does not hold.
  core::Global::MODULE_RES_LIST.erase("SoulSwap");
  core::Global::MODULE_RES_LIST.erase("ExpSwap");
  for (int id : {101, 102, 103, 104, 105, 106, 107, 108})
    app->write("Resource/common/heroBody/b" + std::to_string(id) + ".jpg", makePng(288, 432, 0x705030FF));
  for (int id : {201, 202, 203}) app->write("Images/mapImg/" + std::to_string(id) + ".jpg", makePng(93, 408, 0x304050FF));

  auto& am = core::Global::assetManager();
  // Textures that are already registered stay as they are, so the sizes in the table apply only to
  // names that were still free.
  for (const auto& t : kShared)
    if (!am.getTexture(t.name)) am.addTexture(t.name, solidTexture(t.w, t.h, t.rgb));
  // The texture is looked up when the bar is made, not here, so "loading" must still be in the
  // manager at that time.
  ModuleManager::registerModuleFactory(ModuleName::LOADINGBAR, [] {
    return core::Module::create<modules::loadingbar::LoadingBar>(core::Global::assetManager().getTexture("loading"));
  });
  modules::heroTemple::HeroTemple::registerFactory();
  for (const char* name : {ModuleName::HERO_INFO, ModuleName::HERO_BOOK, ModuleName::HERO_BREAK_LIST, ModuleName::HERO,
                           ModuleName::HOME})
    ModuleManager::registerModuleFactory(name, [n = std::string(name)] { return core::Module::create<RecordingPage>(n); });
  msgs = modules::common::PublicMsgBox::create();
  // These are static and outlive a test; setting them here keeps one test's values from reaching
  // the next.
  modules::expSwap::ExpSwapUI::NEED_NUM = 3;
  modules::soulSwap::SoulSwapUI::SOUL_IDS.clear();
  modules::soulSwap::SoulSwapUI::SHOW_LEVEL.clear();
  modules::soulSwap::SoulSwapUI::TYPES.clear();
}

// Modules are destroyed first, while the HUD fixture and the picture files still exist. The
// resource lists are erased before the folder, so they do not outlast the files they name.
void TempleTest::TearDown() {
  if (auto t = temple()) t->destroy();
  for (const char* name : {ModuleName::HERO_VISIT, ModuleName::GET_TOKEN, ModuleName::SOUL_SWAP, ModuleName::EXP_SWAP})
    if (auto m = ModuleManager::getModule(name, false)) m->destroy();
  testsupport::resetLiveSteps();
  modules::home::FeatureHooks::reset();
  msgs.reset();
  HudTest::TearDown();
  for (const char* g : {"HeroTemple", "HeroVisit", "GetToken"}) core::Global::MODULE_RES_LIST.erase(g);
  app.reset();
}

bool TempleTest::waitFor(const std::function<bool()>& pred) { return testsupport::waitUntil(pred); }

void TempleTest::openTemple() {
  if (!menu) showHud();
  ModuleManager::switchModule(ModuleName::HERO_TEMPLE);
  // The page name is empty until the temple has a view and has entered a page, and that page's
  // module may come later still, so all three conditions are tried anew at each check. On a
  // time-out the ASSERT returns to the test, which carries on.
  ASSERT_TRUE(waitFor([&] { return !page().empty() && ModuleManager::getModule(page(), false) &&
                                   ModuleManager::getModule(page(), false)->isShow(); }));
}

// Dereferencing `server` gives the harness, whose own arrow operator leads on to the StandinServer
// that holds the queue.
void TempleTest::queue(const std::string& id, const Value& body) { (*server)->queueReply(id, platform::json::stringify(body)); }
void TempleTest::queueRefusal(const std::string& id, const std::string& err) { (*server)->queueRefusal(id, err); }
void TempleTest::queueSilence(const std::string& id) { (*server)->queueSilence(id); }

void TempleTest::pushRole(const Value& fields) {
  // A role push carries the whole record.
  Value body = data::DataManager::getData("role_data").clone();
  // Given fields overwrite those of the same name in the clone, and the rest keep their stored
  // values. The stored record itself is not touched here; the change reaches the client through
  // the push.
  for (const auto& [k, v] : fields.members()) body.set(k, v);
  push("08002", body);
}

std::shared_ptr<modules::heroTemple::HeroTemple> TempleTest::temple() const {
  return modules::heroTemple::HeroTemple::current();
}

template <class M, class UI>
static std::shared_ptr<UI> viewOf(const char* name) {
  // Gives null when the module has not been made or is of another type, so a getter can be polled
  // before its page opens.
  auto m = std::dynamic_pointer_cast<M>(ModuleManager::getModule(name, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::heroVisit::HeroVisitUI> TempleTest::visitUI() const {
  return viewOf<modules::heroVisit::HeroVisit, modules::heroVisit::HeroVisitUI>(ModuleName::HERO_VISIT);
}
std::shared_ptr<modules::getToken::GetTokenUI> TempleTest::tokenUI() const {
  return viewOf<modules::getToken::GetToken, modules::getToken::GetTokenUI>(ModuleName::GET_TOKEN);
}
std::shared_ptr<modules::soulSwap::SoulSwapUI> TempleTest::soulUI() const {
  return viewOf<modules::soulSwap::SoulSwap, modules::soulSwap::SoulSwapUI>(ModuleName::SOUL_SWAP);
}
std::shared_ptr<modules::expSwap::ExpSwapUI> TempleTest::expUI() const {
  return viewOf<modules::expSwap::ExpSwap, modules::expSwap::ExpSwapUI>(ModuleName::EXP_SWAP);
}

std::shared_ptr<RecordingPage> TempleTest::recording(const std::string& name) const {
  // Null until the named module has been made, and also when it is not a RecordingPage.
  return std::dynamic_pointer_cast<RecordingPage>(ModuleManager::getModule(name, false));
}

std::string TempleTest::page() const {
  auto t = temple();
  // Empty while there is no temple or it has no view; otherwise the name under which the module
  // manager knows the entered page.
  return t && t->_heroTempleUI ? t->_heroTempleUI->_enterModName : std::string();
}

bool TempleTest::barUp() const {
  auto bar = ModuleManager::getModule(ModuleName::LOADINGBAR, false);
  // A bar that was never made counts as down.
  return bar && bar->isShow();
}

std::vector<std::string> TempleTest::toasts() const {
  // The HUD makes its own service; toasts go to the newest.
  return testsupport::toastTexts(modules::common::PublicMsgBox::mySp.lock());
}

bool TempleTest::toasted(const std::string& text) const {
  const auto all = toasts();
  // The whole text must match; a toast that merely contains it does not count.
  return std::find(all.begin(), all.end(), text) != all.end();
}

Value TempleTest::lastRequest(const std::string& replyId) {
  // The stand-in may log a request a moment after its answer reached the client.
  std::vector<standin::LogEntry> all;
  // One logged request is enough to end the wait. Each try reads the log again, and the list runs
  // oldest first, so the last entry is the newest; if none arrives in time the result is an
  // undefined Value.
  waitFor([&] {
    all = (*server)->log().requests(replyId);
    return !all.empty();
  });
  return all.empty() ? Value() : all.back().request;
}

}  // namespace testsupport
