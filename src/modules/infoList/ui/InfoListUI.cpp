/*
 * Draws the player's figures once from the stored role and hero data, then keeps currencies and
 * stamina current through messages. The "02008" reply supplies the time to the next stamina point,
 * a timer counts it down, and a role change replaces _role and corrects the number of missing
 * points. Buttons either switch to another module or open the stamina purchase, whose dialog lies
 * on _lockLayer above a veil and locks the HUD. destroy() has to undo the timer, the dialog with
 * its lock, and both listeners.
 */
#include "modules/infoList/ui/InfoListUI.h"

#include <algorithm>

#include "conf/GameConfig.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/TimerManager.h"
#include "data/DataManager.h"
#include "data/VipUtils.h"
#include "events/DataEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/SectNet.h"
#include "modules/infoList/InfoList.h"
#include "modules/role/Role.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/BootClock.h"
#include "platform/util/Trace.h"

namespace modules::infoList {

using core::MessageManager;
using core::ModuleName;
using core::MsgFunc;
using platform::Event;
using platform::EventListener;
using platform::TouchEvent;
using platform::Value;
using platform::text::HAlign;

namespace {
constexpr const char* kCountdown = "02008";
constexpr double kExpX = 200, kExpY = 250;

std::string field(const Value& v, const char* k) { return common::kit::field(v, k); }

// `need_time` and `vit_time` under `data` when there, else at the top, as the HUD reads them.
Value payload(const Value& reply) {
  const Value data = reply["data"];
  return data.isObject() && data.has("need_time") ? data : reply;
}
}  // namespace

InfoListUI::InfoListUI() {
  setName("infoListUI");
  _role = data::DataManager::getData("role_data");
  // Anything but an object is replaced by an empty one, so the sheet can still be built before
  // role data exists. The main hero gets the same treatment below.
  if (!_role.isObject()) _role = Value::object();
  const Value heroes = data::DataManager::heroList();
  if (heroes.isArray())
    for (const Value& h : heroes.items())
      if (h.isObject() && h["is_main"].toInt() == 1) {
        _mainHero = h;
        break;
      }
  if (!_mainHero.isObject()) _mainHero = Value::object();
  _mainHero.set("faction", _role["faction"]);

  auto bg = common::kit::imageFrom(&InfoList::assetManager(), "infoListBg");
  // Its top edge meets the information frame's tab bar, whose tabs and close mark stay whole.
  bg->setPosition(20, 182);
  bg->setTouchable(false);
  addChild(bg);
  _head = std::make_shared<common::TeamHeadBox>(_mainHero, 6);
  _head->setPosition(40, 190);
  _head->setTouchable(false);
  addChild(_head);

  _nameText = common::kit::text(200, 30, field(_role, "user_name"), 200, 190, HAlign::Left, 24, 0xFFFFFF);
  _levelText = common::kit::text(100, 30, field(_role, "level") + "级", 420, 190, HAlign::Left, 24, 0xFFFFFF);
  addChild(_nameText);
  addChild(_levelText);

  _expBar = common::kit::imageFrom(&InfoList::assetManager(), "infoExpBar");
  _expBar->setPosition(kExpX, kExpY);
  _expBar->setTouchable(false);
  addChild(_expBar);
  // The bar picture is always whole; this black quad hides its right end. With 25 of 100
  // experience the cover is 247.5 wide and starts at x 282.5, leaving 82.5 of the bar visible.
  _expCover = std::make_shared<platform::Quad>(1, 20, 0x000000);
  _expCover->setTouchable(false);
  const double w = expCoverWidth();
  _expCover->setVisible(w > 0);
  // The width never drops below 1, and a cover that should have no width is hidden instead.
  _expCover->setSize(std::max(w, 1.0), 20);
  _expCover->setPosition(kExpX + EXP_W - w, kExpY);
  addChild(_expCover);
  _expText = common::kit::text(EXP_W, 24, field(_mainHero, "curr_exp") + "/" + field(_mainHero, "next_exp"), kExpX,
                               kExpY - 2, HAlign::Center, 18, 0xFFFFFF);
  addChild(_expText);

  // The faction indexes a table, so a number outside it gives an empty name rather than a read
  // past the end.
  const int side = _role["faction"].toInt();
  const std::string sideName =
      side >= 0 && side < static_cast<int>(conf::GameConfig::SIDE_ID_TO_NAME.size())
          ? std::string(conf::GameConfig::SIDE_ID_TO_NAME[static_cast<std::size_t>(side)])
          : std::string();
  const Value title = data::DataManager::getConfigDataById("user_title", _role["title"]);
  _factionText = line("阵营：", sideName, 40, 320);
  _titleText = line("称号：", field(title, "title_name"), 330, 320);
  _powerText = line("战力：", field(_role, "fighting"), 40, 370);
  _powerAdd = addButton(250, 365, "power");
  _popularityText = line("声望：", field(_role, "curr_popularity"), 330, 370);
  _popularityAdd = addButton(540, 365, "popularity");
  _ybText = line("元宝：", field(_role, "yb"), 40, 420);
  _ybAdd = addButton(250, 415, "yb");
  _vouchersText = line("礼券：", field(_role, "vouchers"), 330, 420);
  _moneyText = line("银两：", field(_role, "money"), 40, 470);
  _moneyAdd = addButton(250, 465, "money");
  // The value starts empty because redrawVit() fills it, together with the time, at the end of the
  // constructor.
  _vitText = line("体力：", "", 330, 470);
  _vitAdd = addButton(540, 465, "vit");
  _timeText = common::kit::text(120, 26, "", 410, 502, HAlign::Left, 20, 0x00FF00);
  addChild(_timeText);

  // Counts the heroes marked is_fight, shown against the role's limit, for example 3/5.
  int fighting = 0;
  if (heroes.isArray())
    for (const Value& h : heroes.items())
      if (h.isObject() && h["is_fight"].toInt() == 1) ++fighting;
  _teamText = line("阵容：", std::to_string(fighting) + "/" + field(_role, "max_fight_number"), 40, 545);
  _vipText = line("VIP", field(_role, "vip_lv"), 330, 545);
  _vipBtn = std::make_shared<common::KitButton>("globalBtn1", true, 450, 625, "VIP");
  _vipBtn->sname = "vip";
  _vipBtn->addEventListener(TouchEvent::TOUCH, EventListener(this, &InfoListUI::onButton));
  addChild(_vipBtn);

  const Value move = data::DataManager::getConfigDataById("hero_skill", _mainHero["action_skill"]);
  const Value passive = data::DataManager::getConfigDataById("hero_passive_skill", _mainHero["passive_skill"]);
  _moveBox = std::make_shared<common::SkillBox>(_mainHero, Value::null(), 120, 640, 0, true);
  // A skill id without a configuration row is passed on as null, and its name below stays empty.
  _moveBox->changeData(_mainHero, move.isObject() ? move : Value::null());
  _passiveBox = std::make_shared<common::SkillBox>(_mainHero, Value::null(), 280, 640, 1, true);
  _passiveBox->changeData(_mainHero, passive.isObject() ? passive : Value::null());
  for (const auto& b : {_moveBox, _passiveBox}) {
    b->addEventListener(TouchEvent::TOUCH, EventListener(this, &InfoListUI::onSkillBox));
    addChild(b);
  }
  _moveName = common::kit::text(160, 26, field(move, "skill_name"), 90, 745, HAlign::Center, 20, 0xFFFFFF);
  _passiveName = common::kit::text(160, 26, field(passive, "skill_name"), 250, 745, HAlign::Center, 20, 0xFFFFFF);
  addChild(_moveName);
  addChild(_passiveName);

  // Added last, so the veil and the purchase dialog cover everything else on the sheet.
  _lockLayer = std::make_shared<platform::Sprite>();
  addChild(_lockLayer);

  // This needs _vitText and _timeText, so it can run only after both have been created.
  redrawVit();
  // The number of stamina points still to recover; onTick() uses it to decide whether another
  // countdown follows. It is 0 when stamina is at or above the maximum.
  _pointsLeft = std::max(0, _role["max_vit"].toInt() - _role["curr_vit"].toInt());
  MessageManager::addListener(kCountdown, MsgFunc(this, &InfoListUI::onCountdown));
  MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &InfoListUI::onRole));
  // Sent after the listener is in place, so the reply cannot be missed.
  common::sendRequest(Value::object({{"mod", 2}, {"act", 8}}));
}

