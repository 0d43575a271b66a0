/*
 * Lays out one hero's window in the constructor and then answers touches. The mode picks the
 * bottom buttons, and each button carries a name that onButton turns into a bus message, a module
 * switch, a chat target or a server request. Recruiting runs in steps: recruitRefusal checks
 * ownership and counts, lock puts up the question, and onAlertOk sends the request. A set _alert
 * marks a question as open; lock sets it and unlock clears it, so both answers and destroy go
 * through unlock.
 */
#include "modules/heroInfo/ui/HeroInfoUI.h"

#include <algorithm>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/KitSupport.h"
#include "modules/common/LockLayer.h"
#include "modules/common/PageHead.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/TitleBox.h"
#include "modules/common/VeiledQuestion.h"
#include "modules/heroInfo/HeroInfo.h"
#include "modules/heroVisit/HeroVisitUI.h"
#include "modules/role/ui/TempleLinks.h"
#include "platform/display/TouchEvent.h"

namespace modules::heroInfo {

using core::MessageManager;
using platform::Event;
using platform::EventListener;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;

namespace {
// Left edge of the right-hand column, shared by the move's name, its box, its short text and the
// hero's description.
constexpr double kRightX = 380;
constexpr const char* kRecruited = "已经招募过此侠客";
constexpr const char* kNoSouls = "元神数量不足";
constexpr const char* kNoTokens = "侠客令及元神数量不足，拜访可获得侠客令";
constexpr const char* kAsk = "是否确认招募此侠士？";
constexpr const char* kAskTokens = "是否确认招募此侠士？（招募侠士优先消耗侠客令）";

// The role field of a token item: "token" + its place in the soul group ("" outside it).
std::string tokenField(int itemId) {
  const auto& g = heroVisit::HeroVisitUI::SOUL_GROUP;
  const auto it = std::find(g.begin(), g.end(), itemId);
  // The first place in the group gives "" as well, so the numbering starts at "token1"; an id at
  // index 2 gives "token2".
  if (it == g.end() || it == g.begin()) return std::string();
  return "token" + std::to_string(it - g.begin());
}
}  // namespace

HeroInfoUI::HeroInfoUI(Value args) : _args(std::move(args)) {
  // Without a chosen hero an empty object stands in, so that the `hero_id` step and the field
  // reads below still have an object to work on.
  _hero = _args.get("choseHero");
  if (!_hero.isObject()) _hero = Value::object();
  _mode = _args.get("type").toInt();
  _recruitData = _args.get("recruitData");
  _role = _args.get("role");
  // A table row answers to `hero_id` as a record does.
  if (!_hero.has("hero_id")) _hero.set("hero_id", _hero.get("id"));

  common::addBackdrop(*this);
  auto title = std::make_shared<common::TitleBox>("人物信息");
  title->setPosition(0, 90);
  addChild(title);
  _closeBtn = common::addCloseImage(*this, 560, 95, EventListener(this, &HeroInfoUI::onClose));
  auto probg = common::kit::imageFrom(&HeroInfo::assetManager(), "probg");
  probg->setPosition(20, 170);
  addChild(probg);

  auto bodyBg = common::kit::image("body_bg");
  bodyBg->setPosition(30, 180);
  addChild(bodyBg);
  _bodyArea = std::make_shared<common::BodyArea>(_hero, std::string(), false, 1);
  _bodyArea->setScale(0.92);
  _bodyArea->setPosition(35, 185);
  addChild(_bodyArea);

  // Recruit mode alone passes 1 as the first argument, and another player's hero alone passes
  // false as the last.
  _heroProBox = std::make_shared<common::HeroProBox>(_mode == 1 ? 1 : 0, false, _mode != 2);
  _heroProBox->setPosition(30, 520);
  _heroProBox->setVal(_hero);
  _heroProBox->addEventListener(common::HeroProBox::GOTO_HERO_BREAK, EventListener(this, &HeroInfoUI::onBreak));
  addChild(_heroProBox);

  // Recruit mode shows what is owned against what is needed: with 3 tokens and a `sum_number` of
  // 10 the text ends in "3/10". The token text is left out, and _tokenText stays null, when the
  // item has no token field.
  if (_mode == 1) {
    const std::string sum = common::kit::field(_recruitData, "sum_number");
    const std::string token = tokenField(_recruitData.get("token_item_id").toInt());
    if (!token.empty()) {
      _tokenText = common::kit::text(180, 26, "侠客令" + common::kit::field(_role, token) + "/" + sum, 40, 740);
      addChild(_tokenText);
    }
    // Souls are counted in the bag, while the token count above comes from the role handed in with
    // the arguments.
    const auto souls = data::DataManager::getBagNumByItemId(_recruitData.get("soul_item_id"));
    _soulText = common::kit::text(180, 26, "元神" + std::to_string(souls) + "/" + sum, 230, 740);
    addChild(_soulText);
  }

  // Four growth rates, right-aligned and 32 apart, so they stand at y 200, 232, 264 and 296.
  double y = 200;
  for (const char* key : {"hp_rate", "attk_rate", "df_rate", "agile_rate"}) {
    auto t = common::kit::text(120, 26, common::kit::field(_hero, key), 480, y, platform::text::HAlign::Right,
                               20, 0x000000);
    _rates.push_back(t);
    addChild(t);
    y += 32;
  }

  // Without a table row for the move, its name, box and text are never made. _skillBox then stays
  // null, which is why destroy tests it; onSkillTouch needs no test, as it is registered only
  // here.
  const Value move = data::DataManager::getConfigDataById("hero_skill", _hero.get("action_skill"));
  if (move.isObject()) {
    _skillName = common::kit::text(210, 26, common::kit::field(move, "skill_name"), kRightX, 340);
    addChild(_skillName);
    _skillBox = std::make_shared<common::SkillBox>(_hero, move, kRightX, 370, 0, true);
    _skillBox->addEventListener(TouchEvent::TOUCH, EventListener(this, &HeroInfoUI::onSkillTouch));
    addChild(_skillBox);
    _skillDetail = common::kit::text(210, 50, common::kit::field(move, "simple_detail"), kRightX, 470);
    addChild(_skillDetail);
  }
  // The description is read from the hero table by template id and not from the hero's own record.
  const Value row = data::DataManager::getConfigDataById("hero", Value(templateId()));
  _detail = common::kit::text(210, 100, common::kit::field(row, "hero_detail"), kRightX, 530);
  addChild(_detail);

  // Any mode other than 1 and 2 gets the buttons of the player's own hero.
  if (_mode == 1) {
    button("招募", "getHero", 120);
    button("闯荡", "fightBtn", 380);
  } else if (_mode == 2) {
    if (_role.get("type").toInt() == 1) {
      button("返回", "backBtn", 250);
    } else {
      button("加好友", "addFriend", 120);
      button("私聊", "privateChat", 380);
    }
  } else {
    button("更换", "changeTeam", 120);
    button("传功", "deliverPower", 380);
  }
  // Added last, so that the question placed in it lies over everything the constructor has built.
  _lockLayer = std::make_shared<platform::Sprite>();
  addChild(_lockLayer);
}

// A recruitable hero is a table row whose own `id` is the template. In the other modes the
// record's `id` can name one owned hero, so the template is taken from `hero_id`.
int HeroInfoUI::templateId() const { return (_mode == 1 ? _hero.get("id") : _hero.get("hero_id")).toInt(); }

common::KitButtonPtr HeroInfoUI::button(const std::string& caption, const std::string& sname, double x) {
  // Centred so that the button's lower edge meets the HUD's top and its rule does not cross it.
  constexpr double kButtonsY = 782;
  auto b = std::make_shared<common::KitButton>("globalBtn1", true, x, kButtonsY, caption);
  // onButton decides by this name and not by the caption, so a new button needs a branch there
  // with the same text.
  b->sname = sname;
  b->addEventListener(TouchEvent::TOUCH, EventListener(this, &HeroInfoUI::onButton));
  _buttons.push_back(b);
  addChild(b);
  return b;
}

void HeroInfoUI::onButton(Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* b = dynamic_cast<common::KitButton*>(e.currentTarget());
  // One listener serves all the buttons, so the pressed one is found through currentTarget. The
  // action runs when the finger goes down, not when it is lifted.
  if (!te || !b || !te->getTouch(b, TouchPhase::Began)) return;
  const std::string s = b->sname;
  if (s == "changeTeam") {
    MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE,
                             Value::object({{"page", core::ModuleName::TEAM}, {"id", 1}}));
  } else if (s == "deliverPower") {
    // The receiver finds the hero two levels down, under `data` and then `heroData`.
    MessageManager::dispatch(TRANS_POWER, Value::object({{"data", Value::object({{"heroData", _hero}})}}));
  } else if (s == "getHero") {
    recruit();
  } else if (s == "fightBtn") {
    core::ModuleManager::switchModule(core::ModuleName::FUBEN);
  } else if (s == "backBtn") {
    MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
  } else if (s == "addFriend") {
    core::net::GameNet::getinstance().sendMsg(
        Value::object({{"mod", 7}, {"act", 32}, {"friend_id", _role.get("user_id")}}));
  } else if (s == "privateChat") {
    // Without a current bottom menu the press does nothing.
    if (auto hud = bottommenu::BottomMenu::current()) hud->setToUser(common::kit::field(_role, "user_name"));
  }
}

