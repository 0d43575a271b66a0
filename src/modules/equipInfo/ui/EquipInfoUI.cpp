/*
 * Builds a read-only picture of one piece in the constructor, then only reacts to presses. The
 * constructor reads the arguments into _itemData, _heroData, _itemConfig and mode_, and the build
 * methods take everything from those fields, so the fields must be filled first. mode_ decides
 * which stat is shown, whether wash and gem lines appear and which buttons exist. Presses leave
 * the panel either as a message (close, change, piece chosen) or as a switch to another host
 * module, and destroy() cuts the listeners before the base class tears the view down.
 */
#include "modules/equipInfo/ui/EquipInfoUI.h"

#include "conf/GameConfig.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/EquipBox.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/StarBox.h"
#include "modules/equipInfo/EquipInfo.h"
#include "platform/display/TouchEvent.h"

namespace modules::equipInfo {

using conf::GameConfig;
using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;
using data::DataManager;
using platform::EventListener;
using platform::TouchEvent;
using platform::Value;
using platform::text::HAlign;
namespace kit = common::kit;

namespace {
// The "(n/max)" over a section's lines, at the section's top.
std::shared_ptr<platform::TextField> sectionCount(const char* name, std::size_t n, int max, double y) {
  auto count = kit::text(120, 26, "(" + std::to_string(n) + "/" + std::to_string(max) + ")", 40, y,
                         HAlign::Left, 20, 0x2A2000);
  count->setName(name);
  return count;
}
}  // namespace

// Children are added from back to front: page, title, close image, sheet, then the contents. A
// part added before the sheet in the same area would be covered by it.
EquipInfoUI::EquipInfoUI(Value args) {
  setName("equipInfoUI");
  // The chooser and the detail replace each other.
  if (auto list = ModuleManager::getModule(ModuleName::EQUIP_LIST, false)) list->destroy();
  // Arguments of the wrong shape become empty objects, so the field reads below need no checks of
  // their own; without any arguments the panel still builds, with an empty piece.
  const Value a = args.isObject() ? args : Value::object();
  const Value data = a.get("data").isObject() ? a.get("data") : Value::object();
  _itemData = data.get("itemData").isObject() ? data.get("itemData") : Value::object();
  _heroData = data.get("heroData");
  const Value type = data.get("type");
  // A missing type counts as 0, the player's own piece, which brings the change, strengthen, wash
  // and inlay buttons with it. A caller showing any other piece has to pass the type inside data.
  mode_ = type.isNullish() ? 0 : type.toInt();
  // item_id selects the table row shared by all pieces of that kind, while id, used in toHost,
  // names this single piece.
  _itemConfig = DataManager::getConfigDataById(DataManager::T_BASE_ITEM, _itemData.get("item_id"));
  if (!_itemConfig.isObject()) _itemConfig = Value::object();

  _pageBg = std::make_shared<common::CommonBg>(640, 860);
  _pageBg->setPosition(0, 100);
  addChild(_pageBg);
  _title = common::addPageTitle(*this, "装备信息", 110);
  _closeBtn = common::addCloseImage(*this, 560, 117, EventListener(this, &EquipInfoUI::onClose), 60);
  // The picture column and the suit box write dark names and red values: they stand on the
  // attribute panel's light picture as well, not on the dark page.
  auto sheet = kit::imageFrom(&EquipInfo::assetManager(), "infoBg");
  sheet->setName("infoSheet");
  sheet->setPosition(20, SHEET_Y);
  sheet->setWidth(600);
  // 450 - 10 - 176 = 264, so the sheet ends at y 440, 10 above the attribute panel. Moving INFO_Y
  // or SHEET_Y resizes it along.
  sheet->setHeight(INFO_Y - 10 - SHEET_Y);
  sheet->setTouchable(false);
  addChild(sheet);
  buildPicture();
  // The row is passed on as found, even when it is no object: the suit box itself handles a piece
  // without a suit.
  const Value suit = DataManager::getConfigDataById(DataManager::T_BASE_SUIT, _itemData.get("suit_id"));
  _suitArea = std::make_shared<SuitEquipArea>(_itemData, suit);
  _suitArea->setPosition(40, 345);
  addChild(_suitArea);
  buildAttributes();
  buildButtons();
}

void EquipInfoUI::buildPicture() {
  const int slot = _itemData.get("equ_type").toInt();
  auto box = std::make_shared<common::EquipBox>(_itemData, slot, false);
  box->setPosition(40, 190);
  addChild(box);
  addChild(kit::text(300, 30, kit::field(_itemConfig, "item_name"), 150, 190, HAlign::Left, 24, 0x2A2000));
  auto* own = &EquipInfo::assetManager();
  auto posTitle = kit::imageFrom(own, "equipPosTitle" + std::to_string(slot));
  posTitle->setPosition(150, 226);
  addChild(posTitle);
  const int row = _itemConfig.get("equ_position").toInt();
  // Row 0 means the piece has no row, so no icon is requested for it.
  if (row != 0) {
    auto rowIcon = kit::image("icon_pos_" + std::to_string(row));
    rowIcon->setPosition(280, 222);
    addChild(rowIcon);
  }
  addChild(kit::text(100, 26, "等级需求", 150, 262, HAlign::Left, 20, 0x2A2000));
  addChild(kit::text(80, 26, kit::field(_itemConfig, "need_lv"), 250, 262, HAlign::Left, 20, 0xE60012));
  const std::string slotName(GameConfig::lookup(GameConfig::EQUIP_POS_TO_NAME, slot, std::string_view()));
  std::string stat = kit::field(_itemData, "attri_val");
  // A crafting preview takes its stat from a column of the piece data whose name depends on the
  // slot, not from attri_val. A slot without a column name yields an empty stat instead of a
  // lookup under an empty name.
  if (mode_ == 1) {
    const std::string column(GameConfig::lookup(GameConfig::EQUIP_POS_TO_PRO_NAME, slot, std::string_view()));
    stat = column.empty() ? "" : kit::field(_itemData, column);
  }
  addChild(kit::text(60, 26, slotName, 150, 292, HAlign::Left, 20, 0x2A2000));
  auto statText = kit::text(150, 26, "+" + stat, 210, 292, HAlign::Left, 20, 0xE60012);
  statText->setName("statText");
  addChild(statText);
  auto stars = std::make_shared<common::StarBox>(_itemConfig.get("star").toInt(), false);
  stars->setPosition(40, 300);
  addChild(stars);
}

// Stacks the wash section and the gem section with a running y. The table row's capacity, not the
// number of lines, decides whether a section appears, so a piece with free places and no lines
// still shows its count. _washArea and _gemArea stay null for a section left out, and both do in
// mode 1.
void EquipInfoUI::buildAttributes() {
  _infoBg = kit::imageFrom(&EquipInfo::assetManager(), "infoBg");
  _infoBg->setPosition(20, INFO_Y);
  addChild(_infoBg);
  if (mode_ == 1) return;
  double y = INFO_Y + 15;
  const int washMax = _itemConfig.get("equ_identify_number").toInt();
  if (washMax != 0) {
    const Value lines = DataManager::getWashDataByData(_itemData.get("identify"));
    addChild(sectionCount("washCount", lines.size(), washMax, y));
    _washArea = std::make_shared<WashProArea>(lines);
    _washArea->setPosition(40, y + 30);
    addChild(_washArea);
    if (mode_ == 0) addButton("washBtn", "washBtn", 530, y + 40, "", true);
    // Room is kept for at least one line, because the button beside the section is there even when
    // it has no lines. With 3 lines y goes from 465 to 465 + 30 + 90 + 10 = 595, where the gem
    // count starts; with none it goes to 535.
    y += 30 + std::max<double>(1, static_cast<double>(lines.size())) * WashProArea::LINE_H + 10;
  }
  const int sockets = _itemConfig.get("equ_inlay_number").toInt();
  if (sockets != 0) {
    const Value lines = DataManager::getGemDataByData(_itemData.get("inlay_attr"));
    addChild(sectionCount("gemCount", lines.size(), sockets, y));
    _gemArea = std::make_shared<GemProArea>(lines);
    _gemArea->setPosition(40, y + 30);
    addChild(_gemArea);
    if (mode_ == 0) addButton("mountBtn", "mountBtn", 530, y + 40, "", true);
  }
}

void EquipInfoUI::buildButtons() {
  if (mode_ == 0) {
    addButton("globalBtn1", "changeBtn", 200, BTN_Y, "更换");
    addButton("globalBtn1", "strongBtn", 440, BTN_Y, "强化");
  } else if (mode_ == 1 || mode_ == 2) {
    addButton("globalBtn1", "backBtn", 320, BTN_Y, "返回");
  }
}

// The sname is the key onButton branches on, so a new button needs a branch there as well. Each
// button is also kept in _buttons, from which destroy() removes its listener.
common::KitButtonPtr EquipInfoUI::addButton(const std::string& texture, const std::string& sname, double x, double y,
                                            const std::string& caption, bool own) {
  auto b = std::make_shared<common::KitButton>(texture, true, x, y, caption, own ? &EquipInfo::assetManager() : nullptr);
  b->sname = sname;
  b->setName(sname);
  b->addEventListener(TouchEvent::TOUCH, EventListener(this, &EquipInfoUI::onButton));
  addChild(b);
  _buttons.push_back(b);
  return b;
}

// Returns null for a button the current mode does not have, so callers must check the result.
common::KitButtonPtr EquipInfoUI::button(const std::string& sname) const {
  for (const auto& b : _buttons)
    if (b->sname == sname) return b;
  return nullptr;
}

Value EquipInfoUI::heroId() const { return _heroData.isObject() ? _heroData.get("id") : Value::null(); }

void EquipInfoUI::onButton(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* b = dynamic_cast<common::KitButton*>(e.currentTarget());
  // Acts when the touch begins, not on release; later phases of the same touch are ignored, so one
  // press sends one request.
  if (!te || !b || destroyed_ || !te->getTouch(b, platform::TouchPhase::Began)) return;
  const std::string sname = b->sname;
  if (sname == "backBtn") return MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
  if (sname == "changeBtn") {
    // A hero_id of 0 marks a piece nobody wears, and there is then no hero whose slot could be
    // changed.
    if (_itemData.get("hero_id").toInt() == 0) return kit::toast("未穿戴的装备不能更换");
    // Here type stands beside data, whereas this panel reads its own type from inside data.
    return MessageManager::dispatch(CHANGE_EQUIP, Value::object({{"type", 1},
                                                                 {"data", Value::object({{"heroData", _heroData},
                                                                                         {"itemData", _itemData}})}}));
  }
  // Strengthening and washing are pages 0 and 1 of the same host; inlaying is page 0 of the gem
  // host.
  if (sname == "strongBtn") return toHost(ModuleName::EQUIP, 0);
  if (sname == "washBtn") return toHost(ModuleName::EQUIP, 1);
  if (sname == "mountBtn") return toHost(ModuleName::GEM, 0);
}

// Inside the host the panel only closes and the host's open page selects the piece; elsewhere the
// host opens on that page.
void EquipInfoUI::toHost(const char* host, int page) {
  // Copied into a local first: after the destroy() below, nothing more is read from this panel's
  // fields.
  const Value itemId = _itemData.get("id");
  auto current = ModuleManager::_currentModule;
  if (current && current->Name() == host) {
    // The module framework keeps a module destroyed inside its own call until the next pass.
    if (auto self = ModuleManager::getModule(ModuleName::EQUIP_INFO, false)) self->destroy();
    MessageManager::dispatch(CHOSE_EQUIP, Value::object({{"itemId", itemId}}));
    return;
  }
  // Only the gem host is gated, and only on the way in from elsewhere; when it is already the
  // current module the branch above has returned.
  if (std::string(host) == ModuleName::GEM) {
    const Value role = DataManager::getData("role_data");
    if (!kit::listHolds(kit::field(role, "ui_scene"), "7")) return kit::toast("功能未开启");
  }
  ModuleManager::switchModule(host, Value::object({{"page", page}, {"heroId", heroId()}, {"itemId", itemId}}));
}

void EquipInfoUI::onClose(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || destroyed_ || !te->getTouch(_closeBtn.get(), platform::TouchPhase::Began)) return;
  MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
}

// The flag is set before anything is taken down, so a second call returns at once and a press
// arriving during or after teardown is ignored by both handlers. The listeners are removed with
// the same object and method they were added with.
void EquipInfoUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  for (auto& b : _buttons) b->removeEventListener(TouchEvent::TOUCH, EventListener(this, &EquipInfoUI::onButton));
  if (_closeBtn) _closeBtn->removeEventListener(TouchEvent::TOUCH, EventListener(this, &EquipInfoUI::onClose));
  core::View::destroy();
}

}  // namespace modules::equipInfo
