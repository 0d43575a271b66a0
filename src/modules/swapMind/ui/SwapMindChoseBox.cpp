/*
 * Lays out one slot and puts heroes in and out of it. The frame, plate and two labels are built
 * once, while the head is made anew for each hero; _heroData keeps the hero on show, and clearing
 * sets it to null.
 */
#include "modules/swapMind/ui/SwapMindChoseBox.h"

#include "modules/common/KitSupport.h"
#include "modules/swapMind/SwapMind.h"

namespace modules::swapMind {

using platform::text::HAlign;
using platform::Value;

SwapMindChoseBox::SwapMindChoseBox(int type, Value hero) : _type(type) {
  _bg = common::kit::image("heroBoxBg");
  _nameBg = common::kit::imageFrom(&SwapMind::assetManager(), "nameBg");
  const double plateW = _nameBg->width();
  _bg->setX((plateW - _bg->width()) / 2);
  if (_type == 1) {
    _nameBg->setY(_bg->height() + kGap);
  } else {
    _bg->setY(_nameBg->height() + kGap);
  }
  addChild(_bg);
  addChild(_nameBg);
  const double plateTop = _nameBg->y();
  _nameText = common::kit::text(plateW, 26, "", 0, plateTop + 5, HAlign::Center, 22, 0xFFFFFF);
  // Slot 1 puts the points 37 below the plate's top and slot 2 puts them 28 above it, so in both
  // they lie on the side away from the frame.
  _lwText = common::kit::text(plateW, 30, "", 0, _type == 1 ? plateTop + 37 : plateTop - 28, HAlign::Center, 26, kRed,
                              common::kit::OUTLINE);
  for (auto& t : {_nameText, _lwText}) {
    t->setTouchable(false);
    addChild(t);
  }
  if (!hero.isNullish()) setHeroBox(hero);
}

std::string SwapMindChoseBox::comprehension(const Value& hero) {
  const std::string lw = common::kit::field(hero, "lw");
  if (lw == "0") return "0";
  // Only the pair before the first ";" counts, and its part after the colon is the value:
  // "12:340;7:5" gives "340", while "12:" gives "0".
  const std::string first = lw.substr(0, lw.find(';'));
  const std::size_t colon = first.find(':');
  if (colon == std::string::npos || colon + 1 >= first.size()) return "0";
  return first.substr(colon + 1);
}

void SwapMindChoseBox::setHeroBox(const Value& hero) {
  if (hero.isNullish()) {
    clearBox();
    return;
  }
  _nameText->setText(common::kit::field(hero, "hero_name"));
  _lwText->setText("领悟:" + comprehension(hero));
  // The old head goes first, since each call builds another and they would pile up.
  if (_headBox) _headBox->removeFromParent(true);
  _headBox = std::make_shared<common::TeamHeadBox>(hero, 5);
  _headBox->setPosition(_bg->x() + (_bg->width() - kHeadW) / 2, _bg->y() + (_bg->height() - kHeadH) / 2);
  addChild(_headBox);
  _heroData = hero;
}

void SwapMindChoseBox::clearBox() {
  _heroData = Value::null();
  _nameText->setText("");
  _lwText->setText("");
  if (_headBox) _headBox->removeFromParent(true);
  _headBox = nullptr;
}

}  // namespace modules::swapMind
