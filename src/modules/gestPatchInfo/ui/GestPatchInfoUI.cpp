/*
 * Shows one recipe from the record it is given, reading item rows and bag counts from DataManager.
 * The constructor builds the widgets once and then listens; after that a bag change rewrites the
 * count texts and swaps in a new fragment box, whose `_lightNum` decides whether composing or
 * looting may go ahead. Selling and composing send a request and alter no count here themselves.
 * The looting page is opened as a child remembered in `_enterModName`, and `destroy` closes it
 * together with an open dialog.
 */
#include "modules/gestPatchInfo/ui/GestPatchInfoUI.h"

#include "conf/GameConfig.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/ItemIdField.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/SectNet.h"
#include "modules/common/TitleBox.h"
#include "modules/common/WidgetTextures.h"
#include "modules/gestPatchInfo/GestPatchInfo.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::gestPatchInfo {

using core::MessageManager;
using core::MsgFunc;
using events::ModuleMsgEvent;
using platform::Value;
using platform::text::HAlign;

namespace {

constexpr const char* kSell = "sellBtn";
constexpr const char* kMerge = "mergeBtn";
constexpr const char* kLoot = "lootBtn";

// The sign is tested before the cast, since a negative kind would turn into a huge index. A kind
// past the end of the table gives an empty name.
std::string kindName(int kind) {
  return kind >= 0 && kind < static_cast<int>(conf::GameConfig::GEST_POS_TO_NAME.size())
             ? std::string(conf::GameConfig::GEST_POS_TO_NAME[static_cast<std::size_t>(kind)])
             : std::string();
}

// Gives the name of the item row's column that holds the bonus of this kind. Outside the table it
// is empty, and buildCounts then reads no column and shows an empty bonus.
std::string kindColumn(int kind) {
  return kind >= 0 && kind < static_cast<int>(conf::GameConfig::GEST_TYPE_TO_PRO.size())
             ? std::string(conf::GameConfig::GEST_TYPE_TO_PRO[static_cast<std::size_t>(kind)])
             : std::string();
}

}  // namespace

GestPatchInfoUI::GestPatchInfoUI(Value gestData) : _gestData(std::move(gestData)) {
  setName("gestPatchInfoUI");
  // This record and the item row below are replaced by empty ones when they are not objects, so
  // the later reads by field name work on a record.
  if (!_gestData.isObject()) {
    JH_TRACE("gestPatchInfo", "opened without a recipe");
    _gestData = Value::object();
  }
  row_ = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, _gestData["gest_id"]);
  if (!row_.isObject()) row_ = Value::object();
  const int kind = row_["equ_type"].toInt();

  common::addBackdrop(*this, BG_Y);
  common::addPageTitle(*this, "残章信息", TITLE_Y);
  close_ = common::addCloseImage(*this, CLOSE_X, TITLE_Y + 5, platform::EventListener(this, &GestPatchInfoUI::onClose));

  // The manual's panel: its name, the kind's title, the fragment box.
  auto itemBg = common::kit::imageFrom(&GestPatchInfo::assetManager(), "itemBg");
  itemBg->setPosition(20, PANEL_Y);
  addChild(itemBg);
  addChild(common::kit::text(200, 30, common::kit::field(row_, "item_name"), 40, PANEL_Y + 20, HAlign::Left, 24, 0x830c0c));
  // Kind 5 gives gongPosTitle1 and kind 8 gives gongPosTitle4.
  auto kindTitle = common::kit::image("gongPosTitle" + std::to_string(kind - 4));
  kindTitle->setPosition(220, PANEL_Y + 16);
  addChild(kindTitle);
  // The holder fixes the place and depth of the box, so replaceBox can swap the box without
  // positioning it again.
  boxHolder_ = std::make_shared<platform::Sprite>();
  boxHolder_->setPosition(70, PANEL_Y + 70);
  addChild(boxHolder_);
  replaceBox();

  // The description panel.
  auto proBg = common::kit::imageFrom(&GestPatchInfo::assetManager(), "proBg");
  proBg->setPosition(330, PANEL_Y);
  addChild(proBg);
  addChild(common::kit::text(260, 200, common::kit::field(row_, "detail"), 350, PANEL_Y + 20, HAlign::Left, 20, 0xF2F0BF));

  buildCounts();

  auto button = [this](const char* caption, const char* tag, double x) {
    auto b = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, x, BUTTON_Y, caption);
    b->sname = tag;
    b->setName(tag);
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GestPatchInfoUI::onButton));
    addChild(b);
    return b;
  };
  sellBtn_ = button("出售", kSell, 120);
  mergeBtn_ = button("合成", kMerge, 320);
  lootBtn_ = button("抢夺", kLoot, 520);

  // Listening starts after the widgets exist, because onBagChange writes to the count texts and
  // the box holder. Each listener added here needs its removal in destroy.
  MessageManager::addListener(events::DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &GestPatchInfoUI::onBagChange));
  MessageManager::addListener(ModuleMsgEvent::GEST_PATCH_LOOT_CLOSE, MsgFunc(this, &GestPatchInfoUI::onLootClose));
  MessageManager::addListener(ModuleMsgEvent::FIGHT_RESULT, MsgFunc(this, &GestPatchInfoUI::onFightEnd));
  lock_ = std::make_shared<common::LockLayer>();
  addChild(lock_);
}

