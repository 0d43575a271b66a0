/*
 * Trains one manual by feeding it others from the bag. A tapped slot opens the chooser with the
 * present choice; its answer goes through idsOf to showChoice, which fills the slots and previews
 * the gain. onLearn sends the chosen ids and shows the wait bar. The bag push then brings the
 * result: onBagChange rereads the manual, the hero and the level rows and redraws with an empty
 * choice. readRows has to run before showTexts, which works from _nowRow and _nextRow.
 */
#include "modules/gestLearn/ui/GestLearnUI.h"

#include <cmath>

#include "conf/GameConfig.h"
#include "core/ILoadingBar.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/SectNet.h"
#include "modules/common/TitleBox.h"
#include "modules/common/WaitBar.h"
#include "modules/gestLearn/GestLearn.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::gestLearn {

using core::MessageManager;
using core::MsgFunc;
using platform::TouchEvent;
using platform::Value;

namespace {

constexpr double kCentreX = 270, kCentreY = 300;
// Slot places: above, upper left, upper right, lower left, lower right.
constexpr std::array<std::array<double, 2>, GestLearnUI::SLOTS> kSlots = {
    {{270, 170}, {110, 240}, {430, 240}, {110, 380}, {430, 380}}};

std::string kindName(const Value& item) {
  return std::string(
      conf::GameConfig::lookup(conf::GameConfig::GEST_POS_TO_NAME, item.get("equ_type").toInt64(), std::string_view()));
}

// The ids of a chooser's answer; a list of the wrong kind counts as empty, an entry that is not
// a number is left out.
Value idsOf(const Value& list) {
  // The result is a new array, so the chooser's own list is not changed by the filtering.
  Value out = Value::array();
  if (!list.isArray()) {
    if (!list.isNullish()) JH_TRACE("gestLearn", "a fodder list that is not a list");
    return out;
  }
  for (const Value& id : list.items()) {
    if (id.isNumber())
      out.push(id);
    else
      JH_TRACE("gestLearn", "a fodder id that is not a number");
  }
  return out;
}

}  // namespace

GestLearnUI::GestLearnUI(Value args) {
  if (auto m = core::ModuleManager::getModule(core::ModuleName::GEST_INFO, false)) m->destroy();
  if (!args.isObject()) {
    JH_TRACE("gestLearn", "arguments that are not an object");
    args = Value::object();
  }
  _itemData = args.get("itemData");
  if (!_itemData.isObject()) {
    JH_TRACE("gestLearn", "no manual to train");
    _itemData = Value::object();
  }
  _heroData = args.get("heroData");

  common::addBackdrop(*this);
  // The frame: one quarter drawn four times, mirrored about the screen's centre.
  for (int i = 0; i < 4; ++i) {
    auto q = common::kit::imageFrom(&GestLearn::assetManager(), "bg");
    // Piece 0 is drawn as it is, 1 is mirrored left to right, 2 top to bottom and 3 both ways.
    const double sx = (i % 2) ? -1 : 1, sy = (i / 2) ? -1 : 1;
    q->setScaleX(sx);
    q->setScaleY(sy);
    // A piece with a scale of -1 stretches to the left of or above its position, so it is placed
    // by its far edge. With a picture 320 wide, the plain one sits at x 0 and the mirrored one at
    // x 640, and they meet at 320.
    q->setPosition(sx > 0 ? 320 - q->width() : 320 + q->width(), sy > 0 ? 480 - q->height() : 480 + q->height());
    addChild(q);
  }
  auto title = std::make_shared<common::TitleBox>("武功修炼");
  title->setPosition(0, 90);
  addChild(title);
  _closeBtn = common::addCloseImage(*this, 560, 95, platform::EventListener(this, &GestLearnUI::onClose));

  MessageManager::addListener(LIST_CLOSE, MsgFunc(this, &GestLearnUI::onListClose));
  MessageManager::addListener(events::DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &GestLearnUI::onBagChange));
  MessageManager::addListener(TRAIN_REPLY, MsgFunc(this, &GestLearnUI::onReply));
  hearing_ = true;
  readRows();

  _gestBox = std::make_shared<common::GestBox>(_itemData, _itemData.get("equ_type").toInt());
  _gestBox->setPosition(kCentreX, kCentreY);
  addChild(_gestBox);
  for (int i = 0; i < SLOTS; ++i) {
    // The slots begin empty; showChoice uses the same style 2 for an empty slot and 1 for one with
    // a manual.
    auto slot = std::make_shared<common::GestBox>(Value::null(), 0, true, 2);
    slot->setPosition(kSlots[i][0], kSlots[i][1]);
    slot->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &GestLearnUI::onSlot));
    _slots[i] = slot;
    addChild(slot);
  }

  _proBg = common::kit::imageFrom(&GestLearn::assetManager(), "proBg");
  _proBg->setPosition(20, 500);
  addChild(_proBg);
  auto line = [this](double x, double y) {
    auto t = common::kit::text(240, 28, "", x, y, platform::text::HAlign::Center, 22);
    addChild(t);
    return t;
  };
  _nowLv = line(40, 520);
  _nextLv = line(360, 520);
  _nowKind = line(40, 560);
  _nextKind = line(360, 560);
  _nowVal = line(40, 600);
  _nextVal = line(360, 600);
  addChild(common::kit::text(60, 28, "→", 290, 560, platform::text::HAlign::Center, 22));

  _expBar = std::make_shared<GestExpBar>();
  _expBar->setPosition((640 - GestExpBar::WIDTH) / 2, 660);
  addChild(_expBar);
  _learnBtn = std::make_shared<common::KitButton>("globalBtn1", true, 320, 735, "修炼");
  _learnBtn->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &GestLearnUI::onLearn));
  addChild(_learnBtn);
  // Comes last because it writes to the text fields, the bar and the slots built above.
  showTexts();
}

