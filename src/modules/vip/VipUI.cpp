/*
 * Builds the screen once in the constructor, then lets touches and role pushes drive it. Each
 * config row becomes a tab that keeps its row, and chose() turns the chosen tab's row into a fresh
 * panel inside content_. onTouch() serves the close button, the items, the recharge button and the
 * tabs alike, and carries the touch id, start point and stray flag from press to release.
 * destroy() is where the role listener is undone.
 */
#include "modules/vip/VipUI.h"

#include <cmath>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/Holds.h"
#include "modules/common/KitSupport.h"
#include "modules/common/WidgetTextures.h"
#include "modules/vip/Vip.h"

namespace modules::vip {

using platform::Value;

// vipLv is used directly as a zero-based row: with 10 rows, level 3 gives index 3, the fourth tab,
// while level 10 or a negative one gives 9. No rows gives -1, which the constructor takes as
// nothing to choose.
int VipUI::defaultIndex(int vipLv, int rows) {
  if (rows <= 0) return -1;
  return vipLv >= 0 && vipLv < rows ? vipLv : rows - 1;
}

VipUI::VipUI(const Value& a) : args(a), onRole_(core::MsgFunc(this, &VipUI::onRoleChange)) {
  setName("vipUI");
  const Value role = data::DataManager::getData("role_data");
  bg_ = std::make_shared<common::CommonBg>(640, 720);
  bg_->setY(TITLE_Y);
  addChild(bg_);
  topPro_ = std::make_shared<common::TopProBox>();
  topPro_->setPro(role);
  addChild(topPro_);
  title_ = std::make_shared<common::TitleBox>("VIP特权");
  title_->setPosition((640 - title_->width()) / 2, TITLE_Y);
  addChild(title_);
  closeBtn_ = std::make_shared<common::ButtomItem>(common::textureFrom(&Vip::assetManager(), "closeBtn"), true,
                                                   CLOSE_X, CLOSE_Y);
  closeBtn_->sname = "closeBtn";
  closeBtn_->setName("closeBtn");
  addChild(closeBtn_);

  tabList_ = std::make_shared<platform::ui::LongList>(TABS_W, TABS_H);
  tabList_->setName("tabList");
  tabList_->setPosition(TABS_X, TABS_Y);
  addChild(tabList_);
  const Value rows = data::DataManager::getConfigData(data::DataManager::T_VIP_TQ);
  if (rows.isArray())
    for (const auto& row : rows.items()) {
      auto tab = std::make_shared<NavButton>(row);
      tabs_.push_back(tab);
      tabList_->addRow(tab);
    }
  tabList_->stack(0, TAB_GAP);

  content_ = std::make_shared<platform::Sprite>();
  content_->setName("content");
  content_->setPosition(CONTENT_X, CONTENT_Y);
  addChild(content_);
  const int index = defaultIndex(role["vip_lv"].toInt(), static_cast<int>(tabs_.size()));
  if (index >= 0) {
    chose(index);
    tabList_->scrollToRow(index);
  }

  // onRole_ is kept as a member so that destroy() can hand back the same listener that is added
  // here. It is added after topPro_ exists, because the handler uses it unchecked.
  core::MessageManager::addListener("role_data_change", onRole_);
  listening_ = true;
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &VipUI::onTouch));
}

VipUI::~VipUI() = default;

void VipUI::destroy() {
  if (listening_) {
    core::MessageManager::removeListener("role_data_change", onRole_);
    listening_ = false;
  }
  dropTip();
  View::destroy();
}

void VipUI::chose(int index) {
  if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
  const auto& tab = tabs_[static_cast<std::size_t>(index)];
  if (tab->_choseStatus) return;
  for (const auto& t : tabs_) t->setUnChose();
  tab->setChose();
  // The old panel goes first, so content_ holds one at most. The flag passed to the new one is
  // true once the role's level reaches the row's id, as with level 5 and id 5.
  content_->removeChildren(0, -1, true);
  const int lv = data::DataManager::getData("role_data")["vip_lv"].toInt();
  showBox_ = std::make_shared<VipShowBox>(tab->_myData, lv >= tab->_myData["id"].toInt());
  content_->addChild(showBox_);
}

void VipUI::onRoleChange(const platform::Args&) { topPro_->setPro(data::DataManager::getData("role_data")); }

void VipUI::showTip(const common::ItemBox& box) {
  dropTip();
  const Value item = box._itemData;
  tip_ = std::make_shared<common::TipsArea>(
      Value::object({{"name", Value(item["item_name"].toText())},
                     {"desc", Value(common::kit::cut(item["detail"].isNullish() ? "" : item["detail"].toText(),
                                                     TIP_CHARS))}}));
  tip_->setName("vipTip");
  const auto at = box.getBounds(this);
  const auto b = tip_->getBounds(tip_.get());
  // A box at y 500 with a tip 120 high puts the tip at 370; a box at y 100 would give -30, so the
  // tip is held at 0.
  tip_->setPosition((640 - b.width) / 2, std::max(0.0, at.y - b.height - 10));
  addChild(tip_);
}

void VipUI::dropTip() {
  if (!tip_) return;
  tip_->removeFromParent(true);
  tip_ = nullptr;
}

void VipUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  // switchModule() may tear this screen down while the handler is still running, so a reference is
  // held until it returns.
  const auto keep = shared();
  if (te->getTouch(closeBtn_.get(), platform::TouchPhase::Began)) {
    const Value back = args.isObject() ? args["back"] : Value();
    const std::string to = back.isString() && !back.toText().empty() ? back.toText() : core::ModuleName::RECHARGE;
    core::ModuleManager::switchModule(to);
    return;
  }
  if (showBox_)
    for (const auto& box : showBox_->_items)
      if (te->getTouch(box.get(), platform::TouchPhase::Began)) {
        showTip(*box);
        return;
      }
  if (const auto* b = te->getTouch(this, platform::TouchPhase::Began)) {
    touchId_ = b->id;
    touchStart_ = {b->globalX, b->globalY};
    strayed_ = false;
  }
  // Once set, the flag stays until the next recorded press, so a finger that wanders off and comes
  // back still counts as dragging. From (50, 200), a move to (59, 209) is about 12.7 away and
  // counts; (58, 208) is about 11.3 away and does not.
  for (const auto* m : te->getTouches(this, platform::TouchPhase::Moved))
    if (m->id == touchId_ && std::hypot(m->globalX - touchStart_.x, m->globalY - touchStart_.y) > DRAG_SLOP)
      strayed_ = true;
  const platform::Touch* t = te->getTouch(this, platform::TouchPhase::Ended);
  if (!t) return;
  dropTip();
  const bool dragged = t->id == touchId_ && strayed_;
  touchId_ = -1;
  if (showBox_ && common::releasedOver(*t, showBox_->_btn)) {
    core::ModuleManager::switchModule(core::ModuleName::RECHARGE);
    return;
  }
  // A drag on the tabs chooses nothing.
  if (dragged || !tabList_->isTap(*t)) return;
  for (std::size_t i = 0; i < tabs_.size(); ++i)
    if (common::releasedOver(*t, tabs_[i])) return chose(static_cast<int>(i));
}

}  // namespace modules::vip
