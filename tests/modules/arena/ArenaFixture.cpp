/*
 * Builds the world the arena tests run in, then drives it as a player and a server would. SetUp
 * writes a small picture for each entry of the resource list, fills the shared asset manager,
 * registers module factories and listens for messages that the tests later count. Tests open the
 * arena, queue or push replies, and wait by stepping frames until a condition holds. The accessors
 * look modules up afresh on each call and give null while nothing is there, so wait conditions can
 * use them from the first frame. TearDown undoes the static state, since it outlives a single
 * test.
 */
#include "ArenaFixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/loadingbar/LoadingBar.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/value/Json.h"
#include "support/data/ScenarioStore.h"
#include "support/display/RenderFixture.h"
#include "support/hud/Toasts.h"
#include "support/runtime/WallSafety.h"
#include "support/runtime/Wait.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

// A picture written to disk as a PNG, its colour ending in the alpha byte; Tex below has no alpha
// and becomes a texture directly.
struct Pic {
  std::string name;
  int w, h;
  std::uint32_t rgba;
};

std::vector<Pic> arenaPics() {
  std::vector<Pic> pics = {{"biwuchangBg", 640, 700, 0x4A3A2AFF}, {"biwujiangli", 58, 120, 0xC0A040FF},
                           {"biwuzhankuang", 58, 120, 0x40A0C0FF}, {"couren", 36, 36, 0xC02020FF},
                           {"biwuRankNo", 40, 30, 0x802020FF},     {"biwuRankBg", 640, 220, 0x3A2A1AFF},
                           {"topnameBg", 110, 30, 0x2A2A2AFF},     {"rankBg", 90, 60, 0x6A4A2AFF},
                           {"caolianBtn1", 160, 60, 0x2060A0FF},   {"caolianBtn2", 160, 60, 0xA06020FF},
                           {"caolianBg1", 640, 200, 0x302030FF},   {"caolianBg2", 140, 120, 0xC08040FF},
                           {"caolianBox", 115, 146, 0x604080FF},   {"winFlag", 40, 40, 0xE02020FF},
                           {"getFlag", 60, 40, 0x20E020FF},        {"zhankuanBtn", 90, 44, 0x2080C0FF},
                           {"zhankuangArrow", 40, 24, 0xC0C020FF}, {"zhankuangLine", 600, 4, 0x808080FF}};
  // The step goes into the green byte: biwuBtn01 is 0x506050FF and biwuBtn04 is 0x509050FF, so the
  // buttons differ in colour.
  for (int i = 1; i <= 4; ++i) pics.push_back({"biwuBtn0" + std::to_string(i), 200, 70, 0x505050FFu + 0x100000u * i});
  for (int i = 1; i <= 4; ++i) pics.push_back({"h" + std::to_string(i), 107, 138, 0x806040FFu + 0x10u * i});
  for (int i = 1; i <= 5; ++i) pics.push_back({"c" + std::to_string(i), 16, 16, 0x20A020FFu + 0x1000u * i});
  for (int i = 1; i <= 3; ++i) pics.push_back({"biwuRankNo" + std::to_string(i), 40, 40, 0xE0C060FF});
  return pics;
}

struct Tex {
  const char* name;
  int w, h;
  std::uint32_t rgb;
};

const Tex kShared[] = {{"level_bg", 40, 24, 0x303030}, {"side1", 24, 24, 0xC04040}, {"side2", 24, 24, 0x4040C0},
                       {"choseBoxBg", 300, 130, 0x5A4A3A}, {"nameBg1", 220, 40, 0x2A2A2A}, {"globalBtn2", 110, 50, 0x7A5A2A},
                       {"loading", 60, 60, 0xFFFFFF}, {"bg_public", 320, 300, 0x4A3A2A},
                       {"windowCloseBtn", 64, 64, 0x8A2A2A}, {"navBg", 640, 60, 0x2A2A2A},
                       {"navBtn0", 150, 56, 0x5A4A3A}, {"navBtn1", 150, 56, 0x8A6A3A}};

}  // namespace