void HeroInfoUI::onClose(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (te && te->getTouch(_closeBtn.get(), TouchPhase::Began)) MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
}

void HeroInfoUI::onSkillTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te) return;
  // The tip lives as long as the finger is down: Began builds it and Ended takes it away.
  if (te->getTouch(_skillBox.get(), TouchPhase::Began)) {
    const Value move = data::DataManager::getConfigDataById("hero_skill", _skillBox->_heroData.get("action_skill"));
    // A tip can be left over if its touch never reported Ended; it goes first, so that at most one
    // is shown.
    if (_tips) _tips->removeFromParent(true);
    _tips = std::make_shared<common::TipsArea>(
        Value::object({{"name", move.get("skill_name")}, {"desc", move.get("skill_desc")}}));
    // Centred across the 640 wide page with its lower edge on the box's top: a tip 240 wide gets x
    // 200.
    _tips->setPosition((640 - _tips->width()) / 2, _skillBox->y() - _tips->height());
    addChild(_tips);
  } else if (te->getTouch(_skillBox.get(), TouchPhase::Ended) && _tips) {
    _tips->removeFromParent(true);
    _tips.reset();
  }
}

// Tokens and `hero_ids` as the window was opened with; souls as the bag holds them now.
std::string HeroInfoUI::recruitRefusal() const {
  // Ownership is tested before the counts, so a hero already recruited gives this message even
  // when souls are short too.
  if (common::kit::listHolds(common::kit::field(_role, "hero_ids"), std::to_string(templateId()))) return kRecruited;
  const double sum = _recruitData.get("sum_number").toNumber();
  const double souls = static_cast<double>(data::DataManager::getBagNumByItemId(_recruitData.get("soul_item_id")));
  const int item = _recruitData.get("item_id").toInt();
  // Without a token item the souls alone must reach the sum; having exactly the sum is enough.
  if (item == 0) return sum > souls ? kNoSouls : "";
  const std::string token = tokenField(item);
  const double tokens = token.empty() ? 0 : _role.get(token).toNumber();
  // Tokens and souls count together: for a sum of 10, 6 souls and 3 tokens are refused, while 6
  // and 4 pass. An item without a token field adds 0.
  return sum > souls + tokens ? kNoTokens : "";
}

