/*
 * Opens and removes the alert-layer windows of a map. The award page and drop list are filled by
 * their own open before they are shown, and stay held here between openings.
 */
#include "modules/fuben/view/smallmap/MapPopups.h"

#include "core/Layer3DManager.h"
#include "modules/fuben/view/npcmap/SaodangResult.h"
#include "platform/util/Trace.h"

namespace modules::fuben {

namespace {
template <class P>
void takeDown(std::shared_ptr<P>& popup) {
  // A popup never opened is null and skipped; the reset at the end makes the next opening build a
  // new one.
  if (!popup) return;
  core::Layer3DManager::getInstance().removeToAlertLayer(popup);
  popup->removeFromParent();
  popup->dispose();
  popup.reset();
}
}  // namespace

void MapPopups::openAward(int mapId) {
  if (!award_) award_ = std::make_shared<PassAwardPage>();
  award_->open(mapId);
  core::Layer3DManager::getInstance().addToAlertLayer(award_, true);
}

void MapPopups::openDrop(int mapId) {
  if (!drop_) drop_ = std::make_shared<SmallMapDrop>();
  drop_->open(mapId);
  const auto b = drop_->frame->getBounds(drop_.get());
  // Subtracting b.x cancels the frame's own offset: bounds 600 wide from 0 give x 20.
  drop_->setPosition((640 - b.width) / 2 - b.x, 150);
  core::Layer3DManager::getInstance().addToAlertLayer(drop_, true);
}

void MapPopups::dispose() {
  takeDown(award_);
  takeDown(drop_);
}

void MapPopups::showSweepResult(const platform::Value& reply) {
  if (!reply.isObject() || reply.has("err")) return;
  if (!reply["data"].isObject()) {
    JH_TRACE("fuben", "sweep reply without a data record ignored");
    return;
  }
  // No member keeps this window, so dispose() doesn't reach it.
  auto win = std::make_shared<SaodangResult>();
  win->setData(reply);
  core::Layer3DManager::getInstance().addToAlertLayer(win, true);
}

}  // namespace modules::fuben