// Covers a page that goes away without destroy; after destroy, hearing_ is false and this does
// nothing.
GestLearnUI::~GestLearnUI() { stopHearing(); }

void GestLearnUI::readRows() {
  const Value id = _itemData.get("item_id");
  const Value lv = _itemData.get("intensify_lv");
  _nowRow = data::DataManager::getGestConfigDataByIdAndLevel(id, lv);
  // For a manual at level 4 this reads the row of level 5. When there is no such row, _nextRow is
  // not an object, and that is how the page knows the top level.
  _nextRow = data::DataManager::getGestConfigDataByIdAndLevel(id, Value(lv.toInt64() + 1));
}

void GestLearnUI::showTexts() {
  const bool top = !_nextRow.isObject();
  const std::string kind = kindName(_itemData);
  _nowLv->setText(common::kit::field(_itemData, "intensify_lv"));
  _nextLv->setText(top ? "--" : common::kit::field(_nextRow, "level"));
  _nowKind->setText(kind);
  _nextKind->setText(kind);
  _nowVal->setText("+" + common::kit::field(_nowRow, "add_val"));
  _nextVal->setText(top ? "--" : "+" + common::kit::field(_nextRow, "add_val"));
  // At the top level the max is 0, which makes the bar full and shows its TOP text instead of
  // numbers.
  _expBar->setData(_itemData.get("gest_exp").toNumber(), top ? 0 : _nextRow.get("exp").toNumber());
  // Empties the choice, since the chosen manuals may have been used up by the training behind this
  // redraw.
  showChoice(Value::array());
}

// Adds up what the manuals give, each by the row of its own item and level. Fractions are cut off
// before adding, so 10.6 and 10.6 make 20, not 21. An id no longer in the bag adds nothing.
double GestLearnUI::fodderExp(const Value& ids) {
  double sum = 0;
  for (const Value& id : ids.items()) {
    const Value row = data::DataManager::getBagDataById(id);
    if (!row.isObject()) continue;
    const Value conf = data::DataManager::getGestConfigDataByIdAndLevel(row.get("item_id"), row.get("intensify_lv"));
    if (conf.isObject()) sum += std::trunc(conf.get("strengthen_exp").toNumber());
  }
  return sum;
}

// Makes the ids the current choice, which onLearn sends and onSlot hands back to the chooser, then
// redraws the slots and the preview.
void GestLearnUI::showChoice(const Value& ids) {
  _choseData = ids;
  const auto& list = ids.items();
  for (int i = 0; i < SLOTS; ++i) {
    // A slot beyond the end of the list, or one whose id is no longer in the bag, is drawn empty.
    const Value row = i < static_cast<int>(list.size()) ? data::DataManager::getBagDataById(list[i]) : Value();
    if (row.isObject())
      _slots[i]->changeData(row, 1);
    else
      _slots[i]->changeData(Value::null(), 2);
  }
  // The preview adds to the numbers of the last setData, so showTexts fills the bar before it
  // calls this method.
  _expBar->preView(fodderExp(ids));
}

