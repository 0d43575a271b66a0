/*
 * Draws one goal row from its data: text and progress on the top line, a stamp when the goal is
 * complete, and below them one item box with a name for each usable reward. Rewards come as a
 * packed string, and each id is looked up in the item table for the name and picture data. All the
 * work happens in the constructor; the row is not updated later.
 */
#include "modules/active/ui/ContentBox.h"

#include <algorithm>
#include <sstream>

#include "data/DataManager.h"
#include "modules/active/Active.h"
#include "modules/common/KitSupport.h"
#include "platform/display/Quad.h"

namespace modules::active {

using platform::Value;
namespace kit = common::kit;

ContentBox::ContentBox(Value goal) : _goal(std::move(goal)) {
  setName("contentBox");
  // Six short of the row height, which leaves a gap between stacked rows.
  auto bg = std::make_shared<platform::Quad>(WIDTH, HEIGHT - 6, 0x2A1A08);
  bg->setAlpha(0.6);
  addChild(bg);
  addChild(kit::text(300, 28, kit::field(_goal, "ac_detail"), 10, 8, platform::text::HAlign::Left, 20, 0xFFFFFF));
  _progress = kit::text(140, 28, "进度:" + kit::field(_goal, "curr_schedule") + "/" + kit::field(_goal, "chedule"),
                        WIDTH - 150, 8, platform::text::HAlign::Right, 20, 0x7CFC00);
  _progress->setName("progress");
  addChild(_progress);
  // State 2 is the completed one; `_stamp` stays null for the others.
  if (_goal.get("complete").toInt() == 2 && !_goal.get("complete").isNullish()) {
    _stamp = kit::imageFrom(&Active::assetManager(), "stamp");
    _stamp->setName("stamp");
    _stamp->setPosition(WIDTH - 150 - 90, 4);
    addChild(_stamp);
  }
  // "id:num;id:num", "0" or empty for none.
  const std::string award = kit::field(_goal, "show_reward");
  // Returning here is fine only because the rewards are the last thing built.
  if (award.empty() || award == "0") return;
  std::stringstream pairs(award);
  std::string pair;
  double x = 50;
  // "101:5;102:1" gives item 101 with count 5 at x 50 and item 102 with count 1 at x 155. A pair
  // without a colon or with an unknown id is skipped before x moves on, so it leaves no hole.
  while (std::getline(pairs, pair, ';')) {
    const auto colon = pair.find(':');
    if (colon == std::string::npos) continue;
    const Value row = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, Value(pair.substr(0, colon)));
    if (!row.isObject()) continue;
    // A copy carrying the count: the cached row is never written.
    Value item = row.clone();
    item.set("num", Value(pair.substr(colon + 1)));
    auto box = std::make_shared<common::ItemBox>(item, true, false, true);
    // The box stands just under the goal's line so that its name fits under it, centred on it.
    box->setPosition(x, ITEM_Y);
    addChild(box);
    _items.push_back(box);
    // For a box 80 wide at x 50 the name starts at 50 + 40 - 50 = 40. Its y is 132 unless the box
    // reaches lower: a height of 100 gives 142.
    auto name = kit::text(NAME_W, 22, kit::field(item, "item_name"), x + box->width() / 2 - NAME_W / 2,
                          std::max(NAME_Y, ITEM_Y + box->height() + 2), platform::text::HAlign::Center, 16, 0xFFFFFF);
    addChild(name);
    _names.push_back(name);
    x += 105;
  }
}

}  // namespace modules::active
