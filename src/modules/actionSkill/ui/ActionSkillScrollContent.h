#pragma once
// The chosen move's panel: name, the short effect text on one or two blinking lines, and the
// long description. Every blink it starts is kept so that `destroy` can stop them all.
#include <memory>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::actionSkill {

class ActionSkillScrollContent : public platform::Sprite {
 public:
  // A light red: the name and the description stand on the dark backdrop beside the white effect.
  static constexpr std::uint32_t kNameRed = 0xFF8C78;
  static constexpr const char* kPartSeparator = "、";

  explicit ActionSkillScrollContent(platform::Value skill = platform::Value::null());

  void changeData(platform::Value skill);
  void destroy();

  platform::Value _skillData;
  std::shared_ptr<platform::TextField> _nameText, _effectText, _effectText2, _descText;
  std::vector<std::shared_ptr<platform::Tween>> _tweens;

 private:
  void build();
  std::shared_ptr<platform::TextField> effectLine(const std::string& text, double x, double y);
  void blink(const std::shared_ptr<platform::TextField>& text);
  void stopBlink(const platform::TextField* text);
};

}  // namespace modules::actionSkill
