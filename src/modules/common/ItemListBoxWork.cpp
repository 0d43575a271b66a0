// Equipment work rows: strengthening (9, 10), washing (11, 12) and crafting (14, 15).
#include "conf/GameConfig.h"
#include "data/DataManager.h"
#include "modules/common/ItemListBox.h"
#include "modules/common/KitServices.h"
#include "modules/common/KitSupport.h"
#include "modules/common/StarBox.h"
#include "platform/display/Quad.h"

namespace modules::common {

using data::DataManager;
using platform::Value;
using platform::text::HAlign;

namespace {
constexpr std::uint32_t kHint = 0xA12514, kRed = 0xE60012, kGreen = 0x036317, kCraftGreen = 0x3F7F2B;
constexpr double kHintX = 400, kHintY = 14;

std::string slotName(const Value& bagRow) {
  return std::string(conf::GameConfig::lookup(conf::GameConfig::EQUIP_POS_TO_NAME, bagRow.get("equ_type").toInt64(),
                                              std::string_view()));
}
std::string proName(const Value& id) {
  return std::string(conf::GameConfig::lookup(conf::GameConfig::PRO_TO_ID, id.toInt64(), std::string_view()));
}
std::uint32_t washColour(const Value& id) {
  return conf::GameConfig::lookup(conf::GameConfig::WATH_ID_TO_COLOR, id.toInt64(), std::uint32_t{0});
}
}  // namespace

// Type 9 stops after the current level and value; type 10 goes on with the next level, its cost
// and the button. The breakthrough box appears only when the role's level does not exceed the
// piece's.
void ItemListBox::buildStrength(bool expanded) {
  const int lv = _itemData.get("intensify_lv").toInt();
  const std::uint32_t lvColour = expanded ? kGreen : 0x000000;
  textAt(90, "当前等级", TEXT_X, LINE1);
  // Right-aligned in 40 from x = 215, so the number ends at 255, just before the unit at 257,
  // whether it has one digit or two.
  textAt(40, std::to_string(lv), TEXT_X + 90, LINE1, lvColour, 20, HAlign::Right);
  textAt(30, "级", TEXT_X + 132, LINE1);
  textAt(60, slotName(_itemData), TEXT_X, LINE2);
  textAt(100, "+" + kit::field(_itemData, "attri_val"), TEXT_X + 60, LINE2, kRed);
  if (!expanded) {
    _hintText = textAt(180, "点击可强化", kHintX, kHintY, kHint);
    return;
  }
  // Next level in a right-hand column.
  const double colX = TEXT_X + 200;
  textAt(40, std::to_string(lv + 1), colX, LINE1, kGreen, 20, HAlign::Right);
  textAt(30, "级", colX + 42, LINE1);
  // One level adds the rate once: a value of 120 with a rate of 15 gives +135.
  const int next = _itemData.get("attri_val").toInt() + _itemConfig.get("equ_strengthen_rate").toInt();
  textAt(100, "+" + std::to_string(next), colX, LINE2, kRed);
  // Cost line.
  const double costY = 150;
  auto silver = kit::image("silver");
  silver->setPosition(300, costY);
  add(silver);
  const Value sid = _itemConfig.get("strengthen_id");
  textAt(100, DataManager::getStrongCost(sid, lv + 1), 300 + std::max(silver->width(), 30.0), costY + 2);
  // Breakthrough once the piece has caught up with the role.
  const int roleLevel = DataManager::getData("role_data").get("level").toInt();
  if (roleLevel <= lv) {
    // Counts the levels by which the next level would pass the role's: piece at 30 and role at 28
    // give 3, equal levels give 1. setBreak needs it for the gold cost.
    breakN_ = lv - roleLevel + 1;
    _breakBox = std::make_shared<ChoseBox>(1);
    _breakBox->setPosition(TEXT_X, 110);
    _breakBox->setName("breakBox");
    _breakBox->addEventListener(ChoseBox::CHOSE_CHANGE, platform::EventListener(this, &ItemListBox::onBreakChange));
    add(_breakBox);
    textAt(60, "突破", TEXT_X + std::max(_breakBox->width(), 40.0) + 6, 112, 0x000000, 25);
  }
  _choseBtn = addControl(button("强化", "str0", STRENGTH_BTN_X, STRENGTH_BTN_Y));
}

void ItemListBox::onBreakChange(platform::Event&) {
  if (_breakBox) setBreak(_breakBox->_status);
}

// Switches the row between strengthening and breakthrough. Old gold parts go first in either case,
// so repeated calls do not pile them up, and switching off ends there.
void ItemListBox::setBreak(bool on) {
  // _choseBtn can hold a choice box in other types; the cast then gives null and the caption step
  // is skipped.
  auto* btn = dynamic_cast<KitButton*>(_choseBtn.get());
  for (auto& p : goldPart_) p->removeFromParent(true);
  goldPart_.clear();
  _needGold = nullptr;
  if (btn) {
    btn->setCaption(on ? "突破" : "强化");
    btn->sname = on ? "str1" : "str0";
  }
  if (!on) return;
  const double costY = 150;
  // Made by hand rather than with stripe(), because it has to be recorded in goldPart_ for
  // removal. Added before the gold image and the cost, it lies behind them.
  auto q = std::make_shared<platform::Quad>(170, 20, 0x96895A);
  q->setAlpha(0.4);
  q->setTouchable(false);
  q->setPosition(TEXT_X, costY + 2);
  addChild(q);
  goldPart_.push_back(q);
  auto gold = kit::image("gold");
  gold->setPosition(TEXT_X, costY);
  addChild(gold);
  goldPart_.push_back(gold);
  const int lv = _itemData.get("intensify_lv").toInt();
  _needGold = textAt(100, DataManager::getStrongCost(_itemConfig.get("strengthen_id"), lv + 1, 1, breakN_),
                     TEXT_X + std::max(gold->width(), 30.0), costY + 2);
  _needGold->setName("needGold");
  goldPart_.push_back(_needGold);
}

// fourCorners is for the closed row: entries 0 to 3 go to (125, 48), (125, 78), (295, 48) and
// (295, 78), directly in the row. Otherwise the entries run down in steps of 26 inside _washLayer,
// which must exist by then. A value that is not an array draws nothing.
void ItemListBox::washColumns(const Value& list, bool fourCorners) {
  if (!list.isArray()) return;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Value e = list.at(i);
    double x = TEXT_X, y = LINE1 + 26 * static_cast<double>(i);
    if (fourCorners) {
      x = i < 2 ? TEXT_X : TEXT_X + 170;
      y = i % 2 == 0 ? LINE1 : LINE2;
    }
    auto t = kit::text(170, 24, proName(e.get("id")) + "+" + kit::field(e, "val"), x, y, HAlign::Left, 20,
                       washColour(e.get("color")), kit::OUTLINE);
    t->setName("wash" + std::to_string(i));
    if (fourCorners)
      addChild(t);
    else
      _washLayer->addChild(t);
  }
}

