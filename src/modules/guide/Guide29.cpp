/*
 * Leads the player from a ring on the disciples tab to a tip that only wanderers see. Constructing
 * Guide29 just counts and creates a Guide29Tour; after the next mod_show come firstPicture, the
 * tap, gotoStudent and the STUDENT_ROLE reply. A user_status other than 1 ends the tour there.
 */
#include "modules/guide/Guide29.h"

#include "core/Layer3DManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/guide/GuideNames.h"
#include "modules/side/Side.h"

namespace modules::guide {

Guide29::Guide29() {
  ++constructed;
  Guide29Tour::create();
}

Guide29Tour::Guide29Tour() {
  setName(names::GUIDE29);
  buildRing();
  buildQuad(80, 80);
  hidePieces();
}

std::shared_ptr<Guide29Tour> Guide29Tour::create() {
  auto tour = std::shared_ptr<Guide29Tour>(new Guide29Tour());
  if (Guide29::mySp) {
    // onEnd resets mySp, so this copy keeps the old tour alive until end returns.
    auto old = Guide29::mySp;
    old->end();
  }
  Guide29::mySp = tour;
  tour->waitShow([t = tour.get()] { t->firstPicture(); });
  return tour;
}

void Guide29Tour::firstPicture() {
  placeRing(158, 75);
  placeQuad(207, 125, 80, 80);
  setTip("云游夺徒可获得大量经验", "up", 240, 195);
  if (!toAlert()) {
    // Another disciple tour is on the alert layer: this one has nothing to show.
    end();
    return;
  }
  state_ = "one";
}

void Guide29Tour::onQuadTap() {
  if (state_ != "one") return;
  state_.clear();
  hidePieces();
  // Set before gotoStudent, so a mod_show sent within that call is caught; STUDENT_ROLE is heard
  // only from then on.
  waitShow([this] { hear(events::ModuleMsgEvent::STUDENT_ROLE, [this](const platform::Value& r) { onIdentity(r); }); });
  if (auto view = side::Side::currentView()) view->gotoStudent();
}

void Guide29Tour::onIdentity(const platform::Value& reply) {
  offAlert();
  unhear(events::ModuleMsgEvent::STUDENT_ROLE);
  if (reply["data"]["user_status"].toInt() != 1) {
    end();
    return;
  }
  setTip("点击可抢夺徒弟", "down", 240, 740);
  standOn(core::Layer3DManager::getInstance().windowLayer);
  hear(events::ModuleMsgEvent::MODULE_SIDE_XIA_DESTROY, [this](const platform::Value&) { end(); });
}

void Guide29Tour::onEnd() {
  if (Guide29::mySp.get() == this) Guide29::mySp.reset();
}

}  // namespace modules::guide