void GestPatchInfoUI::buildCounts() {
  const int kind = row_["equ_type"].toInt();
  ownedText_ = common::kit::text(260, 28, "", 40, OWNED_Y, HAlign::Left, 22, 0xF2F0BF);
  addChild(ownedText_);
  const std::string column = kindColumn(kind);
  const std::string bonus = column.empty() ? std::string() : common::kit::field(row_, column);
  bonusText_ = common::kit::text(280, 28, kindName(kind) + "+" + bonus, 40, OWNED_Y + 34, HAlign::Left, 22, 0x8FE07A);
  addChild(bonusText_);
  // material_1 above material_2 on the left, material_3 above material_4 on the right.
  for (int i = 0; i < 4; ++i) {
    // The column comes from i < 2 and the row from i % 2: i = 1 lands at (40, 596), i = 2 at (340,
    // 560).
    const double x = i < 2 ? 40 : 340, y = COUNTS_Y + (i % 2) * 36;
    countTexts_[static_cast<std::size_t>(i)] = common::kit::text(280, 28, "", x, y, HAlign::Left, 22, 0xF2F0BF);
    addChild(countTexts_[static_cast<std::size_t>(i)]);
  }
  setCounts();
}

// Writes the stored numbers and their texts together, so that ownedCount and fragmentCounts agree
// with what is on the page.
void GestPatchInfoUI::setCounts() {
  owned_ = static_cast<int>(data::DataManager::getBagNumByItemId(_gestData["gest_id"]));
  ownedText_->setText("拥有：" + std::to_string(owned_));
  for (int i = 0; i < 4; ++i) {
    const Value id = _gestData["material_" + std::to_string(i + 1)];
    const int n = id.toInt() == 0 ? 0 : static_cast<int>(data::DataManager::getBagNumByItemId(id));
    counts_[static_cast<std::size_t>(i)] = n;
    const Value frag = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, id);
    countTexts_[static_cast<std::size_t>(i)]->setText(common::kit::field(frag, "item_name") + "：" + std::to_string(n));
  }
}

// The box works out its lit parts only when built, hence a fresh one. Taking the old one off the
// stage also puts out its fires.
void GestPatchInfoUI::replaceBox() {
  if (box_) box_->removeFromParent(true);
  box_ = std::make_shared<GestPatchBox>(_gestData);
  boxHolder_->addChild(box_);
}

// Reacts to the press, not the release, and only announces the close; the page is not torn down
// here.
void GestPatchInfoUI::onClose(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_ || !te->getTouch(close_.get(), platform::TouchPhase::Began)) return;
  MessageManager::dispatch(ModuleMsgEvent::GEST_PATCH_INFO_CLOSE);
}

// Serves all three buttons, told apart by the `sname` given in the constructor. Touches are
// dropped while the confirmation is up, so a second dialog cannot replace the first.
void GestPatchInfoUI::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_ || dialog_) return;
  auto* b = dynamic_cast<common::ButtomItem*>(e.currentTarget());
  if (!b || !te->getTouch(b, platform::TouchPhase::Ended)) return;
  if (b->sname == kSell) sell();
  else if (b->sname == kMerge) merge();
  else if (b->sname == kLoot) loot();
}

