/*
 * Runs the arena tour as two taps on a touch quad, then challenges the rival itself. stepOne
 * points at the home building, the first tap switches to the arena, and stepTwo points at the
 * rival there. The second tap asks the bus for a rival's id, and onRival ends the tour and sends
 * the fight request. state_ is cleared on each accepted tap, so a repeated tap does nothing.
 */
#include "modules/guide/Guide07.h"

#include "core/ILoadingBar.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "events/ModuleMsgEvent.h"
#include "modules/guide/GuideNames.h"
#include "modules/guide/GuideSlots.h"
#include "platform/value/Value.h"

namespace modules::guide {

using core::MessageManager;
using events::ModuleMsgEvent;
using platform::Value;

Guide07::Guide07() {
  setName(names::GUIDE07);
  buildRing();
  buildQuad(80, 80);
  hidePieces();
}

std::shared_ptr<Guide07> Guide07::create() {
  auto tour = std::shared_ptr<Guide07>(new Guide07());
  // mySp is set only after the layer accepts the tour, so a refused one leaves the earlier
  // registration alone.
  if (!tour->toAlert()) {
    tour->refused_ = true;
    return tour;
  }
  mySp = tour;
  return tour;
}

void Guide07::stepOne() {
  if (refused_ || ended()) return;
  placeRing(95, 535);
  setTip("点此进入比武场", "down", 185, 580);
  placeQuad(145, 580, 80, 80);
  state_ = "one";
}

void Guide07::onQuadTap() {
  if (state_ == "one") {
    hidePieces();
    state_.clear();
    // The wait is set up before the switch, so that an arena that shows at once is not missed.
    waitShow([this] { stepTwo(); });
    core::ModuleManager::switchModule(core::ModuleName::BIWUCHANG);
  } else if (state_ == "two") {
    state_.clear();
    hear(ModuleMsgEvent::GUIDE_RESPONSE_BIWUCHANG_PLAYERID, [this](const Value& id) { onRival(id); });
    MessageManager::dispatch(ModuleMsgEvent::GUIDE_REQUEST_BIWUCHANG_PLAYERID);
  }
}

void Guide07::stepTwo() {
  showRingAndQuad();
  // Back on top of the alert layer, over whatever the arena put there meanwhile.
  toAlert();
  placeRing(55, 375);
  setTip("点击揍几个人试试", "down", 140, 400);
  placeQuad(90, 398, 107, 137);
  state_ = "two";
}

void Guide07::onRival(const Value& id) {
  unhear(ModuleMsgEvent::GUIDE_RESPONSE_BIWUCHANG_PLAYERID);
  auto keep = self<Guide07>();
  end();
  report(8);
  // No rival to fight (an empty list or a refusal): the tour is over and nothing is asked.
  if (!id.isNumber()) return;
  const double n = id.toNumber();
  // Only whole numbers from 1 to 2147483647 pass: 12 does, 0 and 12.5 do not. The range is tested
  // first because casting a double too large for long long is undefined.
  if (!(n > 0) || n > 2147483647.0 || n != static_cast<double>(static_cast<long long>(n))) return;
  if (auto bar = std::dynamic_pointer_cast<core::ILoadingBar>(core::ModuleManager::getModule(core::ModuleName::LOADINGBAR))) {
    bar->hideCircleAnim();
    bar->showAlphaBg(false);
    bar->show();
  }
  core::ModuleManager::getModule(core::ModuleName::FIGHT);
  if (auto* link = core::net::GameNet::myLink())
    link->sendMsg(Value::object({{"mod", 4}, {"act", 10}, {"pk_user_id", id.toInt()}}));
}

void Guide07::onEnd() {
  GuideSlots::clearArena();
  if (mySp.get() == this) mySp.reset();
}

}  // namespace modules::guide
