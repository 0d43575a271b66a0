/*
 * Runs the tower module against a scripted server and throwaway picture files, so that its screens
 * load, switch and answer touches without the game's own assets. SetUp writes the pictures before
 * it registers the module factories, and the tests then go from enterReady to joinMap, since the
 * map is reached through the ready screen's button. Waiting rests on a counter of show messages
 * and on polled conditions. Factories, model and texture managers are shared by the whole process,
 * so TearDown has to put back what a test changed.
 */
#include "support/hud/Toasts.h"
#include "support/tower/TowerFixture.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/menu/ActivityMenu.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/activity/shilianta/view/ReadyUI.h"
#include "modules/activity/shilianta/view/SLTMap.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/fight/Fight.h"
#include "modules/home/LobbyModules.h"
#include "modules/loadingbar/LoadingBar.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/DelayedCall.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/BootClock.h"
#include "platform/value/Json.h"
#include "support/display/RenderFixture.h"
#include "support/net/Loopback.h"
#include "support/data/ScenarioStore.h"
#include "support/runtime/Wait.h"

namespace testsupport {

using platform::Value;
namespace slt = modules::activity::shilianta;

namespace {
// Screens to leave the tower for: home and the boss event.
class LeaveTo : public core::Module {
 public:
  explicit LeaveTo(const std::string& name) : core::Module(name) {}
  void preResLoad(const platform::Value& args) override {
    core::Module::preResLoad(args);
    // Next frame, as a real load: the switch has made this module current by then.
    platform::Juggler::main().delayedCall(platform::Callback<>::bound(this, "in", [this] { resLoadCallback(1); }), 0);
  }
};

// One atlas: every name a 40 x 40 cell of a 10-wide grid.
std::string atlasXml(const std::string& image, const std::vector<std::string>& names) {
  std::string xml = "<TextureAtlas imagePath=\"" + image + "\">";
  // Index 12 of the tower list, "SLT_danyao", lands at x 80, y 40. The picture must cover the
  // grid: the 27 tower names fill three rows, hence 400 x 120, and a 31st name would need a taller
  // one.
  for (std::size_t i = 0; i < names.size(); ++i)
    xml += "<SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string(40 * (i % 10)) + "\" y=\"" +
           std::to_string(40 * (i / 10)) + "\" width=\"40\" height=\"40\"/>";
  return xml + "</TextureAtlas>";
}
}  // namespace

const std::vector<std::string>& TowerTest::towerTextures() {
  static const std::vector<std::string> list = {
      "SLT_S3",      "SLT_S4",     "SLT_S5",      "SLT_S6",      "SLT_S7",      "SLT_S8",      "SLT_S9",
      "SLT_S10",     "SLT_TOPBtn", "SLT_jiache",  "SLT_refresh", "SLT_attrbox", "SLT_danyao",  "SLT_select",
      "SLT_fangyu",  "SLT_gongji", "SLT_qixue",   "SLT_shengfa", "SLT_saodang", "SLT_cancel",  "SLT_Saodan_1",
      "SLT_Saodan_2", "SLT_Saodan_3", "SLT_Saodan_4", "redFlag",  "guwu",        "gobackBtn"};
  return list;
}

void TowerTest::SetUp() {
  HudTest::SetUp();
  // A fatal failure in the base SetUp only returns from that function, so without this check the
  // rest would run on a half-built bench.
  if (HasFatalFailure()) return;
  app = std::make_unique<TempAppDir>("tower_app");
  app->write("Resource/activity/menu.png", makePng(400, 40, 0x806040FFu));
  app->write("Resource/activity/menu.xml",
             atlasXml("menu.png", {"AC_box2", "AC_menuBg", "shilianta", "guangmingding", "Ac_menuSelect"}));
  app->write("Resource/activity/shilianta/shilianta.png", makePng(400, 120, 0x406080FFu));
  app->write("Resource/activity/shilianta/shilianta.xml", atlasXml("shilianta.png", towerTextures()));
  // These hold PNG bytes in spite of the .jpg name.
  for (const char* bg : {"readyBg", "startBg", "mapBg"})
    app->write(std::string("Resource/activity/shilianta/") + bg + ".jpg", makePng(640, 700, 0x203040FFu));
  app->write("Resource/fight/fightoverBg.png", makePng(320, 300, 0x402020FFu));
  for (const char* q : {"1", "2", "3", "4", "5"})
    app->write(std::string("Resource/activity/shilianta/heroBox") + q + ".png", makePng(92, 115, 0xC0A040FFu));
  app->write("Images/avatar/8.png", makePng(300, 400, 0x805030FFu));
  auto& am = core::Global::assetManager();
  // A texture already registered under one of these names is kept. "loading" has to be there
  // before the loading bar's factory runs, as it looks the texture up at that moment.
  for (const char* n : {"loading", "globalBtn4", "globalBtn5", "numBg"})
    if (!am.getTexture(n)) am.addTexture(n, solidTexture(60, 40, 0x303030));
  core::ModuleManager::registerModuleFactory(core::ModuleName::LOADINGBAR, [] {
    return core::Module::create<modules::loadingbar::LoadingBar>(core::Global::assetManager().getTexture("loading"));
  });
  slt::ShiLianTa::registerFactory();
  modules::home::registerLobbyModules();
  // The name is captured by value because the factory runs after the loop variable is gone.
  for (const char* name : {core::ModuleName::HOME, core::ModuleName::GMD})
    core::ModuleManager::registerModuleFactory(name, [name] { return core::Module::create<LeaveTo>(name); });
  toastBox = modules::common::PublicMsgBox::create();
  // Counts the shows of whichever module sends the message, not just the tower's.
  core::MessageManager::addListener(events::ModuleMsgEvent::MOD_SHOW,
                                    core::MsgFunc::bound(this, "shows", [this](const platform::Args&) { ++modShows; }));
}

void TowerTest::TearDown() {
  // The owner and the key "shows" repeat those of SetUp; change them together.
  core::MessageManager::removeListener(events::ModuleMsgEvent::MOD_SHOW,
                                       core::MsgFunc::bound(this, "shows", [](const platform::Args&) {}));
  // The module goes while stage and server still stand, and the two frames let deferred work
  // finish before the base class takes them down.
  if (auto m = module()) m->destroy();
  frames(2);
  toastBox.reset();
  platform::setBootTimeSource({});
  HudTest::TearDown();
  // The model is a singleton, so boosts, revives or a next node left here would show up in the
  // following test.
  auto& model = slt::ShiLianTaModel::getInstance();
  model.clear();
  model.guwuHp = model.guwuAttack = model.guwuDef = model.guwuAgile = 0;
  model.guwuItemNum = model.inspireTimes = model.lifeStatus = model.reliveTimes = model.reliveYB = 0;
  model.nextNodeId.reset();
  modules::activity::menu::ActivityMenu::_initBtnName = "shilianta";
  slt::ShiLianTa::assetManager().purge();
  modules::fight::Fight::assetManager().removeTexture("fightoverBg");
  core::Global::assetManager().removeTextureAtlas(slt::ShiLianTa::MENU_ATLAS);
  core::ResourceManager::reset();
  // Last, once the managers have let go of what they loaded from this folder.
  app.reset();
}

void TowerTest::enter() { core::ModuleManager::switchModule(core::ModuleName::SHILIANTA); }

// The number is a total since SetUp, not since this call: after one show, waitShown() returns at
// once and waitShown(2) waits for the second.
bool TowerTest::waitShown(int shows) {
  const bool ok = until([&] { return modShows >= shows; });
  frames(3);
  return ok;
}

bool TowerTest::enterReady() {
  enter();
  return waitShown() && module() && module()->view() && module()->view()->ready();
}

// Needs a successful enterReady, as module and view are used unchecked. The reply is queued before
// the tap so that it is waiting when the request arrives.
bool TowerTest::joinMap() {
  queue("04093", fixture("04093"));
  auto ready = module()->view()->ready();
  if (!ready) return false;
  tapOn(ready->enterBtn);
  return until([&] { return module()->view()->map() != nullptr; });
}

void TowerTest::settle(int n) {
  for (int i = 0; i < n; ++i) {
    // Socket before frame, so that what has arrived is there for the frame of the same pass.
    testsupport::settleLine();
    frame();
  }
}

bool TowerTest::until(const std::function<bool()>& pred) { return testsupport::waitUntil(pred); }

// Null when the tower is absent or the registered module has another type.
std::shared_ptr<slt::ShiLianTa> TowerTest::module() const {
  return std::dynamic_pointer_cast<slt::ShiLianTa>(core::ModuleManager::getModule(core::ModuleName::SHILIANTA, false));
}

std::vector<Value> TowerTest::sentFor(const std::string& replyId) {
  return server->requestsSent(replyId);
}

std::vector<std::string> TowerTest::toasts() const {
  return testsupport::toastTexts(toastBox);
}

bool TowerTest::loadingBarUp() const {
  auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false);
  return bar && bar->isShow();
}

// The body is turned into text here, so later changes to it don't reach the queued reply.
void TowerTest::queue(const std::string& id, const Value& body) {
  (*server)->queueReply(id, platform::json::stringify(body));
}

Value TowerTest::fixture(const std::string& id) const { return scenarioReply(scenario(), id); }

std::array<platform::TexturePtr, 3> TowerTest::pressSkins(const modules::common::ButtomItemPtr& button) {
  // Measured once at rest, so press and release hit the same point even if the pressed picture
  // changes the bounds. The release starts the button's press lock; call pressGap before the next
  // tap.
  const auto r = button->getBounds(stage.get());
  const double x = r.x + r.width / 2, y = r.y + r.height / 2;
  std::array<platform::TexturePtr, 3> skins;
  skins[0] = button->_bg->texture();
  stage->touches().began(x, y);
  frame();
  skins[1] = button->_bg->texture();
  stage->touches().ended(x, y);
  frame();
  skins[2] = button->_bg->texture();
  return skins;
}

}  // namespace testsupport