// Places a fixed label with its value 80 to the right, and returns only the value, since the label
// never changes afterwards.
std::shared_ptr<platform::TextField> InfoListUI::line(const std::string& label, const std::string& value, double x,
                                                      double y) {
  addChild(common::kit::text(80, 30, label, x, y, HAlign::Left, 22, 0xE0C080));
  auto t = common::kit::text(150, 30, value, x + 80, y, HAlign::Left, 22, 0xFFFFFF);
  addChild(t);
  return t;
}

// The sname given here is what onButton() compares to find the action, so the two must agree.
common::KitButtonPtr InfoListUI::addButton(double x, double y, const char* sname) {
  auto b = std::make_shared<common::KitButton>("addBtn", true, x, y);
  b->sname = sname;
  b->addEventListener(TouchEvent::TOUCH, EventListener(this, &InfoListUI::onButton));
  addChild(b);
  return b;
}

double InfoListUI::expCoverWidth() const {
  const double next = _mainHero["next_exp"].toNumber();
  // Written as a negation so that NaN is caught along with zero and negative values. The cover is
  // then 0 wide and the bar looks full.
  if (!(next > 0)) return 0;
  // The clamp keeps the cover within the bar when the experience is negative or above the amount
  // needed.
  const double cur = std::clamp(_mainHero["curr_exp"].toNumber() / next, 0.0, 1.0);
  return EXP_W - cur * EXP_W;
}

