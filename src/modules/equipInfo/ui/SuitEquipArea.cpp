/*
 * Lays out a piece's suit as a name row with the worn count and up to two bonus rows, coloured by
 * how many pieces are worn. The bonus texts are decoded from the suit's table row.
 */
#include "modules/equipInfo/ui/SuitEquipArea.h"

#include "conf/GameConfig.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PercentText.h"

namespace modules::equipInfo {

using platform::Value;
namespace kit = common::kit;

std::string SuitEquipArea::bonusText(const Value& text) {
  if (!text.isString() && !text.isNumber()) return "";
  std::string out;
  // Cuts at the first colon and skips entries without one, including an empty piece after a
  // closing ";". So "3:20;7" yields the name of attribute 3 and "+20 ", and drops the 7. An
  // unknown id leaves the name empty but keeps the value.
  for (const auto& entry : common::kit::split(text.toText(), ';')) {
    const auto colon = entry.find(':');
    if (colon == std::string::npos) continue;
    const Value id(entry.substr(0, colon));
    const Value val(entry.substr(colon + 1));
    const std::string name(conf::GameConfig::lookup(conf::GameConfig::PRO_TO_ID, id.toInt64(), std::string_view()));
    const double v = val.toNumber();
    out += name + "+" + (v < 1 ? common::percentText(v) + "%" : val.toText()) + " ";
  }
  return out;
}

SuitEquipArea::SuitEquipArea(const Value& piece, const Value& suitRow) {
  setName("suitEquipArea");
  const bool hasRow = suitRow.isObject();
  // Leaves _twoText and _fourText null, so users of these fields must check them.
  if (piece.get("suit_id").toInt() == 0 || !hasRow) {
    addChild(kit::text(300, 26, "无套装", 0, 0, platform::text::HAlign::Left, 20, DARK));
    return;
  }
  // size comes from the suit's row and worn from the piece: 3 worn of 4 reads "3/4", with the
  // first bonus lit and the second dark.
  const int size = suitRow.get("suit_num").toInt();
  const int worn = piece.get("suit_number").toInt();
  auto name = kit::text(200, 26, kit::field(suitRow, "suit_name"), 0, 0, platform::text::HAlign::Left, 20, DARK);
  addChild(name);
  addChild(kit::text(100, 26, std::to_string(worn) + "/" + std::to_string(size), 210, 0, platform::text::HAlign::Left,
                     20, LIT));
  addChild(kit::text(100, 26, "2件效果", 0, 32, platform::text::HAlign::Left, 20, DARK));
  _twoText = kit::text(480, 26, bonusText(suitRow.get("attri_val2")), 100, 32, platform::text::HAlign::Left, 20,
                       worn >= 2 ? LIT : DARK);
  _twoText->setName("suit2");
  addChild(_twoText);
  // Suits of two pieces or fewer end here, and _fourText stays null.
  if (size <= 2) return;
  addChild(kit::text(100, 26, "4件效果", 0, 64, platform::text::HAlign::Left, 20, DARK));
  _fourText = kit::text(480, 26, bonusText(suitRow.get("attri_val4")), 100, 64, platform::text::HAlign::Left, 20,
                        worn >= 4 ? LIT : DARK);
  _fourText->setName("suit4");
  addChild(_fourText);
}

}  // namespace modules::equipInfo
