/*
 * Builds a head out of layered pictures chosen by the display type. build() serves both the
 * constructor and resetData(), and its steps depend on order: the badge is placed from the border
 * and the camp mark from the head, so those come first. An empty layer just above the border later
 * takes the selection border, which keeps level badges and icons over it. Selection and shadow are
 * switched on the finished box.
 */
#include "modules/common/TeamHeadBox.h"

#include "modules/common/KitSupport.h"

namespace modules::common {

using platform::Value;
using platform::text::HAlign;

TeamHeadBox::TeamHeadBox(Value record, int type, int pos, bool needAddSgin)
    : myData(std::move(record)), _type(type), pos_(pos), needAddSgin_(needAddSgin) {
  build();
}

void TeamHeadBox::build() {
  // After resetData() the old children are no longer part of the box, so fields of parts the new
  // type lacks must not keep pointing at them.
  _bg = _head = _border = _levelBg = _posIcon = _campMark = _choseBorder = nullptr;
  _choseLayer = nullptr;
  _levelText = nullptr;
  _shadow = nullptr;
  _addSign = nullptr;
  choseStatus = false;
  auto headAndBorder = [&](const std::string& headId, const Value& rank, bool onBg) {
    _head = kit::image("h" + headId);
    addChild(_head);
    _border = kit::image(kit::borderName(rank, false));
    addChild(_border);
    if (onBg && _bg) {
      _head->setPosition((_bg->width() - _head->width()) / 2, (_bg->height() - _head->height()) / 2);
      _border->setPosition((_bg->width() - _border->width()) / 2, (_bg->height() - _border->height()) / 2);
    } else {
      _border->setPosition(_head->x() + (_head->width() - _border->width()) / 2,
                           _head->y() + (_head->height() - _border->height()) / 2);
    }
    // Types that skip this lambda (1, 3, 6 and the default) have no layer, and setChose() does
    // nothing on them.
    _choseLayer = std::make_shared<platform::Sprite>();
    addChild(_choseLayer);
  };
  switch (_type) {
    case 1:
      _bg = kit::image("heroNull");
      addChild(_bg);
      if (needAddSgin_) {
        _addSign = kit::addSign(_bg->width(), _bg->height());
        addChild(_addSign);
      }
      break;
    case 2: {
      _bg = kit::image("heroNull");
      addChild(_bg);
      headAndBorder(kit::field(myData, "hero_id"), myData.get("rank"), true);
      _levelBg = kit::image("level_bg");
      _levelBg->setPosition(-4, 77);
      addChild(_levelBg);
      _levelText = kit::text(41, 20, kit::field(myData, "hero_lv"), -4, 85, HAlign::Center, 20, 0xFFFFFF);
      addChild(_levelText);
      _posIcon = kit::image("icon_pos_" + kit::field(myData, "position"));
      _posIcon->setSize(36, 39);
      _posIcon->setPosition(70, 10);
      addChild(_posIcon);
      break;
    }
    case 3: {
      _bg = kit::image("heroNull");
      addChild(_bg);
      auto team = kit::image("icon_team_" + std::to_string(pos_));
      team->setPosition(74, 9);
      addChild(team);
      _posIcon = team;
      break;
    }
    case 4:
      headAndBorder(kit::field(myData, "hero_id"), myData.get("rank"), false);
      break;
    case 5: {
      headAndBorder(kit::field(myData, "hero_id"), myData.get("rank"), false);
      addBadge(kit::field(myData, "hero_lv"), 0);
      // A non-zero pos from the constructor wins over the record's own position.
      const std::string row = pos_ != 0 ? std::to_string(pos_) : kit::field(myData, "position");
      _posIcon = kit::image("icon_pos_" + row);
      _posIcon->setSize(36, 39);
      // The 36 is the width set just above, so the icon ends flush with the border: with a border
      // 100 wide at x 0 it starts at 64.
      _posIcon->setPosition(_border->x() + _border->width() - 36, _border->y());
      addChild(_posIcon);
      break;
    }
    case 6:
      _head = kit::image("h" + kit::field(myData, "hero_id"));
      addChild(_head);
      addCamp();
      break;
    case 7:
      headAndBorder(kit::field(myData, "role"), myData.get("quality"), false);
      addBadge(kit::field(myData, "level"), 0);
      break;
    case 8:
      headAndBorder(kit::field(myData, "hero_ico"), myData.get("rank"), false);
      addBadge(kit::field(myData, "hero_lv"), 2);
      addCamp();
      break;
    default:
      _bg = kit::image("heroNo");
      addChild(_bg);
      break;
  }
}

void TeamHeadBox::addBadge(const std::string& level, double drop) {
  _levelBg = kit::image("level_bg");
  // Needs _border. With the border at 0, 0 and 100 high, a badge 30 high goes to x -6, y 74; its
  // text, 20 high, then starts at y 79, or 81 with a drop of 2.
  _levelBg->setPosition(_border->x() - 6, _border->y() + _border->height() - _levelBg->height() + 4);
  addChild(_levelBg);
  _levelText = kit::text(41, 20, level, _levelBg->x() + (_levelBg->width() - 41) / 2,
                         _levelBg->y() + (_levelBg->height() - 20) / 2 + drop, HAlign::Center, 20, 0xFFFFFF);
  addChild(_levelText);
}

void TeamHeadBox::addCamp() {
  const int faction = myData.get("faction").toInt();
  if (faction == 0) return;
  _campMark = kit::image("side" + std::to_string(faction));
  _campMark->setPosition(_head->x() + _head->width() - _campMark->width() + 5, _head->y() - 5);
  addChild(_campMark);
}

void TeamHeadBox::setChose() {
  if (choseStatus || myData.isNullish() || !_choseLayer) return;
  _choseBorder = kit::image("choseBorder" + kit::field(myData, "rank"));
  // Without a background the border is centred on the head.
  const platform::ImagePtr& base = _bg ? _bg : _head;
  // The layer sits at the box's origin, so positions taken from base fit without conversion.
  _choseBorder->setPosition(base->x() + (base->width() - _choseBorder->width()) / 2,
                            base->y() + (base->height() - _choseBorder->height()) / 2);
  _choseLayer->addChild(_choseBorder);
  choseStatus = true;
}

void TeamHeadBox::setUnChose() {
  if (!choseStatus) return;
  if (_choseBorder) _choseBorder->removeFromParent(true);
  _choseBorder = nullptr;
  choseStatus = false;
}

void TeamHeadBox::shadow(int type) {
  _shadowType = type;
  if (type == 1) {
    if (_shadow) return;
    // Measured before the quad is added. Parts can start left of or above 0, like the badge at x
    // -6, so the quad takes the position of the bounds as well as their size.
    const platform::Rectangle b = getBounds(this);
    _shadow = std::make_shared<platform::Quad>(b.width, b.height, 0x000000);
    _shadow->setPosition(b.x, b.y);
    _shadow->setAlpha(0.7);
    _shadow->setTouchable(false);
    addChild(_shadow);
  } else if (_shadow) {
    _shadow->removeFromParent(true);
    _shadow = nullptr;
  }
}

// pos and needAddSgin stay as the constructor set them. Selection and shadow are lost with the old
// parts, so setChose() and shadow(1) have to be called again if wanted.
void TeamHeadBox::resetData(Value record, int type) {
  kit::clear(*this);
  myData = std::move(record);
  _type = type;
  build();
}

}  // namespace modules::common
