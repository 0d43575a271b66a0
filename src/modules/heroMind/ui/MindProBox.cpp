/*
 * Draws one attribute's box from the nine-entry level table, where entries 1 to 4 are the current
 * rows and 5 to 8 the next ones. The constructor builds the background and the text fields once,
 * then hands over to reSet, which can run again whenever the table or the role's popularity
 * changes. The chosen mark is a separate overlay that setChose adds and setUnChose takes away.
 */
#include "modules/heroMind/ui/MindProBox.h"

#include <algorithm>
#include <cmath>

#include "modules/common/KitSupport.h"
#include "modules/heroMind/HeroMind.h"

namespace modules::heroMind {

using platform::text::HAlign;
using platform::Value;

namespace {
// Out-of-range types go to the nearest kind, so -1 gives 0 and 7 gives 3, which keeps the index
// inside kKinds.
int kindIndex(int type) { return std::clamp(type, 0, 3); }
// A missing or malformed figure counts 0.
double figure(const Value& v) {
  const double d = v.toNumber();
  return std::isfinite(d) ? d : 0;
}
bool isRow(const Value& v) { return v.isObject(); }
}  // namespace

MindProBox::MindProBox(const Value& hero, int type, const Value& levels, const Value& role) : _type(kindIndex(type)) {
  _bg = common::kit::imageFrom(&HeroMind::assetManager(), std::string(kKinds[_type].bg) + "Pro");
  addChild(_bg);
  const double w = std::max(110.0, _bg->width());
  _levelText = common::kit::text(w, 30, "", 0, 20, HAlign::Center, 24, 0xFFFFFF);
  _valText = common::kit::text(w, 30, "", 0, 60, HAlign::Center, 22, 0xFFFFFF);
  _labelText = common::kit::text(w, 26, "声望", 0, 100, HAlign::Center, 20, 0x000000);
  _needText = common::kit::text(w, 26, "", 0, 128, HAlign::Center, 20, 0x000000);
  for (auto& t : {_levelText, _valText, _labelText, _needText}) addChild(t);
  reSet(hero, type, levels, role);
}

int MindProBox::attri() const { return kKinds[_type].attri; }

void MindProBox::reSet(const Value&, int type, const Value& levels, const Value& role) {
  _type = kindIndex(type);
  // For type 2 the current row is entry 3 and the next row is entry 7.
  const Value current = levels.at(1 + _type), next = levels.at(5 + _type);
  _proLevel = isRow(current) ? current.get("level").toInt() : 0;
  _levelText->setText(std::to_string(_proLevel) + "级");
  _valText->setText("+" + (isRow(current) ? common::kit::field(current, "val") : std::string("0")));
  // Without a next row the need is 0, so a role with no popularity figure still passes, as 0 >= 0.
  const double need = isRow(next) ? figure(next.get("need_popularity")) : 0;
  _canLevelUp = figure(role.get("curr_popularity")) >= need;
  _needText->setText(isRow(next) ? common::kit::field(next, "need_popularity") : std::string("0"));
  _needText->setColor(_canLevelUp ? 0x000000 : kShortColor);
}

void MindProBox::setChose() {
  _choseStat = true;
  // A repeated call keeps the mark already there instead of stacking a second one.
  if (_chose) return;
  _chose = common::kit::imageFrom(&HeroMind::assetManager(), "chose");
  _chose->setPosition(_bg->x() + (_bg->width() - _chose->width()) / 2, _bg->y() + (_bg->height() - _chose->height()) / 2);
  addChild(_chose);
}

void MindProBox::setUnChose() {
  _choseStat = false;
  if (!_chose) return;
  _chose->removeFromParent(true);
  _chose = nullptr;
}

}  // namespace modules::heroMind
