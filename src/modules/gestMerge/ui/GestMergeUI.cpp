/*
 * Shows a grid of recipe boxes, redrawn from the stored lists_ when the reply arrives, the kind is
 * chosen or the bag changes. The constructor builds the buttons and adds the listeners before it
 * requests the recipes; onData() stores them and dealShowContent() draws those of the kind in
 * PAGE. onTouch() passes a tap to chooseKind() or tapRecipe(), and the latter opens a child
 * module, remembered in _enterModName, or sends a compose request with the waiting bar up.
 */
#include "modules/gestMerge/ui/GestMergeUI.h"

#include "core/ILoadingBar.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/Holds.h"
#include "modules/common/ItemIdField.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PublicTimes.h"
#include "modules/common/SectNet.h"
#include "modules/common/WaitBar.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::gestMerge {

using common::holds;
using core::MessageManager;
using core::MsgFunc;
using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using platform::Value;

namespace {

// The compose request is answered only by pushes; a refusal comes back under this id.
constexpr const char* kComposeReply = "06018";
constexpr int kMergeFlag = 2;

}  // namespace

GestMergeUI::GestMergeUI() {
  setName("gestMergeUI");
  auto band = common::kit::image("buttomBg2");
  band->setName("buttomBg2");
  band->setY(BAND_Y);
  addChild(band);
  for (int n = 1; n <= KINDS; ++n) {
    auto k = std::make_shared<GestTypeBox>(n);
    // Centres each button in its column: a button 100 wide with n = 2 lands at 160 + (160 - 100) /
    // 2 = 190.
    k->setPosition((n - 1) * KIND_COLUMN + (KIND_COLUMN - k->image->width()) / 2, KIND_Y);
    kinds_.push_back(k);
    addChild(k);
  }
  // PAGE is static and outlives the view, so a reopened page marks the kind chosen last.
  kinds_.at(static_cast<std::size_t>(PAGE))->setChose();
  grid_ = std::make_shared<platform::Sprite>();
  grid_->setName("gestGrid");
  addChild(grid_);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GestMergeUI::onTouch));
  MessageManager::addListener(ModuleMsgEvent::GEST_MERGE_DATA, MsgFunc(this, &GestMergeUI::onData));
  listening_ = true;
  MessageManager::addListener(ModuleMsgEvent::GEST_PATCH_INFO_CLOSE, MsgFunc(this, &GestMergeUI::onChildClose));
  MessageManager::addListener(events::DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &GestMergeUI::onBagChange));
  MessageManager::addListener(kComposeReply, MsgFunc(this, &GestMergeUI::onCompose));
  // Sent after the listeners are in place, so even a reply delivered at once is heard.
  common::sendRequest(Value::object({{"mod", 6}, {"act", 17}}));
  common::PublicTimes::setTimeWidthPos(kMergeFlag);
}

// Only the first reply counts; a refused one leaves the grid empty for the page's life.
void GestMergeUI::onData(const platform::Args& a) {
  if (listening_) {
    listening_ = false;
    MessageManager::removeListener(ModuleMsgEvent::GEST_MERGE_DATA, MsgFunc(this, &GestMergeUI::onData));
  }
  const Value reply = a.empty() ? Value() : a[0];
  if (!reply.isObject()) {
    JH_TRACE("gestMerge", "recipes reply is not a record");
    return;
  }
  if (reply.has("err")) return;
  const Value list = reply["data"]["list"];
  if (!list.isObject()) {
    JH_TRACE("gestMerge", "recipes reply without lists");
    return;
  }
  lists_ = list;
  dealShowContent();
}

// A refused compose brings no bag change: its reply takes the bar away.
void GestMergeUI::onCompose(const platform::Args& a) {
  const Value reply = a.empty() ? Value() : a[0];
  // A malformed reply is logged and then takes the bar away like a refusal. A record without err
  // returns early and leaves the bar to onBagChange().
  if (!reply.isObject()) JH_TRACE("gestMerge", "compose reply is not a record");
  else if (!reply.has("err")) return;
  if (auto* bar = common::waitBar()) bar->hide();
}

void GestMergeUI::onBagChange(const platform::Args&) {
  // With a child open the bar is left alone, as the wait need not be this page's own; the grid is
  // redrawn either way.
  if (_enterModName.empty())
    if (auto* bar = common::waitBar()) bar->hide();
  dealShowContent();
}

