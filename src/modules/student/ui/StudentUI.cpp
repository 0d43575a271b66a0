/*
 * Shows the tabs that the player's identity allows and keeps at most one page module open above
 * them. Reaching the stage sends the identity request; its reply arrives as STUDENT_ROLE, replaces
 * the record, rebuilds the strip and opens the status page. A tap then closes the open page and
 * enters the tab's own, while the return tab opens a dialog instead. The name in _enterModName is
 * the link between opening a page and closing it, so both go through enterPage and closePage.
 */
#include "modules/student/ui/StudentUI.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/SectNet.h"
#include "modules/common/WidgetTextures.h"
#include "modules/student/Student.h"
#include "platform/util/Trace.h"

namespace modules::student {

using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using platform::Value;

namespace {

// Ties a tab id to the module it opens; withRecord tells whether that module receives the identity
// record or an undefined value.
struct TabPage {
  const char* id;
  const char* page;  // none for the return to the wanderer identity
  bool withRecord;
};
// Ids "4" and "10" open the same module but stay apart, because the id also names the tab's
// texture.
constexpr TabPage kPages[] = {
    {"1", ModuleName::STUDENT_STATUS, false}, {"2", ModuleName::STUDENT_LOOT, true},
    {"3", ModuleName::STUDENT_SAVE, true},    {"4", ModuleName::STUDENT_LEARN, true},
    {"5", nullptr, false},                    {"6", ModuleName::STUDENT_REBEL, true},
    {"7", ModuleName::STUDENT_TALK, true},    {"8", ModuleName::STUDENT_OUT, false},
    {"9", ModuleName::STUDENT_TEACH, false},  {"10", ModuleName::STUDENT_LEARN, true},
};

// Gives null for an id outside the table, which onTab ignores.
const TabPage* pageOf(const std::string& id) {
  for (const auto& p : kPages)
    if (id == p.id) return &p;
  return nullptr;
}

}  // namespace

// Each set starts with "1", the status tab, and onIdentity relies on that: it opens the status
// page without asking the strip which tab is chosen. Status 2, for example, gives "1", "7", "10",
// "6", "5".
std::vector<std::string> StudentUI::tabsOf(const Value& userStatus) {
  const double s = userStatus.toNumber();
  if (s == 1) return {"1", "2", "3", "4"};
  if (s == 2) return {"1", "7", "10", "6", "5"};
  if (s == 3) return {"1", "2", "3", "7", "9", "8"};
  return {};
}

StudentUI::StudentUI() {
  setName("studentUI");
  stripBg_ = common::sharedImage("buttomBg2");
  stripBg_->setName("buttomBg2");
  stripBg_->setY(STRIP_Y);
  addChild(stripBg_);
  light_ = std::make_shared<platform::Image>(common::textureFrom(&Student::assetManager(), "light"));
  light_->setName("light");
  light_->setTouchable(false);
  light_->setVisible(false);
  addChild(light_);
  // Both listeners are in place before the view can reach the stage and send its request.
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_ROLE, core::MsgFunc(this, &StudentUI::onIdentity));
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_NEED_REFRESH,
                                    core::MsgFunc(this, &StudentUI::onNeedRefresh));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &StudentUI::onAdded));
}

void StudentUI::onAdded(platform::Event&) {
  // Hiding and showing the module adds the same view to the stage again; asked_ keeps that from
  // sending a second request.
  if (asked_ || destroyed_) return;
  asked_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &StudentUI::onAdded));
  askIdentity();
}

void StudentUI::askIdentity() {
  if (!destroyed_) common::sendRequest(Value::object({{"mod", 6}, {"act", 70}}));
}

void StudentUI::onNeedRefresh(const platform::Args&) { askIdentity(); }

void StudentUI::onIdentity(const platform::Args& a) {
  // A reply without an object changes nothing: the old record, strip and page stay.
  const Value data = a.empty() ? Value() : a[0]["data"];
  if (!data.isObject()) {
    JH_TRACE("student", "identity reply without a record");
    return;
  }
  record_ = data;
  // Obtained on every reply, so that the battle module listens before any page asks a battle.
  auto fight = ModuleManager::getModule(ModuleName::FIGHT);
  // During a battle the new record is kept, but the strip and the open page are left alone.
  if (fight && fight->isShow()) return;
  rebuildStrip();
  closePage();
  // An identity without a tab set has no page either.
  if (strip_->buttons().empty()) return;
  enterPage(ModuleName::STUDENT_STATUS, Value());
}

