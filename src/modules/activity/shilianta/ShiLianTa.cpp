/*
 * Runs the tower activity: server replies go to the model, and their outcome becomes a screen key
 * stored in args_ under "from". The key chooses the background, and once that is loaded the entry
 * ends or the root view is set up again from args_. A first entry needs both the atlases and the
 * initial data, which may come in either order; the later one starts the background load. A reset
 * notice that cannot be shown at once is kept for show. destroy undoes the subscriptions made in
 * preResLoad.
 */
#include "modules/activity/shilianta/ShiLianTa.h"

#include "core/Config.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/NetRecvEvent.h"
#include "modules/activity/shared/ActivitySupport.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/activity/shilianta/view/MapLadder.h"
#include "modules/activity/shilianta/view/SLTMap.h"
#include "modules/common/Alert.h"
#include "modules/common/AlertEvent.h"
#include "modules/fight/Fight.h"
#include "platform/util/Trace.h"

namespace modules::activity::shilianta {

using core::MessageManager;
using core::ModuleName;
using core::net::NetRecvEvent;
using platform::Value;
using shared::replyOf;

namespace {
constexpr const char* kTrace = "shilianta";

ShiLianTaModel& model() { return ShiLianTaModel::getInstance(); }
}  // namespace

core::CustomAssetManager& ShiLianTa::assetManager() { return shared::storeOf<ShiLianTa>(); }

void ShiLianTa::registerFactory() {
  core::ModuleManager::registerModuleFactory(ModuleName::SHILIANTA,
                                             [] { return core::Module::create<ShiLianTa>(); });
}

ShiLianTa::ShiLianTa()
    : shared::ActivityModule(ModuleName::SHILIANTA, assetManager(), kTrace),
      onInit_(this, &ShiLianTa::onInit),
      onJoin_(this, &ShiLianTa::onJoin),
      onState_(this, &ShiLianTa::onState),
      onReset_(this, &ShiLianTa::onReset),
      onSwept_(this, &ShiLianTa::onSwept) {}

void ShiLianTa::preResLoad(const Value& args) {
  // The flags are set back because a module that was destroyed may be entered again.
  destroyed_ = false;
  resReady_ = false;
  resetKept_ = false;
  // Screen keys are written into args_ later, so anything but an object is replaced by an empty
  // one.
  args_ = args.isObject() ? args : Value::object();
  MessageManager::addListener(NetRecvEvent::SHILIANTA_INIT_DATA, onInit_);
  MessageManager::addListener(NetRecvEvent::SHILIANTA_JOIN_GAME, onJoin_);
  MessageManager::addListener(NetRecvEvent::SHILIANTA_STATE_DATA, onState_);
  MessageManager::addListener(NetRecvEvent::SHILIANTA_RESET, onReset_);
  MessageManager::addListener(NetRecvEvent::SHILIANTA_SAODANG_RESULT, onSwept_);
  // Asked only after the listeners are in place, so the reply cannot be missed. With the data
  // already in the model nothing is sent, and atlasesReady goes on alone.
  if (!model().dataInit1) shared::send(90);
  core::Module::preResLoad(args_);
  loadAtlases("activity/shilianta/", "shilianta");
}

void ShiLianTa::atlasesReady() {
  // If the initial data is still on its way, nothing starts here: onInit sees resReady_ and loads
  // the background.
  if (model().dataInit1 && !screenKey().empty()) loadBackground();
}

void ShiLianTa::redraw() {
  if (view_) view_->init(args_);
}

void ShiLianTa::setKey(const std::string& key) {
  args_.set("from", key);
  loadBackground();
}

void ShiLianTa::loadBackground() {
  auto& am = assetManager();
  // Drops what an earlier screen left queued, so a quick change of screen loads only the latest
  // background.
  am.purgeQueue();
  const std::string key = screenKey();
  const std::string dir = core::Config::RES_PATH + "activity/shilianta/";
  bool wantFightBg = false;
  if (key == "ready") {
    am.enqueueWithName(dir + "readyBg.jpg", "readyBg");
  } else if (key == "start") {
    am.enqueueWithName(dir + "startBg.jpg", "startBg");
    // This picture belongs in the battle's store and is fetched only when missing there.
    wantFightBg = !fight::Fight::assetManager().getTexture("fightoverBg");
    if (wantFightBg) am.enqueueWithName(core::Config::RES_PATH + "fight/fightoverBg.png", "fightoverBg");
  } else {
    // Every other key lands here, so the card flip ("fanpai") and the map share one background.
    am.enqueueWithName(dir + "mapBg.jpg", "mapBg");
  }
  loadThen([this, wantFightBg] {
    if (wantFightBg) {
      auto& am = assetManager();
      if (auto t = am.getTexture("fightoverBg")) {
        // The texture changes stores: it is registered with the battle first, then taken out of
        // this store undisposed, so the purge at the tower's destroy does not reach it.
        fight::Fight::assetManager().addTexture("fightoverBg", t);
        am.removeTexture("fightoverBg", false);
      }
    }
    backgroundLoaded();
  });
}

void ShiLianTa::onInit(const platform::Args& a) {
  const Value reply = replyOf(a);
  if (reply.has("err")) {
    JH_TRACE(kTrace, "04090 refused");
    // A refusal during the entry leaves no screen to stay on, so the player is sent home; once the
    // tower is shown, the refusal is only traced.
    if (!_showState && !destroyed_) {
      shared::toast(reply["err"].toText());
      core::ModuleManager::switchModule(ModuleName::HOME);
    }
    return;
  }
  if (!model().parseInitData(reply)) return;
  args_.set("from", "ready");
  // While the atlases are still loading this must wait, since loadBackground purges the queue and
  // would supersede their load; atlasesReady then takes over.
  if (resReady_) loadBackground();
}

void ShiLianTa::onJoin(const platform::Args& a) {
  const Value reply = replyOf(a);
  if (reply.has("err")) {
    JH_TRACE(kTrace, "04093 refused: dropped");
    return;
  }
  if (!model().parseMapData(reply)) return;
  shared::hideLoadingBar();
  // Card flips still owed come before the map: lottery 2 gives "fanpai", 0 gives "map".
  setKey(model().lottery > 0 ? "fanpai" : "map");
}

void ShiLianTa::onState(const platform::Args& a) { model().parseStateData(replyOf(a)); }

void ShiLianTa::onReset(const platform::Args&) {
  // Under a running tower battle the alert's way home would pull the tower from beneath it: the
  // alert waits for the battle's exit, which shows the tower again.
  if (shared::fightOnScreen() || !_showState) {
    resetKept_ = true;
    return;
  }
  showResetAlert();
}

// A sweep step is recorded here, not by the ladder: the start screen may have replaced the map
// while the step was in flight, and the next map must not send that floor again.
void ShiLianTa::onSwept(const platform::Args& a) {
  const bool ok = model().recordSweepStep(replyOf(a));
  // With a map on display its ladder continues the sweep from the result. Without one the model is
  // updated here: a failed step ends the sweep, and a step that brought a lottery marks the flip
  // as due.
  if (view_ && view_->map()) return view_->map()->ladder->swept(ok);
  if (!ok) model().isSaodang = false;
  else if (model().lottery > 0) model().flopDue = true;
}

void ShiLianTa::showResetAlert() {
  resetKept_ = false;
  // Only a weak reference is held, so the alert may be gone. One still on display is enough, and a
  // repeated notice adds no second.
  if (auto kept = resetAlert_.lock(); kept && kept->parent()) return;
  auto alert = common::Alert::create();
  alert->setName(RESET_ALERT);
  alert->addEventListener(common::AlertEvent::ALERT_RESULT,
                          platform::EventListener::bound(this, "reset", [](platform::Event&) {
                            core::ModuleManager::switchModule(ModuleName::HOME);
                          }));
  resetAlert_ = alert;
  alert->show("试炼塔已重置，请重新进入");
}

void ShiLianTa::show() {
  // showView returns false when the tower is already shown, so a kept notice appears only when the
  // tower really comes back; showResetAlert clears the flag.
  if (showView(view_) && resetKept_) showResetAlert();
}

void ShiLianTa::hide() { hideView(view_); }

void ShiLianTa::destroy() {
  // Hides the view and invalidates loads in flight before anything is taken down; a repeated call
  // ends here.
  if (!startDestroy()) return;
  model().clear();
  MessageManager::removeListener(NetRecvEvent::SHILIANTA_INIT_DATA, onInit_);
  MessageManager::removeListener(NetRecvEvent::SHILIANTA_JOIN_GAME, onJoin_);
  MessageManager::removeListener(NetRecvEvent::SHILIANTA_STATE_DATA, onState_);
  MessageManager::removeListener(NetRecvEvent::SHILIANTA_RESET, onReset_);
  MessageManager::removeListener(NetRecvEvent::SHILIANTA_SAODANG_RESULT, onSwept_);
  if (auto alert = resetAlert_.lock()) {
    // An alert without a parent has already left the display and needs no destroying.
    if (alert->parent()) alert->destroy();
  }
  resetAlert_.reset();
  // Last, because it destroys the view and then purges the store whose textures the view draws.
  finishDestroy(view_);
}

// These three send no request: the screen changes as soon as its background has loaded.
void ShiLianTa::enterGuwu() { setKey("start"); }
void ShiLianTa::enterFlop() { setKey("fanpai"); }
void ShiLianTa::enterMap() { setKey("map"); }

}  // namespace modules::activity::shilianta
