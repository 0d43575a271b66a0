/*
 * Keeps the shown boxes and the choosable ones apart: locked boxes become children but never enter
 * _skillBoxArr. The ways of choosing clear the old mark first and update choseBox and choseBoxId
 * together.
 */
#include "modules/actionSkill/ui/ActionSkillArea.h"

#include <algorithm>

namespace modules::actionSkill {

bool ActionSkillArea::choosable(const common::SkillBox& box) {
  return !box._skillData.isNullish() && box._skillData.get("type").toInt() != 0;
}

void ActionSkillArea::addSkillBox(const SkillBoxPtr& box) {
  if (!box) return;
  addChild(box);
  if (choosable(*box)) _skillBoxArr.push_back(box);
}

void ActionSkillArea::setChoseBox(const SkillBoxPtr& box) {
  if (!box) return;
  for (auto& b : _skillBoxArr) b->unChose();
  box->setChose();
  choseBox = box;
  auto it = std::find(_skillBoxArr.begin(), _skillBoxArr.end(), box);
  // An index of -1 means the box was marked although it is not in the choosable list.
  choseBoxId = it == _skillBoxArr.end() ? -1 : static_cast<int>(it - _skillBoxArr.begin());
}

// The index must already be within _skillBoxArr; both callers ensure that.
void ActionSkillArea::markOnly(std::size_t index) {
  for (auto& b : _skillBoxArr) b->unChose();
  choseBox = _skillBoxArr[index];
  choseBox->setChose();
  choseBoxId = static_cast<int>(index);
}

void ActionSkillArea::setChoseById(int index) {
  // An empty list would give std::clamp an upper bound of -1, below its lower bound. With three
  // boxes, 7 becomes 2 and -4 becomes 0.
  if (_skillBoxArr.empty()) return;
  const int last = static_cast<int>(_skillBoxArr.size()) - 1;
  markOnly(static_cast<std::size_t>(std::clamp(index, 0, last)));
}

void ActionSkillArea::setChoseBySkillId(const platform::Value& skillId) {
  for (std::size_t i = 0; i < _skillBoxArr.size(); ++i) {
    if (_skillBoxArr[i]->_skillData.get("id").looseEquals(skillId)) {
      markOnly(i);
      return;
    }
  }
  for (auto& b : _skillBoxArr) b->unChose();
}

}  // namespace modules::actionSkill