void ItemListBox::buildWash(bool expanded) {
  const bool washable = kit::field(_itemConfig, "equ_identify_number") != "0";
  if (!expanded) {
    // An identify of "0" means the piece has no washed attributes, so nothing is looked up.
    if (kit::field(_itemData, "identify") != "0") washColumns(DataManager::getWashDataById(_itemData.get("id")), true);
    if (washable) {
      _hintText = textAt(200, "点击可洗炼" + kit::field(_itemConfig, "equ_identify_number") + "项属性", kHintX - 20,
                         kHintY, kHint);
    } else {
      _hintText = textAt(200, "该装备不能洗炼", kHintX - 20, kHintY, kRed);
      // The flag outlasts this build: buildBase applies it again after a rebuild.
      _untouchable = true;
      setTouchable(false);
    }
    return;
  }
  // The attributes get their own layer so that showWashRes can replace them without rebuilding the
  // row. It has to exist before the call below, which does nothing without it.
  _washLayer = std::make_shared<platform::Sprite>();
  _washLayer->setTouchable(false);
  _washLayer->setName("washLayer");
  add(_washLayer);
  showWashRes(DataManager::getWashDataByData(DataManager::getData("role_data").get("dentify_attri")));
  const double kindY = 230;
  _sliverWash = std::make_shared<KitButton>("sliverWash1", false, 200, kindY, "", services::equipAssets);
  _sliverWash->sname = "sliverWash1";
  _goldWash = std::make_shared<KitButton>("goldWash0", false, 420, kindY, "", services::equipAssets);
  _goldWash->sname = "goldWash0";
  add(_sliverWash);
  add(_goldWash);
  const double priceY = 290;
  auto silver = kit::image("silver");
  silver->setPosition(150, priceY);
  add(silver);
  textAt(100, kit::field(_itemConfig, "identify_cost"), 150 + std::max(silver->width(), 30.0), priceY + 2);
  auto gold = kit::image("gold");
  gold->setPosition(370, priceY);
  add(gold);
  textAt(100, DataManager::getCostNumByTypeAndTime(Value(2)), 370 + std::max(gold->width(), 30.0), priceY + 2)
      ->setName("goldPrice");
  _choseBtn = addControl(button("洗炼", "washBtn", 120, rowH_ - 45));
  addControl(button("保存", "saveBtn", BTN_X, rowH_ - 45));
}

