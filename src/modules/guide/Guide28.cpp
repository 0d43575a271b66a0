#include "modules/guide/Guide28.h"

#include "core/Layer3DManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/guide/GuideNames.h"

namespace modules::guide {

Guide28::Guide28() { setName(names::GUIDE28); }

std::shared_ptr<Guide28> Guide28::create() {
  auto tour = std::shared_ptr<Guide28>(new Guide28());
  // A tour already up keeps its place; the new one takes over from it.
  if (mySp) {
    auto old = mySp;
    old->end();
  }
  mySp = tour;
  tour->standOn(core::Layer3DManager::getInstance().windowLayer);
  return tour;
}

void Guide28::stepOne() {
  if (ended()) return;
  setTip("点此可查看副本掉落", "down", 150, 439);
  hear(events::ModuleMsgEvent::MODULE_FUBEN_TIPS_DESTROY, [this](const platform::Value&) { end(); });
}

void Guide28::onEnd() {
  if (mySp.get() == this) mySp.reset();
}

}  // namespace modules::guide
