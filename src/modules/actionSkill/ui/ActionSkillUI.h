#pragma once
// The move window: the role's first six moves, the chosen one's panel, and "更换", which asks the
// server ({mod 3, act 5}) to make the marked move the main hero's. A child of the role page: it
// closes by "child_mod_close".
#include <memory>

#include "core/View.h"
#include "modules/actionSkill/ui/ActionSkillArea.h"
#include "modules/actionSkill/ui/ActionSkillScrollContent.h"
#include "modules/common/CommonBg.h"
#include "modules/common/KitButton.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::actionSkill {

class ActionSkillUI : public core::View {
 public:
  static constexpr int MAX_SKILL_NUM = 6;
  explicit ActionSkillUI(platform::Value args = platform::Value());
  void destroy() override;

  std::shared_ptr<common::CommonBg> _pageBg;
  platform::ImagePtr _bg, _closeBtn;
  std::shared_ptr<platform::TextField> _title;
  common::KitButtonPtr _changeBtn;
  std::shared_ptr<ActionSkillArea> _actionSkillArea;
  std::shared_ptr<ActionSkillScrollContent> _content;
  std::vector<std::shared_ptr<common::SkillBox>> _boxes;

 private:
  void onBoxTouch(platform::Event& e);
  void onChange(platform::Event& e);
  void onClose(platform::Event& e);
  void onReply(const platform::Args& a);
  void onBarTimedOut();
  platform::Value _mainHero;
  platform::Value _sentSkill;
};

}  // namespace modules::actionSkill
