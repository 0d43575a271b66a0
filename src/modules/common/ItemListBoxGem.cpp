// Gem rows: equipment with gems (13), merging (16, 17), inlay (18, 19, 21) and choice (20).
#include "data/DataManager.h"
#include "modules/common/ItemListBox.h"
#include "modules/common/KitSupport.h"
#include "modules/common/TeamHeadBox.h"

namespace modules::common {

using data::DataManager;
using platform::Value;
using platform::text::HAlign;

namespace {
constexpr double kHintX = 400, kHintY = 14;
// Both an empty text and "0" mean that no gem is set.
bool hasGems(const Value& bagRow) {
  const std::string s = kit::field(bagRow, "inlay_attr");
  return !s.empty() && s != "0";
}
Value baseItem(const Value& id) { return DataManager::getConfigDataById(DataManager::T_BASE_ITEM, id); }
// An id without a row still gives the item box a record to work with, one of type 0.
Value orEmpty(const Value& row) { return row.isNullish() ? Value::object({{"type", 0}}) : row; }
}  // namespace

void ItemListBox::buildGemEquip() {
  textAt(90, "当前等级", TEXT_X, LINE1);
  textAt(60, kit::field(_itemData, "intensify_lv"), TEXT_X + 90, LINE1, 0xE60012);
  if (hasGems(_itemData)) {
    const Value gems = DataManager::getGemDataByData(_itemData.get("inlay_attr"));
    for (std::size_t i = 0; i < gems.size(); ++i) {
      auto icon = kit::icon(gems.at(i).get("gemId"), 30);
      // Steps of 35 for icons of 30: the first three start at 125, 160 and 195.
      icon->setPosition(TEXT_X + 35 * static_cast<double>(i), LINE2);
      add(icon);
    }
  }
  _choseBtn = addControl(button("选择", "", BTN_X, rowH_ / 2));
}

// The closed row (16) shows the count, the number needed and the description; the open one (17)
// shows the gem now and the gem it becomes. Both take the number needed from this gem's merge
// entry.
void ItemListBox::buildGemMerge(bool expanded) {
  const Value merge = DataManager::getNextMergeDataByItemId(_itemConfig.get("id"));
  const std::string sync = kit::field(merge, "sync_number");
  if (!expanded) {
    _hintText = textAt(180, "点击展开合成", kHintX, kHintY, 0xE60012);
    textAt(60, "数量:", TEXT_X, LINE1);
    const int num = _itemData.get("num").toInt();
    textAt(120, kit::field(_itemData, "num") + "/" + sync, TEXT_X + 60, LINE1, num >= 3 ? 0x215004 : 0x000000)
        ->setName("mergeCount");
    textAt(320, kit::cut(kit::field(_itemConfig, "detail"), 35), TEXT_X, LINE2)->setName("desc");
    return;
  }
  // Before and after, each with its gem level on the badge (copies: the stored rows keep theirs).
  const Value nextRow = baseItem(merge.get("next_gem_id"));
  const double y = 60;
  // Draws one side of the merge; both sides share y and so line up. A missing record becomes one
  // of type 0.
  auto makeBox = [&](const Value& rec, const Value& gemRow, double x) {
    Value shown = rec.isNullish() ? Value::object({{"type", 0}}) : rec.clone();
    if (shown.isObject()) shown.set("intensify_lv", gemRow.get("need_lv"));
    auto box = std::make_shared<ItemBox>(shown, false, true, false);
    box->setScale(66.0 / 90.0);
    box->setPosition(x, y);
    add(box);
    // The text is 200 wide and centred on the 66 wide box: for x = 150 the middle is 183 and the
    // text runs from 83 to 283.
    auto d = kit::text(200, 50, kit::cut(kit::field(gemRow, "detail"), 35), x + 33 - 100, y + 76, HAlign::Center, 18);
    d->setWordWrap(true);
    add(d);
    return box;
  };
  makeBox(_itemData, _itemConfig, 150);
  makeBox(nextRow, nextRow, 400);
  textAt(100, "X" + sync, 240, y + 10, 0x000000, 40)->setName("syncNum");
  auto arrow = kit::image("pos_mid");
  arrow->setPosition(300, y + 20);
  add(arrow);
  _choseBtn = addControl(button("合成", "gemMergeBtn", 220, rowH_ - 40));
  // Recorded as a control too, but _choseBtn keeps only the merge button.
  addControl(button("最大", "maxGemMergeBtn", 420, rowH_ - 40));
}

// Draws the closed inlay row (18) or the open one (19 and 21). The socket count comes from the
// config row and the gems from the item record, so the two can differ. Without gems the list is an
// empty array, so its size reads 0.
void ItemListBox::buildGemInlay(int type) {
  const int sockets = _itemConfig.get("equ_inlay_number").toInt();
  const bool gems = hasGems(_itemData);
  const Value gemList = gems ? DataManager::getGemDataByData(_itemData.get("inlay_attr")) : Value::array();
  if (type == 18) {
    if (sockets != 0) {
      _hintText = textAt(180, "点击可镶嵌", kHintX, kHintY);
      textAt(180, "(" + std::to_string(gemList.size()) + "/" + std::to_string(sockets) + ")", kHintX, kHintY + 26)
          ->setName("socketCount");
    } else {
      _hintText = textAt(180, "蓝色装备才可镶嵌", kHintX, kHintY, 0xA12514);
      // With no sockets there is nothing to open, so the tap area stops taking touches.
      if (_tapArea) _tapArea->setTouchable(false);
    }
    for (std::size_t i = 0; i < gemList.size(); ++i) {
      auto box = std::make_shared<ItemBox>(orEmpty(baseItem(gemList.at(i).get("gemId"))));
      box->setScale(35.0 / 90.0);
      const double x = TEXT_X + 40 * static_cast<double>(i);
      box->setPosition(x, LINE1);
      add(box);
      auto frame = kit::image("gemBorder");
      frame->setSize(35, 35);
      frame->setPosition(x, LINE1);
      frame->setTouchable(false);
      add(frame);
    }
    return;
  }
  textAt(300, "点击+号，镶嵌宝石", TEXT_X, LINE1);
  const double sy = 110;
  for (int i = 0; i < sockets; ++i) {
    auto socket = kit::image("heroBoxBg");
    socket->setSize(68, 68);
    const double sx = TEXT_X + 100.0 * i;
    socket->setPosition(sx, sy);
    // socketIndex reads the index back from this name, so both must keep the same form.
    socket->setName("gemBox" + std::to_string(i));
    add(socket);
    if (static_cast<std::size_t>(i) >= gemList.size()) continue;
    const Value row = baseItem(gemList.at(i).get("gemId"));
    auto box = std::make_shared<ItemBox>(orEmpty(row));
    box->setScale(0.66);
    // Centres the box in the socket: 90 * 0.66 = 59.4, which leaves 8.6, or 4.3 on each side.
    box->setPosition(sx + (68 - 90 * 0.66) / 2, sy + (68 - 90 * 0.66) / 2);
    // The touch has to reach the socket image below, which carries the index in its name; the
    // close mark is untouchable for the same reason.
    box->setTouchable(false);
    add(box);
    add(kit::text(100, 24, kit::field(row, "detail"), sx + 34 - 50, sy + 72, HAlign::Center, 16));
    if (type == 21) {
      auto close = kit::image("gemClose");
      close->setPosition(box->x(), box->y());
      close->setTouchable(false);
      add(close);
    }
  }
  // Sockets past the gems come from the table; gems past the sockets still show nowhere.
  if (gems) {
    // A piece without gems gets no button. Type 19 offers taking gems out, type 21 going back.
    if (type == 19)
      _choseBtn = addControl(button("摘下", "gemPutBtn", BTN_X, 40));
    else
      _choseBtn = addControl(button("返回", "backBtn", BTN_X, 40));
  }
}

// Stands where types 2 and 4 have their box, but is made with 0 in place of _maxChoseNum.
void ItemListBox::buildGemChoice() {
  auto box = std::make_shared<ChoseBox>(0);
  box->setPosition(BTN_X - 20, 15);
  _choseBtn = addControl(box);
}

}  // namespace modules::common