void HeroInfoUI::recruit() {
  const std::string refusal = recruitRefusal();
  if (!refusal.empty()) return common::kit::toast(refusal);
  // The question that mentions tokens being spent first is used only when the recruit data names
  // an item.
  lock(_recruitData.get("item_id").toInt() == 0 ? kAsk : kAskTokens);
}

void HeroInfoUI::lock(const std::string& question) {
  // A further press while a question is open is ignored; a second one would overwrite the pointers
  // that unlock needs to remove the first.
  if (_alert) return;
  auto q = common::askOverHud(*_lockLayer, question, EventListener(this, &HeroInfoUI::onAlertOk),
                              EventListener(this, &HeroInfoUI::onAlertClose));
  _veil = q.veil;
  _alert = q.alert;
}

// Takes down the alert and its veil and lifts the HUD cover; each pointer is tested, so a missing
// part is skipped.
void HeroInfoUI::unlock() {
  if (_alert) _alert->removeFromParent(true);
  _alert.reset();
  if (_veil) _veil->removeFromParent(true);
  _veil.reset();
  common::coverHud(false);
}

void HeroInfoUI::onAlertClose(Event&) { unlock(); }

void HeroInfoUI::onAlertOk(Event&) {
  // The question is closed before the request goes out, so _alert is empty again while the reply
  // is awaited.
  unlock();
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->show();
  core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 3}, {"act", 7}, {"hero_id", templateId()}}));
}

void HeroInfoUI::onBreak(Event&) {
  // The listener is dropped before the page opens, so the breakthrough link works once for each
  // time this window is built.
  _heroProBox->removeEventListeners(common::HeroProBox::GOTO_HERO_BREAK);
  role::TempleLinks::heroBreakShow(_hero);
}

void HeroInfoUI::destroy() {
  // An open question has to be closed here, or the HUD would stay covered after the window has
  // gone.
  if (_alert) unlock();
  for (auto& b : _buttons) b->removeEventListeners(TouchEvent::TOUCH);
  if (_skillBox) _skillBox->removeEventListeners(TouchEvent::TOUCH);
  // The listeners and the attribute box are released while the children still exist; the base
  // class takes down the view last.
  if (_heroProBox) _heroProBox->distory();
  core::View::destroy();
}

}  // namespace modules::heroInfo
