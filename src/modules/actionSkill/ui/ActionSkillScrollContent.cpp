/*
 * Builds and refills the panel of the chosen move. The constructor or the first `changeData` with
 * a real move creates the texts through `build`; later calls rewrite those texts in place. Only
 * the second effect line comes and goes with the data. `blink` gives each effect line two tweens
 * and keeps them in `_tweens`, which `stopBlink` uses to end one line's blinking and `destroy` to
 * end it all.
 */
#include "modules/actionSkill/ui/ActionSkillScrollContent.h"

#include <string_view>

#include "modules/common/KitSupport.h"
#include "platform/anim/Juggler.h"

namespace modules::actionSkill {

using platform::text::HAlign;
using platform::Value;

namespace {
constexpr double kEffectY = 50, kSecondDx = 50, kSecondDy = 30, kDescY = 130;

// Always returns at least one part, so callers may read `p[0]` unchecked: "" gives {""}, "A、B"
// gives {"A", "B"}. A trailing separator yields an empty last part.
std::vector<std::string> parts(const std::string& s) {
  std::vector<std::string> out;
  const std::string_view sep = ActionSkillScrollContent::kPartSeparator;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = s.find(sep, from);
    out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return out;
    // Skips the separator by its length in bytes, not characters; in UTF-8 "、" takes 3.
    from = at + sep.size();
  }
}
}  // namespace

ActionSkillScrollContent::ActionSkillScrollContent(Value skill) : _skillData(std::move(skill)) {
  // Without a move the text pointers stay null; `changeData` reads a null `_nameText` as not built
  // yet.
  if (!_skillData.isNullish()) build();
}

void ActionSkillScrollContent::build() {
  _nameText = common::kit::text(500, 40, common::kit::field(_skillData, "skill_name"), 0, 0, HAlign::Left, 35, kNameRed);
  addChild(_nameText);
  const auto p = parts(common::kit::field(_skillData, "simple_detail"));
  _effectText = effectLine(p[0], 0, kEffectY);
  // Parts after the second are not shown. The second line stands at (50, 80), indented and 30
  // below the first.
  if (p.size() > 1) _effectText2 = effectLine(p[1], kSecondDx, kEffectY + kSecondDy);
  _descText = common::kit::text(500, 70, common::kit::field(_skillData, "skill_desc"), 0, kDescY, HAlign::Left, 20, kNameRed);
  _descText->setWordWrap(true);
  addChild(_descText);
}

std::shared_ptr<platform::TextField> ActionSkillScrollContent::effectLine(const std::string& text, double x, double y) {
  auto line = common::kit::text(450, 40, text, x, y, HAlign::Left, 35, 0xFFFFFF);
  addChild(line);
  blink(line);
  return line;
}

void ActionSkillScrollContent::blink(const std::shared_ptr<platform::TextField>& text) {
  auto& juggler = platform::Juggler::main();
  auto down = platform::Tween::create(0.25);
  down->animate(text, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, 0.5).bindLife(lifeToken());
  // Starts as the first ends (its start value is read then), so the swing keeps exact time.
  auto swing = platform::Tween::create(0.5);
  swing->animate(text, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, 1.0)
      .setDelay(0.25)
      .setRepeatCount(0)
      .setReverse(true)
      .bindLife(lifeToken());
  juggler.add(down);
  juggler.add(swing);
  _tweens.push_back(down);
  _tweens.push_back(swing);
}

void ActionSkillScrollContent::stopBlink(const platform::TextField* text) {
  auto& juggler = platform::Juggler::main();
  // Matches by address, so it must run while the line still exists. The list still holds the tween
  // when the juggler lets go of it; erasing comes after.
  std::erase_if(_tweens, [&](const std::shared_ptr<platform::Tween>& t) {
    if (t->target() != text) return false;
    juggler.remove(t.get());
    return true;
  });
}

void ActionSkillScrollContent::changeData(Value skill) {
  _skillData = std::move(skill);
  if (!_nameText) {
    if (!_skillData.isNullish()) build();
    return;
  }
  _nameText->setText(common::kit::field(_skillData, "skill_name"));
  _descText->setText(common::kit::field(_skillData, "skill_desc"));
  const auto p = parts(common::kit::field(_skillData, "simple_detail"));
  _effectText->setText(p[0]);
  if (p.size() == 1) {
    if (_effectText2) {
      // The blink ends before the line is dropped, as its pointer is the key for finding the
      // tweens. The null afterwards lets a later two-part move create a new line.
      stopBlink(_effectText2.get());
      _effectText2->removeFromParent(true);
      _effectText2 = nullptr;
    }
    return;
  }
  if (_effectText2)
    _effectText2->setText(p[1]);
  else
    _effectText2 = effectLine(p[1], kSecondDx, kEffectY + kSecondDy);
}

void ActionSkillScrollContent::destroy() {
  auto& juggler = platform::Juggler::main();
  for (auto& t : _tweens) juggler.remove(t.get());
  _tweens.clear();
  removeFromParent(true);
}

}  // namespace modules::actionSkill