void GestLearnUI::onSlot(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* slot = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
  if (!te || !slot || !te->getTouch(slot, platform::TouchPhase::Ended)) return;
  if (_itemData.get("gest_exp").toNumber() == 0 && !_nextRow.isObject()) {
    common::kit::toast(TOP_LEVEL);
    return;
  }
  // The host closes the chooser by this name, so it is set before the chooser opens.
  _enterModName = core::ModuleName::GEST_LIST;
  // The page takes no touches while the chooser is open; the host turns them on again at
  // LIST_CLOSE.
  setTouchable(false);
  // The choice goes as a clone, so changes made in the chooser do not reach _choseData before its
  // answer comes. The maxNum of 5 matches the five places in kSlots.
  core::ModuleManager::enterModule(
      core::ModuleName::GEST_LIST,
      Value::object({{"type", 2},
                     {"data", Value::object({{"heroData", _heroData},
                                             {"itemData", _itemData},
                                             {"otherData", Value::object({{"maxNum", 5}, {"choseData", _choseData.clone()}})}})}}));
}

void GestLearnUI::onLearn(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || !te->getTouch(_learnBtn.get(), platform::TouchPhase::Ended)) return;
  if (_choseData.items().empty()) {
    common::kit::toast(ADD_ONE);
    return;
  }
  std::string gests;
  // Ids 12, 7 and 30 are sent as the text "12,7,30".
  for (const Value& id : _choseData.items()) gests += (gests.empty() ? "" : ",") + platform::numberToText(id.toNumber());
  _waiting = true;
  if (auto* bar = common::waitBar()) {
    // Set before show, so that this wait already runs with the push timeout.
    bar->setTimeout(core::ILoadingBar::PUSH_WAIT_MS);
    bar->show();
  }
  // bag_id is the bag row of the manual being trained, and gests holds the bag rows fed to it.
  common::sendRequest(Value::object({{"mod", 6}, {"act", 10}, {"bag_id", _itemData.get("id").toInt64()}, {"gests", gests}}));
}

void GestLearnUI::onClose(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (te && te->getTouch(_closeBtn.get(), platform::TouchPhase::Began))
    MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
}

void GestLearnUI::onListClose(const platform::Args& a) {
  const Value answer = a.empty() ? Value() : a[0];
  if (!answer.isNullish() && !answer.isObject()) JH_TRACE("gestLearn", "a chooser answer that is not an object");
  // A chooser that closes without an answer clears the former choice; it does not keep it.
  showChoice(answer.isObject() ? idsOf(answer.get("listBack")) : Value::array());
}

// This push is the sign of a finished training, but it also comes for other bag changes, and those
// clear the choice as well.
void GestLearnUI::onBagChange(const platform::Args&) {
  _waiting = false;
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false)) bar->hide();
  const Value item = data::DataManager::getBagDataById(_itemData.get("id"));
  // A manual that left the bag keeps the row it last had; the server refuses its next training.
  if (item.isObject()) _itemData = item;
  // The hero is fetched anew because onSlot later hands the stored one to the chooser. One that
  // cannot be found keeps its former data.
  const Value hero = _heroData.isObject() ? data::DataManager::getHeroDataById(_heroData.get("id")) : Value();
  if (hero.isObject()) _heroData = hero;
  // Must follow the update of _itemData, because the training may have raised the level by which
  // the rows are read.
  readRows();
  _gestBox->changeData(_itemData, 1);
  showTexts();
}

void GestLearnUI::onReply(const platform::Args& a) {
  const Value reply = a.empty() ? Value() : a[0];
  if (!reply.isObject()) {
    JH_TRACE("gestLearn", "a training reply that is not an object");
    // No usable reply means that no bag push can be counted on, so the wait ends here.
    endWait();
    return;
  }
  // Without `err` the bag push that follows ends the wait.
  if (!reply.get("err").isNullish()) endWait();
}

void GestLearnUI::endWait() {
  // A reply that arrives while this page is not waiting leaves the bar as it is.
  if (!_waiting) return;
  _waiting = false;
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false)) bar->hide();
}

// Called from both destroy and the destructor; the flag lets only the first call remove the
// listeners. Each removal names the same message and method as its addListener in the constructor,
// so a new listener needs a line in both places.
void GestLearnUI::stopHearing() {
  if (!hearing_) return;
  hearing_ = false;
  MessageManager::removeListener(LIST_CLOSE, MsgFunc(this, &GestLearnUI::onListClose));
  MessageManager::removeListener(events::DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &GestLearnUI::onBagChange));
  MessageManager::removeListener(TRAIN_REPLY, MsgFunc(this, &GestLearnUI::onReply));
}

void GestLearnUI::destroy() {
  // The listeners go first, so no message reaches the page while the base class takes it down.
  stopHearing();
  core::View::destroy();
}

}  // namespace modules::gestLearn
