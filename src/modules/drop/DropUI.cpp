/*
 * Wraps a PublicAlert as the connection-lost dialog and turns its OK and CLOSE events into the
 * dialog's own click events. Both answers first end the running tutorial steps through the same
 * call.
 */
#include "modules/drop/DropUI.h"

#include "platform/display/Event.h"
#include "modules/guide/GuideSteps.h"

namespace modules::drop {

DropUI::DropUI() {
  setName("dropUI");
  errorBox_ = std::make_shared<common::PublicAlert>(4, TEXT);
  errorBox_->addEventListener(common::PublicAlert::OK, platform::EventListener(this, &DropUI::onYes));
  errorBox_->addEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &DropUI::onNo));
  // Centred in the design space, in whole points.
  errorBox_->setPosition(static_cast<int>((640 - errorBox_->width()) / 2),
                         static_cast<int>((960 - errorBox_->height()) / 2));
  addChild(errorBox_);
}

void DropUI::destroy() {
  // Drops the listeners that point back at this dialog before the view is torn down.
  errorBox_->removeEventListeners();
  View::destroy();
}

void DropUI::clickYes() {
  // Ends the steps before the event goes out, because Drop answers it by switching screens.
  guide::endLiveLessons();
  dispatchEventWith(CLICK_YES);
}

void DropUI::clickNo() {
  guide::endLiveLessons();
  dispatchEventWith(CLICK_CLOSE);
}

}  // namespace modules::drop
