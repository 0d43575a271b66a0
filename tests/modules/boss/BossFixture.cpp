#include "BossFixture.h"

#include <algorithm>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/guangmingding/Failure.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/GmdUI.h"
#include "modules/activity/guangmingding/view/ReadyUI.h"
#include "modules/activity/guangmingding/view/BattleUI.h"
#include "modules/activity/menu/ActivityMenu.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/home/LobbyModules.h"
#include "modules/loadingbar/LoadingBar.h"
#include "platform/anim/Juggler.h"
#include "platform/runtime/BootClock.h"
#include "platform/value/Json.h"
#include "support/data/ScenarioStore.h"
#include "support/display/RenderFixture.h"
#include "support/hud/Toasts.h"
#include "support/net/Loopback.h"
#include "support/runtime/Wait.h"

namespace testsupport {

using platform::Value;
namespace gmd = modules::activity::guangmingding;

namespace {
// Screens to leave the event for: home and the tower.
class LeaveTo : public core::Module {
 public:
  explicit LeaveTo(const std::string& name) : core::Module(name) {}
  void preResLoad(const platform::Value& args) override {
    core::Module::preResLoad(args);
    // Next frame, as a real load: the switch has made this module current by then.
    platform::Juggler::main().delayedCall(platform::Callback<>::bound(this, "in", [this] { resLoadCallback(1); }), 0);
  }
};

// Adds nothing to core::Module but the name, so it can hold the battle's place without loading or
// drawing a battle.
class FakeFight : public core::Module {
 public:
  FakeFight() : core::Module(core::ModuleName::FIGHT) {}
};

// Lays the names out in 40-pixel cells, ten to a row, so the picture must be 400 wide and 40 high
// for each row begun. Names go into the XML unescaped and must not hold quotes or angle brackets.
std::string atlasXml(const std::string& image, const std::vector<std::string>& names) {
  std::string xml = "<TextureAtlas imagePath=\"" + image + "\">";
  // Name 13, counted from 0, lands at x = 120, y = 40.
  for (std::size_t i = 0; i < names.size(); ++i)
    xml += "<SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string(40 * (i % 10)) + "\" y=\"" +
           std::to_string(40 * (i / 10)) + "\" width=\"40\" height=\"40\"/>";
  return xml + "</TextureAtlas>";
}
}  // namespace

// The list is built once and shared by reference. Its 30 names fill three rows, exactly the 400 by
// 120 of GMD.png; a further name needs a taller picture in SetUp.
const std::vector<std::string>& BossTest::bossTextures() {
  static const std::vector<std::string> list = {
      "headBorder", "bossHurtBorder", "xuetiao1", "xuetiao2", "xuetiao3", "xuetiao4", "zheng",   "xie",
      "box1",       "hp1",            "hp2",      "hpArrow",  "bossEct3", "topBtn",   "detailBtn", "box3",
      "startBtn1",  "startBtn2",      "lijifuhuo", "gobackBtn", "paihang", "quxiao",
      "refreshBtn", "nameBg",         "winFlag",  "borderLine", "guwu",   "victory",  "failure", "pass"};
  return list;
}

void BossTest::SetUp() {
  HudTest::SetUp();
  if (HasFatalFailure()) return;
  app = std::make_unique<TempAppDir>("boss_app");
  app->write("Resource/activity/menu.png", makePng(400, 40, 0x806040FFu));
  app->write("Resource/activity/menu.xml",
             atlasXml("menu.png", {"AC_box2", "AC_menuBg", "shilianta", "guangmingding", "Ac_menuSelect"}));
  app->write("Resource/activity/GMD.png", makePng(400, 120, 0x406080FFu));
  app->write("Resource/activity/GMD.xml", atlasXml("GMD.png", bossTextures()));
  // The bytes are PNG in spite of the .jpg names, here and for the hero bodies below.
  for (const char* bg : {"bg1", "bg2"})
    app->write(std::string("Resource/activity/") + bg + ".jpg", makePng(640, 700, 0x203040FFu));
  app->write("Resource/activity/OverPanel.png", makePng(630, 640, 0x605040FFu));
  for (const char* b : {"b997", "b998", "b999"})
    app->write(std::string("Resource/common/heroBody/") + b + ".jpg", makePng(280, 330, 0x705030FFu));
  auto& am = core::Global::assetManager();
  for (const char* n : {"loading", "globalBtn4", "globalBtn5", "pro_bg1", "AC_Arrow", "windowCloseBtn", "bg_public",
                        "yellowLine_1", "heroNull", "side1", "side2"})
    if (!am.getTexture(n)) am.addTexture(n, solidTexture(60, 40, 0x303030));
  core::ModuleManager::registerModuleFactory(core::ModuleName::LOADINGBAR, [] {
    return core::Module::create<modules::loadingbar::LoadingBar>(core::Global::assetManager().getTexture("loading"));
  });
  gmd::GuangMingDing::registerFactory();
  modules::home::registerLobbyModules();
  // Registered after the lobby modules, so that these simple screens are the last registration for
  // both names.
  for (const char* name : {core::ModuleName::HOME, core::ModuleName::SHILIANTA})
    core::ModuleManager::registerModuleFactory(name, [name] { return core::Module::create<LeaveTo>(name); });
  toastBox = modules::common::PublicMsgBox::create();
  // Counts shows of every module, not only the event's; waitShown compares against this running
  // total.
  core::MessageManager::addListener(events::ModuleMsgEvent::MOD_SHOW,
                                    core::MsgFunc::bound(this, "shows", [this](const platform::Args&) { ++modShows; }));
}

void BossTest::TearDown() {
  core::MessageManager::removeListener(events::ModuleMsgEvent::MOD_SHOW,
                                       core::MsgFunc::bound(this, "shows", [](const platform::Args&) {}));
  // The module goes while the bench still stands, and its model is cleared only further down, when
  // no view is left to read it.
  if (auto m = module()) m->destroy();
  if (auto f = core::ModuleManager::getModule(core::ModuleName::FIGHT, false)) f->destroy();
  frames(2);
  toastBox.reset();
  // An empty source takes away any clock a test has put in.
  platform::setBootTimeSource({});
  HudTest::TearDown();
  gmd::GMDModel::getInstance().clear();
  gmd::Failure::isPass = gmd::Failure::isAllPass = false;
  modules::activity::menu::ActivityMenu::_initBtnName = "shilianta";
  gmd::GuangMingDing::assetManager().purge();
  // The menu atlas sits in the shared manager, so purging the event's own manager does not remove
  // it.
  core::Global::assetManager().removeTextureAtlas(gmd::GuangMingDing::MENU_ATLAS);
  core::ResourceManager::reset();
  app.reset();
}

// Only starts the switch; the event is not up until waitShown has returned true.
void BossTest::enter() { core::ModuleManager::switchModule(core::ModuleName::GMD); }

// shows is the total since SetUp: if the event's show was the first, waiting for the screen after
// it takes 2. The three extra frames run even when the wait fails.
bool BossTest::waitShown(int shows) {
  const bool ok = until([&] { return modShows >= shows; });
  frames(3);
  return ok;
}

bool BossTest::enterReady() {
  enter();
  // The order matters: each test guards the pointer that the next one follows.
  return waitShown() && module() && module()->view() && module()->view()->ready();
}

// Needs the module and its view to exist, so call it after enterReady. Leaving join undefined uses
// the scenario's own 04070 reply.
bool BossTest::joinBattle(const Value& join) {
  // Queued before the tap, so the reply is ready when the request comes in.
  queue("04070", join.isUndefined() ? fixture("04070") : join);
  auto ready = module()->view()->ready();
  if (!ready) return false;
  tapOn(ready->startBtn);
  // The module and its view must stay alive during the wait, as each check goes through both.
  return until([&] { return module()->view()->battle() != nullptr; });
}

void BossTest::settle(int n) {
  for (int i = 0; i < n; ++i) {
    testsupport::settleLine();
    frame();
  }
}

bool BossTest::until(const std::function<bool()>& pred) { return testsupport::waitUntil(pred); }

// Null before the event is created and after it is destroyed.
std::shared_ptr<gmd::GuangMingDing> BossTest::module() const {
  return std::dynamic_pointer_cast<gmd::GuangMingDing>(core::ModuleManager::getModule(core::ModuleName::GMD, false));
}

std::vector<Value> BossTest::sentFor(const std::string& replyId) {
  return server->requestsSent(replyId);
}

std::vector<std::string> BossTest::toasts() const {
  return testsupport::toastTexts(toastBox);
}

bool BossTest::toasted(const std::string& text) const {
  const auto t = toasts();
  return std::find(t.begin(), t.end(), text) != t.end();
}

bool BossTest::loadingBarUp() const {
  auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false);
  return bar && bar->isShow();
}

// An empty name stands for no current module, so tests can compare without a null check.
std::string BossTest::current() const {
  auto c = core::ModuleManager::getCurrentModule();
  return c ? c->Name() : "";
}

void BossTest::queue(const std::string& id, const Value& body) {
  (*server)->queueReply(id, platform::json::stringify(body));
}

Value BossTest::fixture(const std::string& id) const { return scenarioReply(scenario(), id); }

// Registers the empty battle module and creates it at once; TearDown destroys whatever holds that
// name.
std::shared_ptr<core::IModule> BossTest::fakeFight() {
  core::ModuleManager::registerModuleFactory(core::ModuleName::FIGHT, [] { return core::Module::create<FakeFight>(); });
  return core::ModuleManager::getModule(core::ModuleName::FIGHT);
}

// Counts the object itself and everything below it: a container with two plain children gives 3, a
// null pointer 0. Comparing two counts shows whether a screen left objects behind.
int BossTest::countObjects(const platform::DisplayObject* o) {
  if (!o) return 0;
  int n = 1;
  if (const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(o))
    for (int i = 0; i < c->numChildren(); ++i) n += countObjects(c->getChildAt(i).get());
  return n;
}

}  // namespace testsupport
