/*
 * Puts a veil and an alert into a layer and returns both, so that the caller can remove them
 * later. The veil goes in first so that the alert lies over it, and askOverHud adds the HUD cover
 * to the same steps.
 */
#include "modules/common/VeiledQuestion.h"

#include "modules/common/LockLayer.h"

namespace modules::common {

VeiledQuestion askUnderVeil(platform::DisplayObjectContainer& layer, const std::string& question,
                            const platform::EventListener& onOk, const platform::EventListener& onClose) {
  VeiledQuestion q;
  q.veil = std::make_shared<platform::Quad>(640, 960, 0x000000);
  q.veil->setAlpha(0.7);
  layer.addChild(q.veil);
  q.alert = std::make_shared<PublicAlert>(3, question);
  // Centred from the alert's own size: an alert 400 wide goes to x 120.
  q.alert->setPosition((640 - q.alert->width()) / 2, (960 - q.alert->height()) / 2);
  q.alert->addEventListener(PublicAlert::OK, onOk);
  q.alert->addEventListener(PublicAlert::CLOSE, onClose);
  layer.addChild(q.alert);
  return q;
}

VeiledQuestion askOverHud(platform::DisplayObjectContainer& layer, const std::string& question,
                          const platform::EventListener& onOk, const platform::EventListener& onClose) {
  auto q = askUnderVeil(layer, question, onOk, onClose);
  coverHud(true);
  return q;
}

}  // namespace modules::common