std::string InfoListUI::countdownText(std::int64_t seconds) {
  if (seconds <= 0) return "";
  // 65 seconds give "01:05" and 6000 give "100:00", since minutes are not folded into hours.
  const std::int64_t m = seconds / 60, s = seconds % 60;
  return (m < 10 ? "0" : "") + std::to_string(m) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void InfoListUI::redrawVit() {
  _vitText->setText(field(_role, "curr_vit") + "/" + field(_role, "max_vit"));
  _timeText->setText(countdownText(_countdown));
}

void InfoListUI::onCountdown(const platform::Args& a) {
  const Value p = payload(a.empty() ? Value() : a[0]);
  // Stored even when need_time is 0, because it is the length of the countdowns that follow the
  // current one. A zero need_time leaves a running countdown as it is.
  _vitTime = p["vit_time"].toInt64();
  const std::int64_t need = p["need_time"].toInt64();
  if (need == 0) return;
  _countdown = need;
  // Sets the starting point for the elapsed time, which must be done before the first tick
  // subtracts it.
  _lastSecond = platform::bootSeconds();
  startTimer();
  redrawVit();
}

void InfoListUI::startTimer() {
  // Removing the function first keeps a single tick registered, however many replies arrive.
  stopTimer();
  core::TimerManager::getInstance().addFunction(platform::Callback<>(this, &InfoListUI::onTick), 1000);
  _ticking = true;
}

void InfoListUI::stopTimer() {
  core::TimerManager::getInstance().removeFunction(platform::Callback<>(this, &InfoListUI::onTick));
  _ticking = false;
}

void InfoListUI::onTick() {
  const std::int64_t now = platform::bootSeconds();
  // Subtracts the time that really passed rather than one second per call, so a delayed tick does
  // not make the display lag.
  _countdown -= now - _lastSecond;
  _lastSecond = now;
  if (_countdown <= 0) {
    // One point is counted as recovered. With 2 missing and the countdown at 0, 1 remains and the
    // next countdown starts from _vitTime; when none remain it stays at 0 and the time is blank.
    // The stamina figure itself comes from _role and is not raised here.
    _pointsLeft = std::max(0, _pointsLeft - 1);
    _countdown = _pointsLeft > 0 ? _vitTime : 0;
  }
  redrawVit();
}

void InfoListUI::onRole(const platform::Args&) {
  _role = data::DataManager::getData("role_data");
  if (!_role.isObject()) _role = Value::object();
  _ybText->setText(field(_role, "yb"));
  _vouchersText->setText(field(_role, "vouchers"));
  // The count is taken afresh from the role data, replacing what the ticks had estimated. Full
  // stamina also clears the countdown, so redrawVit() blanks the time.
  _pointsLeft = std::max(0, _role["max_vit"].toInt() - _role["curr_vit"].toInt());
  if (_pointsLeft == 0) _countdown = 0;
  redrawVit();
}

void InfoListUI::onButton(Event& e) {
  const auto* te = TouchEvent::cast(e);
  // currentTarget() is the button that holds the listener, even when the touch landed on a picture
  // or text inside it.
  auto* b = dynamic_cast<common::KitButton*>(e.currentTarget());
  if (!te || !b || !te->getTouch(b, platform::TouchPhase::Ended)) return;
  // The name is copied before any switch, since switching modules can destroy this sheet and its
  // buttons.
  const std::string s = b->sname;
  if (s == "power") core::ModuleManager::switchModule(ModuleName::HERO);
  else if (s == "yb") core::ModuleManager::switchModule(ModuleName::RECHARGE);
  else if (s == "money") core::ModuleManager::switchModule(ModuleName::HOCK);
  else if (s == "popularity") core::ModuleManager::switchModule(ModuleName::BIWUCHANG);
  else if (s == "vit") buy();
  else if (s == "vip")
    core::ModuleManager::switchModule(ModuleName::VIP, Value::object({{"back", ModuleName::ROLE_INFO}}));
}

void InfoListUI::onSkillBox(Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* box = dynamic_cast<common::SkillBox*>(e.currentTarget());
  if (!te || !box || !te->getTouch(box, platform::TouchPhase::Ended)) return;
  // The switch destroys this sheet; the role page's host enters the child once the page shows.
  if (box == _moveBox.get()) role::Role::openChild(ModuleName::ACTION_SKILL);
  else role::Role::openChild(ModuleName::MENTAL, Value::object({{"choseHero", _mainHero}}));
}

// Checks run from cheap to specific: a dialog already open, full stamina, the row for the player's
// VIP level, the purchase limit, then the price. Each failure ends without a veil or a lock, and
// all but the first show a message.
void InfoListUI::buy() {
  if (_alert) return;
  const int buys = _role["vit_buy_times"].toInt();
  if (_role["curr_vit"].toInt() >= _role["max_vit"].toInt()) return common::PublicMsgBox::send(FULL);
  Value row;
  for (const Value& r : data::VipUtils::getInstance().rowsOfCode(data::VipUtils::CODE_TLGM))
    if (r.isObject() && r["vip_lv"].toInt() == _role["vip_lv"].toInt()) {
      row = r;
      break;
    }
  if (!row.isObject()) {
    JH_TRACE("infoList", "no stamina purchase row for VIP ", field(_role, "vip_lv"));
    return common::PublicMsgBox::send(NO_VIT);
  }
  const int times = row["times"].toInt();
  // The limit message comes from the row itself, so its wording can differ between VIP levels.
  if (buys >= times) return common::PublicMsgBox::send(field(row, "tips"));
  // The price is asked for the coming purchase: with 2 made out of 5, it is that of the third, and
  // the dialog says 3 are left. The result is text, and "err" means there is no price.
  const std::string price = data::DataManager::getCostNumByTypeAndTime(3, buys + 1);
  if (price == "err") {
    JH_TRACE("infoList", "no price for stamina purchase ", buys + 1);
    return common::PublicMsgBox::send(NO_VIT);
  }
  // Creating the veil and locking the HUD belong together, because closeAlert() takes the veil as
  // the sign that a lock must be released.
  _veil = std::make_shared<platform::Quad>(640, 960, 0x000000);
  _veil->setAlpha(0.7);
  _lockLayer->addChild(_veil);
  if (auto hud = bottommenu::BottomMenu::current()) hud->lock();
  _alert = std::make_shared<common::PublicAlert>(
      3, "是否花费" + price + "元宝回复体力？（还能购买" + std::to_string(times - buys) + "次）");
  _alert->setPosition((640 - _alert->width()) / 2, (960 - _alert->height()) / 2);
  _alert->addEventListener(common::PublicAlert::OK, EventListener(this, &InfoListUI::onBuyOk));
  _alert->addEventListener(common::PublicAlert::CLOSE, EventListener(this, &InfoListUI::onBuyClose));
  _lockLayer->addChild(_alert);
}

// Can be called with nothing open. Resetting _veil means one unlock for each dialog, even when
// destroy() follows an answer.
void InfoListUI::closeAlert() {
  if (_alert) _alert->removeFromParent(true);
  _alert.reset();
  if (_veil) {
    _veil->removeFromParent(true);
    _veil.reset();
    if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
  }
}

// Only the request is sent; the figures on the sheet change when new role data reaches onRole().
void InfoListUI::onBuyOk(Event&) {
  closeAlert();
  common::sendRequest(Value::object({{"mod", 4}, {"act", 28}}));
}

void InfoListUI::onBuyClose(Event&) { closeAlert(); }

// The timer and listeners refer to this object, so they are removed before the base class tears
// the view down. Closing the dialog also frees the HUD when the sheet is left with the purchase
// still open.
void InfoListUI::destroy() {
  stopTimer();
  closeAlert();
  MessageManager::removeListener(kCountdown, MsgFunc(this, &InfoListUI::onCountdown));
  MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &InfoListUI::onRole));
  core::View::destroy();
}

}  // namespace modules::infoList