void ArenaTest::SetUp() {
  HudTest::SetUp();
  // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
  // here.
  if (HasFatalFailure()) return;
  app = std::make_unique<TempAppDir>("arena_app");
  // The list is static, so it is emptied first; entries left in it would otherwise be repeated.
  auto& list = core::Global::MODULE_RES_LIST["BiWuChang"];
  list.clear();
  int i = 0;
  for (const auto& p : arenaPics()) {
    const std::string rel = "Resource/biwuchang/" + p.name + ".png";
    app->write(rel, makePng(p.w, p.h, p.rgba));
    // Ids count from 1 in the order of arenaPics: biwuchangBg is BiWuChang_1 and the last of the
    // 34 pictures is BiWuChang_34.
    list.push_back({"BiWuChang_" + std::to_string(++i), "png", "./" + rel});
  }
  // The shared manager may already hold some of these names from the HUD bench, and those textures
  // are kept.
  auto& am = core::Global::assetManager();
  for (const auto& t : kShared)
    if (!am.getTexture(t.name)) am.addTexture(t.name, solidTexture(t.w, t.h, t.rgb));
  for (int n = 1; n <= 5; ++n) {
    const std::string h = "h" + std::to_string(n), b = "smBorder" + std::to_string(n);
    if (!am.getTexture(h)) am.addTexture(h, solidTexture(92, 115, 0x806040));
    if (!am.getTexture(b)) am.addTexture(b, solidTexture(100, 120, 0x404040));
  }
  // The texture is looked up when the bar is created, not here, so "loading" must be in the shared
  // manager by then.
  ModuleManager::registerModuleFactory(ModuleName::LOADINGBAR, [] {
    return core::Module::create<modules::loadingbar::LoadingBar>(core::Global::assetManager().getTexture("loading"));
  });
  modules::biwuchang::BiWuChang::registerFactory();
  modules::fight::Fight::registerFactory();
  // Each factory keeps its own copy of the name, because the strings in this list are gone after
  // the loop.
  for (const std::string& name : {std::string(ModuleName::OTHER), std::string(ModuleName::RECHARGE), std::string(ModuleName::HOME)})
    ModuleManager::registerModuleFactory(name,
                                         [n = name] { return core::Module::create<ArenaRecordingModule>(n); });
  // msgs owns the service for the length of the test; toasts() reaches it through the class's own
  // pointer.
  msgs = modules::common::PublicMsgBox::create();
  core::MessageManager::addListener(events::ModuleMsgEvent::MOD_SHOW,
                                    core::MsgFunc::bound(this, "shows", [this](const platform::Args&) { ++modShows; }));
  core::MessageManager::addListener(events::ModuleMsgEvent::NEED_PL,
                                    core::MsgFunc::bound(this, "prompt", [this](const platform::Args& a) {
                                      // A message without arguments is recorded as a default
                                      // Value, so the vector's size still equals the number of
                                      // messages.
                                      prompts.push_back(a.empty() ? Value() : a[0]);
                                    }));
  core::MessageManager::addListener(events::ModuleMsgEvent::GUIDE_RESPONSE_BIWUCHANG_PLAYERID,
                                    core::MsgFunc::bound(this, "guide", [this](const platform::Args& a) {
                                      guideAnswers.push_back(a.empty() ? Value() : a[0]);
                                    }));
}

void ArenaTest::TearDown() {
  // Removal goes by owner and tag, which is why an empty lambda will do. The loops try all nine
  // pairs, though SetUp added only three.
  for (const char* tag : {"shows", "prompt", "guide"})
    for (const char* ev : {events::ModuleMsgEvent::MOD_SHOW, events::ModuleMsgEvent::NEED_PL,
                           events::ModuleMsgEvent::GUIDE_RESPONSE_BIWUCHANG_PLAYERID})
      core::MessageManager::removeListener(ev, core::MsgFunc::bound(this, tag, [](const platform::Args&) {}));
  // Modules go first, while the HUD bench still stands, and two frames run before the base is
  // taken down. Passing false looks a module up without creating it just to destroy it.
  if (auto a = arena()) a->destroy();
  for (const std::string& name : {std::string(ModuleName::OTHER), std::string(ModuleName::RECHARGE), std::string(ModuleName::HOME)})
    if (auto m = ModuleManager::getModule(name, false)) m->destroy();
  frames(2);
  msgs.reset();
  // A static pointer, which would otherwise carry this test's battle controller into the next one.
  modules::fight::Fight::fightCtrl.reset();
  HudTest::TearDown();
  core::Global::MODULE_RES_LIST.erase("BiWuChang");
  modules::biwuchang::BiWuChang::assetManager().purge();
  app.reset();
}

