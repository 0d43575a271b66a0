/*
 * Draws an equipment or manual slot and redraws it from scratch when its record changes. In both
 * boxes build chooses between the filled slot, put together by slot::buildFilled, and a plain
 * background, then adds the plus mark if wanted. changeData removes the old children before it
 * builds again, and build renews the pointers kept to them.
 */
#include "modules/common/EquipBox.h"

#include "modules/common/KitSupport.h"

namespace modules::common {

using platform::Value;
using platform::text::HAlign;

namespace slot {

Parts buildFilled(platform::DisplayObjectContainer& box, const Value& record, bool needBg, bool needLevel,
                  const std::string& level, double fieldWidth) {
  Parts p;
  double ix = 0, iy = 0;
  if (needBg) {
    p.bg = kit::image("heroNull");
    box.addChild(p.bg);
    // Icon and border count as 90 x 90 and are centred on the background: one 110 wide gives ix =
    // 10. Without a background they start at 0, 0.
    ix = (p.bg->width() - 90) / 2;
    iy = (p.bg->height() - 90) / 2;
  }
  auto icon = kit::icon(record.get("item_ico"));
  icon->setPosition(ix, iy);
  box.addChild(icon);
  if (record.get("rank").toInt() != 0) {
    auto border = kit::image(kit::borderName(record.get("rank"), true));
    border->setPosition(ix, iy);
    box.addChild(border);
  }
  if (needLevel) {
    p.badge = kit::image("level_bg");
    const double bw = p.badge->width(), bh = p.badge->height();
    // Centres the badge on the icon's lower left corner, then moves it 8 right and 10 up. For a 30
    // x 30 badge and no background that is x = -7, y = 65.
    p.badge->setPosition(ix - bw / 2 + 8, iy + 90 - bh / 2 - 10);
    box.addChild(p.badge);
    // The centring also holds for a field wider than the badge: 41 on a badge of 30 starts 5.5 to
    // its left.
    p.level = kit::text(fieldWidth, 24, level, p.badge->x() + (bw - fieldWidth) / 2,
                        p.badge->y() + (bh - 24) / 2 + 2, HAlign::Center, 20, 0xFFFFFF);
    box.addChild(p.level);
  }
  return p;
}

platform::DisplayObjectPtr addSignOn(platform::DisplayObjectContainer& box, const platform::ImagePtr& bg) {
  if (!bg) return nullptr;
  auto sign = kit::addSign(bg->x() + bg->width(), bg->y() + bg->height());
  box.addChild(sign);
  return sign;
}

}  // namespace slot

static const char* equipSlotBg(int pos) {
  switch (pos) {
    case 1: return "arm_box";
    case 2: return "clothes_box";
    case 3: return "shoe_box";
    case 4: return "jewelry_box";
    default: return "heroNull";
  }
}

static const char* gestSlotBg(int pos) {
  switch (pos) {
    case 5: return "out_ack";
    case 6: return "inside_ack";
    case 7: return "light_ack";
    case 8: return "air_ack";
    default: return "heroNull";
  }
}

EquipBox::EquipBox(Value record, int pos, bool needBg_, bool needLevel_, bool needAddSgin_)
    : _itemData(std::move(record)), _pos(pos), needBg(needBg_), needLevel(needLevel_), needAddSgin(needAddSgin_) {
  build();
}

void EquipBox::build() {
  platform::ImagePtr bg;
  _levelBg = nullptr;
  _levelText = nullptr;
  _addSign = nullptr;
  if (!_itemData.isNullish()) {
    const Value lv = _itemData.get("intensify_lv");
    // A null, empty or zero level shows as "0"; other values are shown as they came.
    std::string shown = lv.isNullish() || lv.toText().empty() || lv.toInt() == 0 ? "0" : lv.toText();
    auto parts = slot::buildFilled(*this, _itemData, needBg, needLevel, shown, 41);
    bg = parts.bg;
    _levelBg = parts.badge;
    _levelText = parts.level;
  } else if (needBg) {
    bg = kit::image(equipSlotBg(_pos));
    addChild(bg);
  }
  if (needAddSgin) _addSign = slot::addSignOn(*this, bg);
}

// Changes the badge text only. `_itemData` keeps its level, and a later changeData shows the level
// of the record it is given.
void EquipBox::changeLv(int n) {
  if (!_levelText || !_levelBg) return;
  _levelText->setText(std::to_string(n));
  _levelText->setY(_levelBg->y() + (_levelBg->height() - _levelText->boxHeight()) / 2);
}

void EquipBox::changeData(Value record) {
  kit::clear(*this);
  _itemData = std::move(record);
  build();
}

GestBox::GestBox(Value record, int pos, bool needBg_, int type, bool needAddSgin_, bool needLevel_)
    : _gestData(std::move(record)), _pos(pos), _type(type), needBg(needBg_), needAddSgin(needAddSgin_),
      needLevel(needLevel_) {
  build();
}

void GestBox::build() {
  platform::ImagePtr bg;
  _addSign = nullptr;
  // A type other than 1 shows this background alone, whatever the record and needBg say.
  if (_type != 1) {
    bg = kit::image("gestboxBg");
    addChild(bg);
  } else if (!_gestData.isNullish()) {
    bg = slot::buildFilled(*this, _gestData, needBg, needLevel, kit::field(_gestData, "intensify_lv"), 40).bg;
  } else if (needBg) {
    bg = kit::image(gestSlotBg(_pos));
    addChild(bg);
  }
  if (needAddSgin) _addSign = slot::addSignOn(*this, bg);
}

void GestBox::changeData(Value record, int type) {
  kit::clear(*this);
  _gestData = std::move(record);
  _type = type;
  build();
}

void GestBox::dispose() {
  _addSign = nullptr;
  platform::Sprite::dispose();
}

}  // namespace modules::common
