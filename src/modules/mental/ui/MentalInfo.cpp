/*
 * Fills a two-part text panel for one slot, a name line with a wrapped description below it, both
 * replaced on each `setText`.
 */
#include "modules/mental/ui/MentalInfo.h"

#include "modules/common/KitSupport.h"

namespace modules::mental {

using platform::text::HAlign;

MentalInfo::MentalInfo() {
  _nameText = common::kit::text(260, 30, "", 0, 0, HAlign::Center, 22, 0xFFFFFF);
  _descText = common::kit::text(260, 60, "", 0, 34, HAlign::Center, 18, 0xFFFFFF);
  _descText->setWordWrap(true);
  addChild(_nameText);
  addChild(_descText);
}

void MentalInfo::setText(const platform::Value& skill) {
  if (!skill.isNullish() && skill.has("id")) {
    _nameText->setText(common::kit::field(skill, "skill_name"));
    _descText->setText(common::kit::field(skill, "skill_desc"));
    return;
  }
  // Cleared as well, or the previous skill's name would stand above the failure text.
  _nameText->setText("");
  _descText->setText(kFailed);
}

}  // namespace modules::mental