// An assertion that fails here ends only open(), not the calling test, and skips the settling.
void ArenaTest::open(const Value& args) {
  if (!menu) showHud();
  // Taken after showHud, so that shows raised by the home screen do not count. The listener hears
  // every module, hence the added check for ui().
  const int before = modShows;
  ModuleManager::switchModule(ModuleName::BIWUCHANG, args);
  ASSERT_TRUE(waitFor([&] { return modShows > before && ui() != nullptr; }));
  settle();
}

bool ArenaTest::waitFor(const std::function<bool()>& pred) { return testsupport::waitUntil(pred); }

// n is a total over the whole log, not a number of new requests: after one earlier request,
// waiting for the next takes n = 2.
bool ArenaTest::waitRequests(const std::string& replyId, int n) {
  return waitFor([&] { return static_cast<int>((*server)->log().requests(replyId).size()) >= n; });
}

bool ArenaTest::waitRequestsStill(const std::string& replyId, int n) {
  return testsupport::waitUntil([&] { return static_cast<int>((*server)->log().requests(replyId).size()) >= n; },
                                {.frameMs = 0});
}

void ArenaTest::drag(double x, double fromY, double toY) {
  auto& touches = stage->touches();
  touches.began(x, fromY);
  frame();
  // From 600 to 400 the moves land on 580, 560 and so on to 400, so the finger lifts exactly where
  // the last move left it.
  for (int i = 1; i <= 10; ++i) {
    touches.moved(x, fromY + i * (toY - fromY) / 10);
    frame();
  }
  touches.ended(x, toY);
  frame();
}

// Runs a fixed number of rounds and checks no condition. The sockets are polled before the frame,
// so what has arrived is there when the frame runs.
void ArenaTest::settle(int n) {
  for (int k = 0; k < n; ++k) {
    platform::PollRegistry::instance().pollAll();
    frame();
  }
}

void ArenaTest::queue(const std::string& id, const Value& body) {
  (*server)->queueReply(id, platform::json::stringify(body));
}
void ArenaTest::queueRefusal(const std::string& id, const std::string& err) { (*server)->queueRefusal(id, err); }

void ArenaTest::pushRole(const Value& fields) {
  // A clone, because changing the stored record in place would give the client the new values
  // before the push arrives.
  Value body = data::DataManager::getData("role_data").clone();
  for (const auto& [k, v] : fields.members()) body.set(k, v);
  push("08002", body);
}

Value ArenaTest::fixture(const std::string& id) const { return scenarioReply(scenario(), id); }

// Leaves out requests of other mods, which would disturb the expected order; repeated ids stay in.
std::vector<std::string> ArenaTest::requestOrder() {
  std::vector<std::string> out;
  for (const auto& e : (*server)->log().snapshot())
    if (e.kind == standin::LogEntry::Kind::Request && e.mod == 4) out.push_back(e.id);
  return out;
}

// Null while the arena does not exist; ui() and paiming() pass that null on.
std::shared_ptr<modules::biwuchang::BiWuChang> ArenaTest::arena() const {
  return std::dynamic_pointer_cast<modules::biwuchang::BiWuChang>(ModuleManager::getModule(ModuleName::BIWUCHANG, false));
}
std::shared_ptr<modules::biwuchang::BiwuchangUI> ArenaTest::ui() const {
  auto a = arena();
  return a ? a->ui() : nullptr;
}
std::shared_ptr<modules::biwuchang::PaiMingSai> ArenaTest::paiming() const {
  auto u = ui();
  return u ? u->paiming : nullptr;
}

std::vector<std::string> ArenaTest::toasts() const {
  return testsupport::toastTexts(modules::common::PublicMsgBox::mySp.lock());
}

// Matches the whole text of a toast, not a part of it.
bool ArenaTest::toasted(const std::string& text) const {
  const auto all = toasts();
  return std::find(all.begin(), all.end(), text) != all.end();
}

// A bar that was never created counts as down.
bool ArenaTest::barUp() const {
  auto bar = ModuleManager::getModule(ModuleName::LOADINGBAR, false);
  return bar && bar->isShow();
}

// Also null when the module under that name is of another type.
std::shared_ptr<ArenaRecordingModule> ArenaTest::recording(const std::string& name) const {
  return std::dynamic_pointer_cast<ArenaRecordingModule>(ModuleManager::getModule(name, false));
}

double ArenaTest::degrees(const platform::DisplayObject& o) { return o.rotation() * 180 / std::numbers::pi; }

}  // namespace testsupport
