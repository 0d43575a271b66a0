#pragma once
// The VIP progress strip of the recharge and card screens: the current level in the "vip" font,
// then either the amount still to pay for the next level over "t2" beside that level, or "t1"
// alone at the top level. The amount is not clamped: a payment the server has not yet turned
// into a level shows as 0 or below.
#include <memory>
#include <string>

#include "modules/common/GameText.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::recharge {

class VipStrip : public platform::Sprite {
 public:
  static constexpr double PIC_X = 110, PIC_Y = 10, LEVEL_X = 20, NEXT_GAP = 10, TEXT_Y = 18;

  // Pictures come from this manager (the calling screen's own).
  explicit VipStrip(platform::assets::AssetManager* assets);

  // Redraws from the role record and "t_vip_tq"; the previous texts and picture go first.
  void draw(const platform::Value& role);

  // The amount still to pay for the level above vip_lv, or nothing at the top level (or when
  // the table has no row for that level).
  struct Progress {
    bool top = true;
    int next = 0;
    int amount = 0;
  };
  static Progress progressOf(const platform::Value& role);

  // "t1" or "t2" as drawn last.
  const std::string& picture() const { return picName_; }
  common::GameTextPtr _levelText, _payText, _nextText;
  platform::ImagePtr _pic;

 private:
  void clearParts();
  platform::assets::AssetManager* assets_;
  std::string picName_;
};

using VipStripPtr = std::shared_ptr<VipStrip>;

}  // namespace modules::recharge