void GestPatchInfoUI::sell() {
  lock_->raise();
  lock_->lock();
  dialog_ = std::make_shared<common::PublicAlert>(3, "是否确认出售？");
  // Centred in an area of 640 by 960: a panel of 400 by 300 goes to (120, 330).
  dialog_->setPosition((640 - dialog_->frame->panelWidth()) / 2, (960 - dialog_->frame->panelHeight()) / 2);
  dialog_->addEventListener(common::PublicAlert::OK, platform::EventListener(this, &GestPatchInfoUI::onDialogOk));
  dialog_->addEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &GestPatchInfoUI::onDialogClose));
  lock_->addChild(dialog_);
}

void GestPatchInfoUI::closeDialog() {
  if (!dialog_) return;
  auto keep = dialog_;  // it may be dispatching the event that closes it
  dialog_->removeEventListener(common::PublicAlert::OK, platform::EventListener(this, &GestPatchInfoUI::onDialogOk));
  dialog_->removeEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &GestPatchInfoUI::onDialogClose));
  dialog_.reset();
  lock_->unlock();
}

// The dialog and its lock go first, so they are gone even when itemIdField yields no id and
// nothing is sent.
void GestPatchInfoUI::onDialogOk(platform::Event&) {
  closeDialog();
  if (const auto gestId = common::itemIdField(_gestData["gest_id"], "gestPatch"))
    common::sendRequest(Value::object({{"mod", 6}, {"act", 20}, {"gest_id", *gestId}}));
}

void GestPatchInfoUI::onDialogClose(platform::Event&) { closeDialog(); }

// Relies on the box's count, which onBagChange renews with the bag; three lit sides bring only the
// toast.
void GestPatchInfoUI::merge() {
  if (box_->_lightNum != 4) {
    common::kit::toast("残章不齐");
    return;
  }
  if (const auto gestId = common::itemIdField(_gestData["gest_id"], "gestPatch"))
    common::sendRequest(Value::object({{"mod", 6}, {"act", 18}, {"gest_id", *gestId}}));
}

void GestPatchInfoUI::loot() {
  if (box_->_lightNum == 4) return common::kit::toast("请先合成");
  if (box_->_lightNum == 0) return common::kit::toast("只有当身上有残章时才能进行抢夺");
  // With 1 to 3 sides lit, a looting page opened earlier is closed first. The name is stored
  // before entering, so that a close message can find the module.
  closeGestPatch();
  _enterModName = core::ModuleName::GEST_PATCH_LOOT;
  core::ModuleManager::enterModule(_enterModName, Value::object({{"gest_id", _gestData["gest_id"]}}));
}

void GestPatchInfoUI::onBagChange(const platform::Args&) {
  setCounts();
  replaceBox();
}

void GestPatchInfoUI::onLootClose(const platform::Args&) { closeGestPatch(); }

// Only a boolean true as the first argument closes the looting page; false, another type or no
// argument leaves it open.
void GestPatchInfoUI::onFightEnd(const platform::Args& a) {
  if (!a.empty() && a[0].isBool() && a[0].truthy()) closeGestPatch();
}

// The name is cleared before the module is destroyed, so a call that comes back here during the
// teardown finds nothing to do.
void GestPatchInfoUI::closeGestPatch() {
  if (_enterModName.empty()) return;
  const std::string name = _enterModName;
  _enterModName.clear();
  if (auto m = core::ModuleManager::getModule(name, false)) m->destroy();
}

void GestPatchInfoUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  closeDialog();
  // closeDialog returns early when no dialog is open, so the unlock is repeated for that case.
  lock_->unlock();
  MessageManager::removeListener(events::DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &GestPatchInfoUI::onBagChange));
  MessageManager::removeListener(ModuleMsgEvent::GEST_PATCH_LOOT_CLOSE, MsgFunc(this, &GestPatchInfoUI::onLootClose));
  MessageManager::removeListener(ModuleMsgEvent::FIGHT_RESULT, MsgFunc(this, &GestPatchInfoUI::onFightEnd));
  closeGestPatch();
  for (const auto& b : {sellBtn_, mergeBtn_, lootBtn_})
    b->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GestPatchInfoUI::onButton));
  close_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GestPatchInfoUI::onClose));
  View::destroy();
}

}  // namespace modules::gestPatchInfo
