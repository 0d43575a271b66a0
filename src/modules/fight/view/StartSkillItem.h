#pragma once
// One move slot of the move bar: the move's icon, the selection frame and the lock. A slot whose
// skillId is 0 holds no move. The whole rectangle takes touches, not only the drawn pixels.
#include <memory>

#include "data/SkillDB.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/ImageLoader.h"

namespace modules::fight {

class StartSkillItem : public platform::Sprite {
 public:
  static constexpr double SIZE = 90;
  static constexpr double ICON = 80;

  StartSkillItem();
  // A move shows its icon; none locks the slot and takes the selection away.
  void setData(const std::shared_ptr<const data::SkillVo>& skill);
  void select(bool on);
  bool selected() const { return _selectImg->visible(); }
  bool locked() const { return _lockImg->visible(); }

  int skillId = 0;
  const std::shared_ptr<platform::ui::ImageLoader>& icon() const { return _icon; }

 private:
  platform::QuadPtr _area;
  std::shared_ptr<platform::ui::ImageLoader> _icon;
  platform::ImagePtr _selectImg, _lockImg;
};

using StartSkillItemPtr = std::shared_ptr<StartSkillItem>;

}  // namespace modules::fight
