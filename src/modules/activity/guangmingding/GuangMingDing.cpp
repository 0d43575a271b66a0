/*
 * Runs the boss event from entry to teardown: it requests the init record, loads pictures and
 * passes redraws to the view. A reply goes into the shared model first, then its handler writes
 * the screen to show into args_ under "from", and loadBackground chooses pictures by that key.
 * preResLoad must come first, since it resets the flags and adds the listeners that destroy
 * removes. A new gate comes in through enterNextGate, directly or from checkBossState after a
 * fight.
 */
#include "modules/activity/guangmingding/GuangMingDing.h"

#include "core/Config.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/NetRecvEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/guangmingding/Failure.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "platform/util/Trace.h"

namespace modules::activity::guangmingding {

using core::MessageManager;
using core::net::NetRecvEvent;
using platform::Value;

namespace {
constexpr const char* kTrace = "guangmingding";

GMDModel& model() { return GMDModel::getInstance(); }

// The boss picture of a gate; none outside 1 to 3.
bool queueBoss(core::CustomAssetManager& am, int gate) {
  // The file number is 996 plus the gate, so gate 1 loads b997.jpg as "boss1" and gate 3 loads
  // b999.jpg as "boss3". The 0 of a cleared model queues nothing.
  if (gate < 1 || gate > 3) return false;
  am.enqueueWithName(core::Config::RES_PATH + "common/heroBody/b" + std::to_string(996 + gate) + ".jpg",
                     "boss" + std::to_string(gate));
  return true;
}
}  // namespace

core::CustomAssetManager& GuangMingDing::assetManager() { return shared::storeOf<GuangMingDing>(); }

void GuangMingDing::registerFactory() {
  core::ModuleManager::registerModuleFactory(core::ModuleName::GMD,
                                             [] { return core::Module::create<GuangMingDing>(); });
}

GuangMingDing::GuangMingDing()
    : shared::ActivityModule(core::ModuleName::GMD, assetManager(), kTrace),
      onInit_(this, &GuangMingDing::onInit),
      onJoin_(this, &GuangMingDing::onJoin) {}

void GuangMingDing::preResLoad(const Value& args) {
  destroyed_ = false;
  resReady_ = false;
  gatePending_ = false;
  // Flags left by a stay that ended inside a battle must not fire in this one.
  Failure::isPass = false;
  Failure::isAllPass = false;
  args_ = args.isObject() ? args : Value::object();
  // The listeners go up before request 63 is sent, so its reply finds them. If the model already
  // holds a record, no request is made and atlasesReady starts the background load.
  MessageManager::addListener(NetRecvEvent::GMD_INIT_DATA, onInit_);
  MessageManager::addListener(NetRecvEvent::GMD_JOIN_GAME, onJoin_);
  if (!model().dataInit1) sendGmd(63);
  core::Module::preResLoad(args_);
  loadAtlases("activity/", "GMD");
}

void GuangMingDing::atlasesReady() {
  if (model().dataInit1) loadBackground();
}

void GuangMingDing::redraw() {
  if (view_) view_->init(args_);
}

void GuangMingDing::loadBackground() {
  auto& am = assetManager();
  am.purgeQueue();
  // By the screen to show: a battle record answering the entry still shows the ready screen.
  const std::string key = from();
  const std::string dir = core::Config::RES_PATH + "activity/";
  if (key == "ready") {
    am.enqueueWithName(dir + "bg1.jpg", "bg1");
  } else if (key == "battle") {
    am.enqueueWithName(dir + "bg2.jpg", "bg2");
    queueBoss(am, model().bossLayer);
  }
  loadThen([this] {
    // A gate held back by enterNextGate is taken up after the background. The flag is lowered
    // before the call because enterNextGate may raise it again.
    backgroundLoaded();
    if (gatePending_ && !destroyed_) {
      gatePending_ = false;
      enterNextGate();
    }
  });
}

void GuangMingDing::refuseEntry(const std::string& why) {
  JH_TRACE(kTrace, "entry refused: ", why);
  core::ModuleManager::switchModule(core::ModuleName::HOME);
}

void GuangMingDing::onInit(const platform::Args& a) {
  if (destroyed_) return;
  const Value reply = shared::replyOf(a);
  if (reply.has("err")) {
    // Before the module is shown, an error ends the entry. Later, for instance after the battle
    // screen's back button sent 63, the error is dropped and the current screen stays.
    if (!_showState) {
      toast(reply["err"].toText());
      refuseEntry("04063 with err");
    }
    return;
  }
  if (!model().parseInitData(reply)) {
    if (!_showState) refuseEntry("04063 of the wrong shape");
    return;
  }
  args_.set("from", "ready");
  if (resReady_) loadBackground();
}

void GuangMingDing::onJoin(const platform::Args& a) {
  if (destroyed_) return;
  const Value reply = shared::replyOf(a);
  if (reply.has("err")) {
    JH_TRACE(kTrace, "04070 refused: dropped");
    return;
  }
  if (!model().parseInitData(reply)) return;
  args_.set("from", "battle");
  if (resReady_) loadBackground();
}

void GuangMingDing::enterNextGate() {
  auto& am = assetManager();
  // One load at a time: a gate that comes during a background load follows it.
  if (am.isLoading()) {
    gatePending_ = true;
    return;
  }
  const int gate = model().bossLayer;
  if (!am.getTexture("boss" + std::to_string(gate))) queueBoss(am, gate);
  am.loadQueue([this, life = lifeToken().watch()](double r) {
    // The callback also reports progress, so values below 1 are passed over. The life token and
    // destroyed_ cover a module freed or torn down while the picture loaded.
    if (r < 1 || life.expired() || destroyed_) return;
    if (view_) view_->enterNextGate();
  });
}

void GuangMingDing::checkBossState() {
  // The flags are lowered after use, so a second call does nothing. GMD_ALL_PASS makes the battle
  // screen open the victory panel from the push it kept.
  if (Failure::isPass) enterNextGate();
  Failure::isPass = false;
  if (Failure::isAllPass) MessageManager::dispatch(events::ModuleMsgEvent::GMD_ALL_PASS);
  Failure::isAllPass = false;
}

void GuangMingDing::show() { showView(view_); }

void GuangMingDing::hide() { hideView(view_); }

void GuangMingDing::destroy() {
  if (!startDestroy()) return;
  // Clearing resets dataInit1, which makes the next entry ask for a fresh record.
  model().clear();
  MessageManager::removeListener(NetRecvEvent::GMD_INIT_DATA, onInit_);
  MessageManager::removeListener(NetRecvEvent::GMD_JOIN_GAME, onJoin_);
  finishDestroy(view_);
}

}  // namespace modules::activity::guangmingding