void GestMergeUI::onChildClose(const platform::Args&) { closeChildMod(); }

void GestMergeUI::closeChildMod() {
  if (_enterModName.empty()) return;
  // The name is copied and cleared before the child is destroyed. Should that destruction send the
  // close message, onChildClose() comes back here, finds the name empty and stops.
  const std::string name = _enterModName;
  _enterModName.clear();
  if (auto m = ModuleManager::getModule(name, false)) m->destroy();
}

void GestMergeUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  const platform::Touch* t = te->getTouch(this, platform::TouchPhase::Ended);
  if (!t) return;
  for (std::size_t i = 0; i < kinds_.size(); ++i)
    if (holds(kinds_[i].get(), t->target)) return chooseKind(static_cast<int>(i));
  for (const auto& box : boxes_)
    if (box->frame && holds(box->frame.get(), t->target)) return tapRecipe(*box);
}

void GestMergeUI::chooseKind(int index) {
  for (const auto& k : kinds_) k->setUnChose();
  kinds_.at(static_cast<std::size_t>(index))->setChose();
  PAGE = index;
  dealShowContent();
}

void GestMergeUI::tapRecipe(const common::GestMergeBox& box) {
  // The recipe is copied out first and the box is not read after the test of its lights, since a
  // redraw set off by the steps below would free the box.
  const Value recipe = box._mergeData;
  if (box._lightNum != 4) {
    closeChildMod();
    _enterModName = ModuleName::GEST_PATCH_INFO;
    ModuleManager::enterModule(_enterModName, Value::object({{"gestData", recipe}}));
    return;
  }
  const auto gestId = common::itemIdField(recipe["gest_id"], "gestMerge");
  // Without a usable id the method ends before the bar is shown, so no wait begins for a request
  // that is never sent.
  if (!gestId) return;
  if (auto* bar = common::waitBar()) {
    bar->setTimeout(core::ILoadingBar::PUSH_WAIT_MS);
    bar->show();
  }
  common::sendRequest(Value::object({{"mod", 6}, {"act", 18}, {"gest_id", *gestId}}));
}

void GestMergeUI::clearBoxes() {
  for (const auto& b : boxes_) b->removeFromParent(true);
  boxes_.clear();
}

void GestMergeUI::dealShowContent() {
  // Clearing comes before the checks, so a kind with no valid list shows an empty grid and not the
  // previous kind's boxes.
  clearBoxes();
  if (!lists_.isObject()) return;
  // The lists are keyed by the kind number as text: PAGE 2 reads the key "7".
  const Value list = lists_[std::to_string(PAGE + FIRST_KIND)];
  if (!list.isArray()) {
    if (!list.isNullish()) JH_TRACE("gestMerge", "a kind's recipes are not a list");
    return;
  }
  int i = 0;
  for (const auto& recipe : list.items()) {
    if (!recipe.isObject()) {
      JH_TRACE("gestMerge", "a recipe is not a record");
      continue;
    }
    auto box = std::make_shared<common::GestMergeBox>(recipe);
    // Here i counts the boxes drawn, not the records read, so a skipped record leaves no gap. The
    // sixth box, i = 5, sits in column 1 of row 1, at x 155 and y 220 + 230 = 450.
    box->setPosition((i % PER_ROW) * CELL_X, GRID_Y + (i / PER_ROW) * CELL_Y);
    grid_->addChild(box);
    boxes_.push_back(box);
    ++i;
  }
}

void GestMergeUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  closeChildMod();
  // The first reply already removes this listener, so it is removed here just when no reply has
  // come.
  if (listening_) MessageManager::removeListener(ModuleMsgEvent::GEST_MERGE_DATA, MsgFunc(this, &GestMergeUI::onData));
  listening_ = false;
  MessageManager::removeListener(ModuleMsgEvent::GEST_PATCH_INFO_CLOSE, MsgFunc(this, &GestMergeUI::onChildClose));
  MessageManager::removeListener(events::DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &GestMergeUI::onBagChange));
  MessageManager::removeListener(kComposeReply, MsgFunc(this, &GestMergeUI::onCompose));
  removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GestMergeUI::onTouch));
  boxes_.clear();
  View::destroy();
}

}  // namespace modules::gestMerge
