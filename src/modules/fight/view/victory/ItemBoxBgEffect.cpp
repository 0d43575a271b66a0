/*
 * Adds a looping glow clip to the common item box when the item's type calls for one. makeGlow and
 * dropGlow are a static pair that other owners can use as well: the first registers the clip with
 * the main juggler, the second undoes that.
 */
#include "modules/fight/view/victory/ItemBoxBgEffect.h"

#include "core/Global.h"
#include "core/CustomAssetManager.h"
#include "platform/anim/Juggler.h"

namespace modules::fight {

ItemBoxBgEffect::ItemBoxBgEffect(platform::Value row, bool needNum, bool needLevel, bool needBorder)
    : common::ItemBox(std::move(row), needNum, needLevel, needBorder) {
  // row has been moved into the base, so the type is read from _itemData.
  glow_ = makeGlow(_itemData.get("type").toInt());
  if (glow_) addChild(glow_);
}

bool ItemBoxBgEffect::glows(int type) { return type == 2 || type == 4 || type == 6 || type == 7 || type == 8; }

std::shared_ptr<platform::MovieClip> ItemBoxBgEffect::makeGlow(int type) {
  if (!glows(type)) return nullptr;
  auto frames = core::Global::assetManager().getTextures("propsect_");
  if (frames.empty()) return nullptr;
  auto clip = std::make_shared<platform::MovieClip>(frames, kGlowFps);
  clip->setTouchable(false);
  clip->setScale(kGlowScale);
  clip->setPosition(kGlowShift, kGlowShift);
  clip->setLoop(true);
  clip->play();
  platform::Juggler::main().add(clip);
  return clip;
}

void ItemBoxBgEffect::dropGlow(std::shared_ptr<platform::MovieClip>& glow) {
  // Makes a second call harmless, as when dispose() follows clear().
  if (!glow) return;
  platform::Juggler::main().remove(glow.get());
  glow->stop();
  glow->removeFromParent(true);
  glow.reset();
}

void ItemBoxBgEffect::clear() { dropGlow(glow_); }

void ItemBoxBgEffect::dispose() {
  dropGlow(glow_);
  common::ItemBox::dispose();
}

}  // namespace modules::fight
