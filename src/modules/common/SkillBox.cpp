/*
 * Draws a slot from separate pictures: background, skill, level border, selection mark and add
 * sign. The constructor picks them from the skill record, and changeData() later swaps textures on
 * images that already exist instead of rebuilding them. Display type 0 uses "sk" pictures with no
 * border; other types use "bsk" pictures with one. The optional background is made only in the
 * constructor.
 */
#include "modules/common/SkillBox.h"

#include "modules/common/KitSupport.h"

namespace modules::common {

using platform::Value;

namespace {
// A missing record counts as kind 0, so it gets the lock picture like a record whose type is 0.
int slotKind(const Value& skill) { return skill.isNullish() ? 0 : skill.get("type").toInt(); }
}  // namespace

SkillBox::SkillBox(Value hero, Value skill, double x, double y, int type, bool needBg)
    : _heroData(std::move(hero)), _skillData(std::move(skill)), _type(type) {
  setPosition(x, y);
  if (needBg) {
    _bg = kit::image("skillNull2");
    addChild(_bg);
  }
  const int kind = slotKind(_skillData);
  if (kind == 0 || kind == -1) {
    _skillImg = kit::image(kind == 0 ? "skillLock" : "skillNull");
    addChild(_skillImg);
  }
  if (_type == 0) {
    if (kind != 0 && kind != -1) {
      _skillImg = kit::image("sk" + kit::field(_skillData, "skill_ico"));
      centreOnBg(_skillImg);
      addChild(_skillImg);
    }
    return;
  }
  if (!_skillData.isNullish() && _skillData.has("skill_ico")) {
    _skillImg = kit::image("bsk" + kit::field(_skillData, "skill_ico"));
    centreOnBg(_skillImg);
    addChild(_skillImg);
    _border = kit::image("skillBorder" + kit::field(_skillData, "level"));
    // Centred on the picture rather than the background, so it also fits when there is none: a
    // picture 80 wide at x 10 puts a border 90 wide at x 5.
    _border->setPosition(_skillImg->x() + (_skillImg->width() - _border->width()) / 2,
                         _skillImg->y() + (_skillImg->height() - _border->height()) / 2);
    addChild(_border);
  }
}

void SkillBox::centreOnBg(const platform::ImagePtr& img) {
  if (!_bg) return;
  img->setPosition((_bg->width() - img->width()) / 2, (_bg->height() - img->height()) / 2);
}

void SkillBox::setChose() {
  if (!_choseMark) {
    _choseMark = kit::image("skill_chose_status");
    // Measured before the mark becomes a child, so that its own size cannot shift the centre.
    const double w = width(), h = height();
    _choseMark->setPosition((w - _choseMark->width()) / 2, (h - _choseMark->height()) / 2);
    addChild(_choseMark);
  }
  _choseStatus = true;
}

void SkillBox::unChose() {
  if (_choseMark) {
    _choseMark->removeFromParent(true);
    _choseMark = nullptr;
  }
  _choseStatus = false;
}

void SkillBox::changeData(Value hero, Value skill) {
  _heroData = std::move(hero);
  _skillData = std::move(skill);
  if (_type == 0) {
    const std::string name = _skillData.isNullish() ? "skillNull" : "sk" + kit::field(_skillData, "skill_ico");
    if (!_skillImg) {
      _skillImg = kit::image(name);
      addChild(_skillImg);
    } else {
      _skillImg->setTexture(kit::texture(name), true);
      _skillImg->setName(name);
    }
    return;
  }
  // The hero record, not the skill record, decides whether the slot is filled.
  if (_heroData.get("passive_skill").toInt() != 0) {
    if (_addSign) {
      _addSign->removeFromParent(true);
      _addSign = nullptr;
    }
    const std::string ico = "bsk" + kit::field(_skillData, "skill_ico");
    if (!_skillImg) {
      _skillImg = kit::image(ico);
      centreOnBg(_skillImg);
      addChild(_skillImg);
    } else {
      _skillImg->setTexture(kit::texture(ico), true);
      _skillImg->setName(ico);
    }
    const std::string grade = "skillBorder" + kit::field(_skillData, "level");
    if (!_border) {
      _border = kit::image(grade);
      _border->setPosition(_skillImg->x() + (_skillImg->width() - _border->width()) / 2,
                           _skillImg->y() + (_skillImg->height() - _border->height()) / 2);
      addChild(_border);
    } else {
      _border->setTexture(kit::texture(grade), true);
      _border->setName(grade);
    }
    return;
  }
  // Pointers to the members are walked so that each is also nulled, and a later filled slot builds
  // new images.
  for (auto* part : {&_border, &_skillImg}) {
    if (*part) {
      (*part)->removeFromParent(true);
      *part = nullptr;
    }
  }
  // Clearing needAddSign beforehand keeps the sign away but does not remove one already shown.
  if (!_addSign && needAddSign) {
    const double right = _bg ? _bg->width() : 0, bottom = _bg ? _bg->height() : 0;
    _addSign = kit::addSign(right, bottom);
    addChild(_addSign);
  }
}

}  // namespace modules::common
