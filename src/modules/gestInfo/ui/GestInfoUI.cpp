/*
 * Lays out one manual's detail page in the constructor and turns presses into messages. The
 * arguments' data object supplies the mode, the manual's row and the hero, and the row's item_id
 * leads to the config with the name and description. The page does not close itself or open other
 * screens: its handlers dispatch through MessageManager and leave the action to the listeners.
 */
#include "modules/gestInfo/ui/GestInfoUI.h"

#include "conf/GameConfig.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/TitleBox.h"
#include "modules/gestInfo/GestInfo.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::gestInfo {

using core::MessageManager;
using platform::Value;

namespace {
// The page stands on the dark shared backdrop and a dark panel: light ink reads on both.
constexpr std::uint32_t kInk = 0xFFFFFF;
}  // namespace

GestInfoUI::GestInfoUI(Value args) {
  // The manual chooser, if there is one, is destroyed before this page builds.
  if (auto m = core::ModuleManager::getModule(core::ModuleName::GEST_LIST, false)) m->destroy();
  Value data = args.get("data");
  if (!data.isObject()) {
    JH_TRACE("gestInfo", "arguments without a data object");
    // An empty object lets the reads below go on, so the page is still built, in mode 0.
    data = Value::object();
  }
  _mode = data.get("type").toInt();
  _itemData = data.get("itemData");
  if (!_itemData.isObject()) {
    JH_TRACE("gestInfo", "no manual to show");
    _itemData = Value::object();
  }
  _heroData = data.get("heroData");
  // Name and description come from this config; the kind and the bonus are read from the manual's
  // own row.
  _itemConfig = data::DataManager::getConfigDataById("base_item", _itemData.get("item_id"));

  common::addBackdrop(*this);
  auto title = std::make_shared<common::TitleBox>("武功信息");
  title->setPosition(0, 90);
  addChild(title);
  _closeBtn = common::addCloseImage(*this, 560, 95, platform::EventListener(this, &GestInfoUI::onClose));

  _proBg = common::kit::imageFrom(&GestInfo::assetManager(), "proBg");
  _proBg->setPosition(20, 430);
  addChild(_proBg);
  _detailText = common::kit::text(560, 200, common::kit::field(_itemConfig, "detail"), 40, 450,
                                  platform::text::HAlign::Left, 20, kInk);
  _detailText->setWordWrap(true);
  addChild(_detailText);

  const int kind = _itemData.get("equ_type").toInt();
  _gestBox = std::make_shared<common::GestBox>(_itemData, kind, false);
  _gestBox->setPosition(60, 200);
  addChild(_gestBox);
  _nameText = common::kit::text(300, 30, common::kit::field(_itemConfig, "item_name"), 220, 200,
                                platform::text::HAlign::Left, 24, kInk);
  addChild(_nameText);
  // A kind outside 5-8 has no title picture and an empty name.
  if (kind >= 5 && kind <= 8) {
    // Kinds 5 to 8 map to pictures 1 to 4: kind 5 takes "gongPosTitle1", kind 8 "gongPosTitle4".
    // For other kinds _kindTitle stays null, so test it before use.
    _kindTitle = common::kit::imageFrom(&GestInfo::assetManager(), "gongPosTitle" + std::to_string(kind - 4));
    _kindTitle->setPosition(220, 245);
    addChild(_kindTitle);
  }
  addChild(common::kit::text(120, 26, "拥有武功", 220, 300, platform::text::HAlign::Left, 20, kInk));
  _ownText = common::kit::text(60, 26, "1", 330, 300, platform::text::HAlign::Left, 20, kInk);
  addChild(_ownText);
  // The empty fallback covers kinds without a name: with an attri_val of 12 such a manual reads
  // just "+12".
  const std::string kindName(conf::GameConfig::lookup(conf::GameConfig::GEST_POS_TO_NAME, kind, std::string_view()));
  _kindText = common::kit::text(300, 26, kindName + "+" + common::kit::field(_itemData, "attri_val"), 220, 340,
                               platform::text::HAlign::Left, 20, kInk);
  addChild(_kindText);

  // The pair at 180 and 460 lies evenly around 320, where the single button stands.
  if (_mode == 0) {
    button("更换", "changeBtn", 180);
    button("修炼", "learnBtn", 460);
  } else {
    button("返回", "backBtn", 320);
  }
}

// All buttons share onButton, which tells them apart by sname alone; a new name needs its own
// branch there.
void GestInfoUI::button(const std::string& caption, const std::string& sname, double x) {
  auto b = std::make_shared<common::KitButton>("globalBtn1", true, x, 740, caption);
  b->sname = sname;
  b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GestInfoUI::onButton));
  _buttons.push_back(b);
  addChild(b);
}

void GestInfoUI::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  auto* b = dynamic_cast<common::KitButton*>(e.currentTarget());
  // Acts when the press begins, not on release. currentTarget is the button the listener was added
  // to, whichever part of it was touched.
  if (!te || !b || !te->getTouch(b, platform::TouchPhase::Began)) return;
  const std::string s = b->sname;
  if (s == "backBtn") {
    MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
  } else if (s == "changeBtn") {
    // A hero_id of 0 means that no hero wears the manual, and there is then no wearer to change it
    // on. The toast ends the press without a message.
    if (_itemData.get("hero_id").toInt64() == 0) {
      common::kit::toast(NOT_WORN);
      return;
    }
    // The outer type 1 is the chooser's wear mode, and the hero and manual sit one level down,
    // inside data.
    MessageManager::dispatch(
        CHANGE_GEST,
        Value::object({{"type", 1}, {"data", Value::object({{"heroData", _heroData}, {"itemData", _itemData}})}}));
  } else if (s == "learnBtn") {
    // Unlike the change message this one is flat, with no type or data around the two values, and
    // it is sent for unworn manuals too.
    MessageManager::dispatch(GEST_LEARN, Value::object({{"itemData", _itemData}, {"heroData", _heroData}}));
  }
}

// Sends the same message as the back button, but works in every mode.
void GestInfoUI::onClose(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (te && te->getTouch(_closeBtn.get(), platform::TouchPhase::Began))
    MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
}

}  // namespace modules::gestInfo
