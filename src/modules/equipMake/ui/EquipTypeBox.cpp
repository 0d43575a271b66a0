/*
 * Draws one kind box in layers: the glow at the bottom while chosen, then the icon, the red badge
 * and its number. The page drives it through setChose, setUnChose and setNum.
 */
#include "modules/equipMake/ui/EquipTypeBox.h"

#include "modules/common/KitSupport.h"
#include "modules/equipMake/EquipMake.h"
#include "platform/display/Quad.h"

namespace modules::equipMake {

namespace kit = common::kit;

EquipTypeBox::EquipTypeBox(int type) : _type(type) {
  setName("equipTypeBox" + std::to_string(type));
  _icon = kit::imageFrom(&EquipMake::assetManager(), "equipType" + std::to_string(type));
  _icon->setName("equipType" + std::to_string(type));
  addChild(_icon);
  auto badge = std::make_shared<platform::Quad>(36, 24, 0xC81E1E);
  // Flush with the right edge: x = 100 - 36 = 64.
  badge->setPosition(SIZE - 36, 0);
  badge->setTouchable(false);
  addChild(badge);
  _numText = kit::text(36, 24, "0", SIZE - 36, 0, platform::text::HAlign::Center, 18, 0xFFFFFF);
  _numText->setName("badgeNum");
  addChild(_numText);
}

void EquipTypeBox::setChose() {
  _status = true;
  // Choosing a chosen box again keeps the glow it has instead of stacking a second one.
  if (_light) return;
  _light = kit::imageFrom(&EquipMake::assetManager(), "navBgLight");
  _light->setName("navBgLight");
  _light->setTouchable(false);
  _light->setPosition((SIZE - _light->width()) / 2, (SIZE - _light->height()) / 2);
  // Index 0 puts the glow behind the icon, which was added first.
  addChildAt(_light, 0);
}

void EquipTypeBox::setUnChose() {
  _status = false;
  if (_light) _light->removeFromParent(true);
  _light = nullptr;
}

void EquipTypeBox::setNum(long long n) { _numText->setText(std::to_string(n)); }

}  // namespace modules::equipMake
