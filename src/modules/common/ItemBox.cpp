/*
 * Draws an item record as an icon with optional border, count and level, or hands the drawing to
 * an EquipBox (type 2) or a GestBox (type 6). The usual constructor and changeData both end in
 * init, which builds the children from the record and the flags; changeData empties the box first.
 * Touch tips are opt-in through enableTips and go to the shared ItemTips.
 */
#include "modules/common/ItemBox.h"

#include "modules/common/KitSupport.h"
#include "modules/common/itemtips/ItemTips.h"

namespace modules::common {

using platform::Value;
using platform::text::HAlign;

// Stores the record and flags without drawing; nothing shows until init is called.
ItemBox::ItemBox(Value record, bool needNum_, bool needLevel_, bool needBorder_, Deferred)
    : _itemData(std::move(record)), needNum(needNum_), needLevel(needLevel_), needBorder(needBorder_) {}

ItemBox::ItemBox(Value record, bool needNum_, bool needLevel_, bool needBorder_)
    : ItemBox(std::move(record), needNum_, needLevel_, needBorder_, Deferred{}) {
  init();
}

void ItemBox::init() {
  // Handles from an earlier record are dropped first, since a new type may not build the same
  // parts and changeNum and changeLv test them.
  _icon = nullptr;
  _border = _levelBg = nullptr;
  _numText = _levelText = nullptr;
  _equipBox = nullptr;
  _gestBox = nullptr;
  const int type = _itemData.get("type").toInt();
  _showNum = 0;
  if (type == 0) return;
  if (type == 2) {
    _equipBox = std::make_shared<EquipBox>(_itemData, _itemData.get("equ_type").toInt(), needBorder, needLevel);
    addChild(_equipBox);
    return;
  }
  if (type == 6) {
    _gestBox = std::make_shared<GestBox>(_itemData, _itemData.get("equ_type").toInt(), needBorder, 1, false, needLevel);
    addChild(_gestBox);
    return;
  }
  _icon = kit::icon(_itemData.get("item_ico"));
  addChild(_icon);
  if (_itemData.get("rank").toInt() != 0) {
    _border = kit::image(kit::borderName(_itemData.get("rank"), true));
    addChild(_border);
  }
  if (needNum) {
    _showNum = _itemData.get("num").toInt();
    _numText = kit::text(80, 20, std::to_string(_showNum), 0, 65, HAlign::Right, 25, 0xFFFFFF, kit::OUTLINE);
    addChild(_numText);
  }
  if (needLevel && (type == 1 || type == 3 || type == 4)) {
    _levelBg = kit::image("level_bg");
    _levelBg->setPosition(0, 50);
    addChild(_levelBg);
    const Value lv = _itemData.get("intensify_lv");
    // A missing, empty or zero level is written as "0".
    std::string shown = lv.isNullish() || lv.toText().empty() || lv.toInt() == 0 ? "0" : lv.toText();
    _levelText = kit::text(41, 20, shown, (_levelBg->width() - 41) / 2, 50 + (_levelBg->height() - 20) / 2,
                           HAlign::Center, 30, 0xFFFFFF);
    addChild(_levelText);
  }
}

void ItemBox::changeData(Value record, bool needNum_, bool needLevel_) {
  // The old children must go before init, which only adds.
  kit::clear(*this);
  _itemData = std::move(record);
  needNum = needNum_;
  needLevel = needLevel_;
  init();
}

void ItemBox::changeNum(int n) {
  if (!needNum) return;
  // A negative count means the record's own number; the record itself is not changed.
  if (n < 0) n = _itemData.get("num").toInt();
  _showNum = n;
  if (_numText) _numText->setText(std::to_string(n));
}

void ItemBox::changeLv(int n) {
  // Only an item drawn as an EquipBox follows; the level text of other types stays.
  if (!needLevel || !_equipBox) return;
  _equipBox->changeLv(n);
}

void ItemBox::enableTips() {
  if (tips_) return;
  tips_ = true;
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ItemBox::onTouch));
}

void ItemBox::onTouch(platform::Event& e) {
  auto* te = platform::TouchEvent::cast(e);
  const platform::Touch* t = te ? te->getTouch(this) : nullptr;
  // An event that holds no touch on this box closes the tip too.
  if (!t) {
    ItemTips::getInstance().close();
    return;
  }
  if (t->phase == platform::TouchPhase::Began)
    ItemTips::getInstance().show(_itemData, static_cast<int>(t->globalX), static_cast<int>(t->globalY));
  else if (t->phase == platform::TouchPhase::Ended)
    ItemTips::getInstance().close();
}

platform::DisplayObject* ItemBox::hitTest(platform::Point local) {
  if (!visible() || !touchable()) return nullptr;
  // The box answers for its whole bounds, gaps included, and its children are never the target.
  return getBounds(this).contains(local) ? this : nullptr;
}

void ItemBox::dispose() {
  if (tips_) {
    removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ItemBox::onTouch));
    tips_ = false;
  }
  _icon = nullptr;
  _border = _levelBg = nullptr;
  _numText = _levelText = nullptr;
  _equipBox = nullptr;
  _gestBox = nullptr;
  platform::Sprite::dispose();
}

}  // namespace modules::common
