/*
 * Lets the player pick one of the main hero's moves and asks the server to equip it. The
 * constructor builds the boxes from the role's comma-separated skills and marks the move in use. A
 * tap on a box updates the area's choice and the text panel, and the change button sends the
 * chosen id. The hero record is altered only when the reply confirms it, after which a message
 * asks for the window to be closed. The reply listener and the timeout callback point at this
 * object, so destroy must take both away.
 */
#include "modules/actionSkill/ui/ActionSkillUI.h"

#include "core/ILoadingBar.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/actionSkill/ActionSkill.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/WaitBar.h"
#include "platform/display/TouchEvent.h"

namespace modules::actionSkill {

using core::MessageManager;
using platform::TouchEvent;
using platform::Value;

namespace {
constexpr const char* kReply = "03005";
// Folds an empty id and an unknown id into one null result, so callers have a single case to test.
Value moveRow(const std::string& id) {
  if (id.empty()) return Value::null();
  const Value row = data::DataManager::getConfigDataById(data::DataManager::T_SKILL, Value(id));
  return row.isNullish() ? Value::null() : row;
}
}  // namespace

ActionSkillUI::ActionSkillUI(Value) {
  _pageBg = std::make_shared<common::CommonBg>(640, 860);
  _pageBg->setPosition(0, 100);
  addChild(_pageBg);
  _bg = common::kit::imageFrom(&ActionSkill::assetManager(), "actionSkillBg");
  _bg->setPosition(20, 200);
  addChild(_bg);
  _title = common::kit::text(200, 40, "绝招", 220, 150, platform::text::HAlign::Center, 30, 0xFFFFFF);
  addChild(_title);
  _closeBtn = common::addCloseImage(*this, 560, 147, platform::EventListener(this, &ActionSkillUI::onClose), 60);

  _mainHero = data::DataManager::getMainHeroData();
  const std::string skills = common::kit::field(data::DataManager::getData("role_data"), "skills");
  _actionSkillArea = std::make_shared<ActionSkillArea>();
  _actionSkillArea->setPosition(30, 260);
  addChild(_actionSkillArea);
  std::size_t from = 0;
  for (int i = 0; i < MAX_SKILL_NUM; ++i) {
    std::string entry;
    // Cuts one entry per box. npos marks the list as used up, so the remaining boxes come out
    // empty and locked. "12,,7" fills the first and third boxes and locks the second.
    if (from != std::string::npos && from <= skills.size()) {
      const std::size_t at = skills.find(',', from);
      entry = skills.substr(from, at == std::string::npos ? std::string::npos : at - from);
      from = at == std::string::npos ? std::string::npos : at + 1;
    }
    Value row = moveRow(entry);
    // A missing move, and a row of type 0, show the lock and take no touches.
    const bool locked = row.isNullish() || row.get("type").toInt() == 0;
    if (row.isNullish()) row = Value::object({{"type", 0}});
    auto box = std::make_shared<common::SkillBox>(_mainHero, row, 100.0 * i, 0, 0, true);
    box->setTouchable(!locked);
    if (!locked) box->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &ActionSkillUI::onBoxTouch));
    _boxes.push_back(box);
    _actionSkillArea->addSkillBox(box);
  }
  const Value current = moveRow(common::kit::field(_mainHero, "action_skill"));
  _content = std::make_shared<ActionSkillScrollContent>(current);
  _content->setPosition(60, 420);
  addChild(_content);
  // The current move may be absent from the role's list; the panel then shows its text with no box
  // marked.
  if (!current.isNullish()) _actionSkillArea->setChoseBySkillId(current.get("id"));

  _changeBtn = std::make_shared<common::KitButton>("globalBtn1", true, 230, 700, "更换");
  _changeBtn->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &ActionSkillUI::onChange));
  // Without a main hero there is nobody to give a move to.
  _changeBtn->setTouchable(!_mainHero.isNullish());
  addChild(_changeBtn);
}

void ActionSkillUI::onBoxTouch(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* target = dynamic_cast<common::SkillBox*>(e.currentTarget());
  if (!te || !target || !te->getTouch(target, platform::TouchPhase::Began)) return;
  // The event carries a raw pointer, so the loop finds the shared pointer that the area needs to
  // hold.
  for (auto& b : _boxes) {
    if (b.get() != target || !ActionSkillArea::choosable(*b)) continue;
    _actionSkillArea->setChoseBox(b);
    _content->changeData(b->_skillData);
  }
}

void ActionSkillUI::onChange(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || !te->getTouch(_changeBtn.get(), platform::TouchPhase::Began)) return;
  if (!_actionSkillArea->choseBox) return;
  // The id is stored at sending time, because the reply is only checked for success and the chosen
  // box could have changed by then.
  _sentSkill = _actionSkillArea->choseBox->_skillData.get("id");
  // Blocks a second request while this one is waiting.
  _changeBtn->setTouchable(false);
  common::loadingBar(true);
  if (auto* bar = common::waitBar(false)) bar->timedOut().add(platform::Callback<>(this, &ActionSkillUI::onBarTimedOut));
  // Registered before sending, so that even an immediate reply finds its listener.
  MessageManager::addListener(kReply, core::MsgFunc(this, &ActionSkillUI::onReply));
  core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 3}, {"act", 5}, {"skill_id", _sentSkill}}));
}

// The wait gave up: "更换" takes a tap again; a late reply is still handled.
void ActionSkillUI::onBarTimedOut() {
  // Removed here because the next tap adds it again.
  if (auto* bar = common::waitBar(false)) bar->timedOut().remove(platform::Callback<>(this, &ActionSkillUI::onBarTimedOut));
  _changeBtn->setTouchable(!_mainHero.isNullish());
}

void ActionSkillUI::onReply(const platform::Args& a) {
  // Listener and timeout callback serve one request, so both go before the result is looked at,
  // whether it succeeded or not.
  MessageManager::removeListener(kReply, core::MsgFunc(this, &ActionSkillUI::onReply));
  if (auto* bar = common::waitBar(false)) bar->timedOut().remove(platform::Callback<>(this, &ActionSkillUI::onBarTimedOut));
  common::loadingBar(false);
  const Value reply = a.empty() ? Value() : a[0];
  // Only a real boolean true counts as success; a missing field, 1 or "true" changes nothing.
  if (!reply.get("data").strictEquals(Value(true))) return;
  // Fetched again rather than taken from _mainHero, so that the move is written to the record held
  // now, not to the one from when the window opened.
  Value hero = data::DataManager::getMainHeroData();
  if (hero.isNullish()) return;
  hero.set("action_skill", _sentSkill);
  data::DataManager::setHeroDataById(hero.get("id"), hero);
  // The role page destroys this window here.
  MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
}

void ActionSkillUI::onClose(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || !te->getTouch(_closeBtn.get(), platform::TouchPhase::Began)) return;
  MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
}

void ActionSkillUI::destroy() {
  // The window can be closed while a request is waiting; a late reply or timeout would otherwise
  // call into a destroyed object.
  MessageManager::removeListener(kReply, core::MsgFunc(this, &ActionSkillUI::onReply));
  if (auto* bar = common::waitBar(false)) bar->timedOut().remove(platform::Callback<>(this, &ActionSkillUI::onBarTimedOut));
  // Stops the panel's tweens before the base class tears down the view.
  if (_content) _content->destroy();
  core::View::destroy();
}

}  // namespace modules::actionSkill