void StudentUI::rebuildStrip() {
  // The old strip is taken down completely first, since tabs may differ in number and kind between
  // identities.
  if (strip_) {
    strip_->distory();
    strip_->removeEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &StudentUI::onTab));
    strip_->removeFromParent(true);
    strip_.reset();
  }
  strip_ = std::make_shared<common::NavButtomGroup>(0);
  strip_->setName("studentStrip");
  const auto ids = tabsOf(record_["user_status"]);
  if (ids.empty()) JH_TRACE("student", "no tabs for the identity ", record_["user_status"].toText());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto tex = common::textureFrom(&Student::assetManager(), ids[i]);
    auto b = std::make_shared<common::ButtomItem>(tex, false);
    b->sname = ids[i];
    b->setName("tab" + ids[i]);
    // The tabs sit in the middle of equal slots. Four tabs get 160 each and stand at 80, 240, 400
    // and 560; five get 128 each and start at 64.
    b->setPosition(STRIP_W * (static_cast<double>(i) + 0.5) / static_cast<double>(ids.size()), TAB_Y);
    strip_->addBtn(b, tex, i == 0 ? 1 : 0);
  }
  addChild(strip_);
  // The new strip was added above the marker, so the marker is brought back to the top.
  setChildIndex(light_.get(), numChildren() - 1);
  // Runs before onTab listens, so that a click sent from here opens no page; onIdentity opens the
  // first one itself.
  strip_->chickClick();
  strip_->addEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &StudentUI::onTab));
  placeMarker();
}

void StudentUI::placeMarker() {
  const auto& tab = strip_ ? strip_->chickBtn : nullptr;
  light_->setVisible(tab != nullptr);
  if (!tab) return;
  // Tabs are placed by their centre: the marker is centred under that point, with its top at the
  // tab's lower edge. A marker 40 wide under a tab at 80 starts at 60.
  light_->setPosition(tab->x() - light_->width() / 2, tab->y() + tab->_bg->quadHeight() / 2);
}

void StudentUI::onTab(platform::Event&) {
  if (!strip_ || !strip_->chickBtn) return;
  placeMarker();
  const TabPage* p = pageOf(strip_->chickBtn->sname);
  if (!p) return;
  // The return tab leaves the open page standing behind its dialog, though the marker has already
  // moved.
  if (!p->page) {
    openReturnDialog();
    return;
  }
  // The old page must go first, because enterPage overwrites the only name closePage can work
  // from. Tapping the current tab therefore closes its page and enters it anew.
  closePage();
  enterPage(p->page, p->withRecord ? record_ : Value());
}

void StudentUI::closePage() {
  if (_enterModName.empty()) return;
  const std::string name = _enterModName;
  // Cleared before the module is destroyed, so a nested call finds nothing left to close.
  _enterModName.clear();
  if (auto m = ModuleManager::getModule(name, false)) m->destroy();
}

void StudentUI::enterPage(const std::string& name, const Value& arg) {
  // Noted before the module is entered, so closePage can find the page even while it is still
  // opening.
  _enterModName = name;
  ModuleManager::enterModule(name, arg);
}

void StudentUI::openReturnDialog() {
  // One dialog at a time. This also keeps the menu's lock here paired with the unlock in
  // closeDialog.
  if (dialog_) return;
  if (auto hud = bottommenu::BottomMenu::current()) hud->lock();
  dialog_ = std::make_shared<common::PublicAlert>(3, "是否花费50元宝恢复游侠身份？");
  // Centred on a 640 by 960 screen.
  dialog_->setPosition((640 - dialog_->frame->panelWidth()) / 2, (960 - dialog_->frame->panelHeight()) / 2);
  dialog_->addEventListener(common::PublicAlert::OK, platform::EventListener(this, &StudentUI::onReturnOk));
  dialog_->addEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &StudentUI::onReturnCancel));
  core::Layer3DManager::getInstance().addToAlertLayer(dialog_, true);
}

void StudentUI::closeDialog() {
  if (!dialog_) return;
  auto keep = dialog_;  // it may be dispatching the event that closes it
  core::Layer3DManager::getInstance().removeToAlertLayer(dialog_);
  dialog_->removeEventListener(common::PublicAlert::OK, platform::EventListener(this, &StudentUI::onReturnOk));
  dialog_->removeEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &StudentUI::onReturnCancel));
  dialog_->dispose();
  dialog_.reset();
  if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
}

// The server charges and answers nothing the host reads; the strip stays as it is.
void StudentUI::onReturnOk(platform::Event&) {
  common::sendRequest(Value::object({{"mod", 6}, {"act", 85}}));
  closeDialog();
}

void StudentUI::onReturnCancel(platform::Event&) {
  closeDialog();
  // The reply rebuilds the strip, which takes the marker off the return tab and opens the status
  // page again.
  askIdentity();
}

void StudentUI::destroy() {
  if (destroyed_) return;
  closePage();
  closeDialog();
  // From here on askIdentity and onAdded do nothing.
  destroyed_ = true;
  core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_ROLE, core::MsgFunc(this, &StudentUI::onIdentity));
  core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_NEED_REFRESH,
                                       core::MsgFunc(this, &StudentUI::onNeedRefresh));
  if (strip_) {
    strip_->distory();
    strip_->removeEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &StudentUI::onTab));
  }
  View::destroy();
}

}  // namespace modules::student
