/*
 * Draws VIP progress from a role record. Each draw throws the old parts away, lets progressOf
 * compare the record with the VIP table, and lays out new parts from left to right. The choice of
 * picture and the two further texts all follow from that one result.
 */
#include "modules/recharge/VipStrip.h"

#include "data/DataManager.h"
#include "modules/common/WidgetTextures.h"

namespace modules::recharge {

using platform::Value;

VipStrip::VipStrip(platform::assets::AssetManager* assets) : assets_(assets) { setName("vipStrip"); }

// The defaults already mean the top level, so both early returns leave them as they are. With
// vip_lv 3, sum_pay 600 and a level 4 row whose pay_num is 1000, the result is next 4 and amount
// 400.
VipStrip::Progress VipStrip::progressOf(const Value& role) {
  Progress p;
  const int lv = role["vip_lv"].toInt();
  const Value rows = data::DataManager::getConfigData(data::DataManager::T_VIP_TQ);
  const int count = rows.isArray() ? static_cast<int>(rows.size()) : 0;
  if (lv >= count) return p;
  const Value next = data::DataManager::getConfigDataById(data::DataManager::T_VIP_TQ, Value(lv + 1));
  // A table without the next level's row reads as the top.
  if (!next.isObject()) return p;
  p.top = false;
  p.next = lv + 1;
  p.amount = next["pay_num"].toInt() - role["sum_pay"].toInt();
  return p;
}

// Parts may be null, before the first draw or at the top level, so each is tested before it is
// removed.
void VipStrip::clearParts() {
  for (auto* part : {static_cast<platform::DisplayObject*>(_levelText.get()),
                     static_cast<platform::DisplayObject*>(_payText.get()),
                     static_cast<platform::DisplayObject*>(_nextText.get()),
                     static_cast<platform::DisplayObject*>(_pic.get())})
    if (part) part->removeFromParent(true);
  _levelText = _payText = _nextText = nullptr;
  _pic = nullptr;
  picName_.clear();
}

void VipStrip::draw(const Value& role) {
  clearParts();
  const int lv = role["vip_lv"].toInt();
  _levelText = std::make_shared<common::GameText>(70, 40, std::to_string(lv), LEVEL_X, TEXT_Y, false, "left", 30,
                                                  false, 0xFFFFFF, false, "vip");
  _levelText->setName("vipLevel");
  addChild(_levelText);
  const Progress p = progressOf(role);
  picName_ = p.top ? "t1" : "t2";
  _pic = std::make_shared<platform::Image>(common::textureFrom(assets_, picName_));
  _pic->setName(picName_);
  _pic->setPosition(PIC_X, PIC_Y);
  addChild(_pic);
  if (p.top) return;
  // The picture's width sets the place of the next level, with 120 as the least: a 200 wide
  // picture puts it at x 110 + 200 + 10 = 320, an 80 wide one at 240.
  const double w = std::max(120.0, _pic->quadWidth());
  _payText = std::make_shared<common::GameText>(w, 30, std::to_string(p.amount), PIC_X, PIC_Y + 8, false, "center",
                                                22, false, 0xFFE080);
  _payText->setName("payNum");
  addChild(_payText);
  _nextText = std::make_shared<common::GameText>(70, 40, std::to_string(p.next), PIC_X + w + NEXT_GAP, TEXT_Y, false,
                                                 "left", 30, false, 0xFFFFFF, false, "vip");
  _nextText->setName("vipNext");
  addChild(_nextText);
}

}  // namespace modules::recharge