// Redraws the wash layer: the piece's own attributes at the left, the results from washData at the
// right. In other types, or before the layer is built, it returns at once.
void ItemListBox::showWashRes(const Value& washData) {
  if (_type != 12 || !_washLayer) return;
  kit::clear(*_washLayer);
  if (kit::field(_itemData, "identify") != "0") washColumns(DataManager::getWashDataById(_itemData.get("id")), false);
  if (!washData.isArray()) return;
  const int bagId = _itemData.get("id").toInt();
  for (std::size_t i = 0; i < washData.size(); ++i) {
    const Value e = washData.at(i);
    // washData can hold results of several pieces; only those with this bag id are drawn. The has
    // test also drops entries without a bag_id, whatever number the missing value converts to.
    if (e.get("bag_id").toInt() != bagId || !e.has("bag_id")) continue;
    auto t = kit::text(220, 24,
                       proName(e.get("id")) + "+" + kit::field(e, "val") + "(" + kit::field(e, "max") + ")",
                       TEXT_X + 200, LINE1 + 27 * static_cast<double>(i), HAlign::Left, 20, washColour(e.get("color")),
                       kit::OUTLINE);
    t->setName("res" + std::to_string(i));
    _washLayer->addChild(t);
  }
}

// The closed row (14) gets stars, count and level; the open one (15) adds materials, price and
// button.
void ItemListBox::buildCraft(bool expanded) {
  const Value id = _itemConfig.get("id");
  if (_nameText) {
    auto stars = std::make_shared<StarBox>(_itemConfig.get("star").toInt(), false);
    // The name field sizes itself to its text, so its width marks the real end of the name: a name
    // 80 wide puts the stars at 125 + 80 + 6 = 211.
    stars->setPosition(_nameText->x() + _nameText->width() + 6, 14);
    add(stars);
  }
  const std::string makeNum = std::to_string(DataManager::getNumFromMakeDataByItemId(id));
  // In the open row the materials need the space of the text lines, so both figures move to the
  // left edge below the item box, which ends at 105.5.
  const double countX = expanded ? 15 : TEXT_X, countY1 = expanded ? 110 : LINE1, countY2 = expanded ? 134 : LINE2;
  textAt(40, makeNum, countX, countY1, 0xFA100C, 20, HAlign::Right)->setName("makeNum");
  textAt(30, "件", countX + 42, countY1);
  textAt(40, kit::field(_itemConfig, "need_lv"), countX, countY2, kCraftGreen, 20, HAlign::Right);
  textAt(30, "级", countX + 42, countY2);
  if (!expanded) {
    _hintText = textAt(180, "点击可打造", kHintX, kHintY, kHint);
    return;
  }
  const Value recipe = DataManager::getMakeDataByItemId(id);
  for (int k = 1; k <= 2; ++k) {
    const Value mat = recipe.get("material_" + std::to_string(k));
    const Value row = DataManager::getConfigDataById(DataManager::T_BASE_ITEM, mat);
    auto box = std::make_shared<ItemBox>(row.isNullish() ? Value::object({{"type", 0}}) : row);
    box->setScale(0.7);
    // k counts from 1 as the recipe's fields do: material_1 stands at 125, material_2 at 325. The
    // scaled box is 63 wide, so the text 70 further on clears it.
    const double bx = TEXT_X + (k - 1) * 200.0;
    box->setPosition(bx, LINE1 + 10);
    add(box);
    const std::string have = std::to_string(DataManager::getBagNumByItemId(mat));
    textAt(100, have + "/" + kit::field(recipe, "number_" + std::to_string(k)), bx + 70, LINE1 + 30, kCraftGreen)
        ->setName("need" + std::to_string(k));
  }
  auto silver = kit::image("silver");
  silver->setPosition(TEXT_X, 180);
  add(silver);
  textAt(100, kit::field(recipe, "money"), TEXT_X + std::max(silver->width(), 30.0), 182);
  _choseBtn = addControl(button("打造", "makeBtn", BTN_X, rowH_ - 40));
}

}  // namespace modules::common
