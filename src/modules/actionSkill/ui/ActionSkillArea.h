#pragma once
// The row of move boxes of the move window, with at most one chosen. Lock placeholders (no move,
// or a move row of `type` 0) are shown but never choosable.
#include <memory>
#include <vector>

#include "modules/common/SkillBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::actionSkill {

class ActionSkillArea : public platform::Sprite {
 public:
  using SkillBoxPtr = std::shared_ptr<common::SkillBox>;
  ActionSkillArea() = default;

  void addSkillBox(const SkillBoxPtr& box);
  void setChoseBox(const SkillBoxPtr& box);
  // Clamped into the choosable list; nothing happens when it is empty.
  void setChoseById(int index);
  // Without a match nothing is marked and `choseBox` stays as it was.
  void setChoseBySkillId(const platform::Value& skillId);

  static bool choosable(const common::SkillBox& box);

  std::vector<SkillBoxPtr> _skillBoxArr;  // the choosable boxes, in order
  SkillBoxPtr choseBox;
  int choseBoxId = -1;

 private:
  void markOnly(std::size_t index);
};

}  // namespace modules::actionSkill
