/*
 * Turns drags of heads into formation requests and keeps the page in step with the hero store. The
 * touch handlers move a head and let the field judge the drop; the field's POS_CHANGE leads to
 * onPosChange, which notes the change in _sent and sends it, in some swaps after a question to the
 * player. An accepted reply writes the moved hero's place, and the hero data change writes the
 * displaced hero's too and clears _sent. A refused change rebuilds the heads from the store.
 * _dragTouch is shared by field and bench, so one finger drags at a time.
 */
#include "modules/team/ui/TeamUI.h"

#include <algorithm>

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/WaitBar.h"
#include "modules/guide/GuideSteps.h"
#include "modules/team/Team.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::team {

using common::TeamHeadBox;
using common::TeamHeadBoxPtr;
using core::MessageManager;
using core::MsgFunc;
using platform::Event;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;

namespace {
// send() starts listening for this message just before it sends mod 3, act 8.
constexpr const char* kReply = "03008";
Value role() { return data::DataManager::getData("role_data"); }
Value heroes() { return data::DataManager::getData("hero_data").get("data").get("hero"); }
platform::ImagePtr teamImage(const char* name) { return common::kit::imageFrom(&Team::assetManager(), name); }
// Centres the head under the finger: a head 100 points wide touched at global x 320 gets x 270.
// Global points serve as the head's own position, which holds as long as its parents stand
// unscaled at the origin.
void follow(TeamHeadBox& head, const platform::Touch& t) {
  head.setPosition(t.globalX - head.width() / 2, t.globalY - head.height() / 2);
}
}  // namespace

TeamUI::TeamUI(Value) { build(); }

void TeamUI::build() {
  _title = common::kit::text(200, 40, "组队", 220, 150, platform::text::HAlign::Center, 30, 0xFFFFFF);
  addChild(_title);
  // The close button's 60 points fill the lessons' patch at (550, 147) with room to spare.
  _closeBtn = common::addCloseImage(*this, 560, 147, platform::EventListener(this, &TeamUI::onClose), 60);
  _benchBg = teamImage("teamBench");
  _benchBg->setSize(640, 130);
  _benchBg->setPosition(0, 690);
  addChild(_benchBg);
  _posLeft = teamImage("posLeft");
  // Above the HUD's strip, where the chat button stands.
  _posLeft->setPosition(10, ARROW_Y);
  _posRight = teamImage("posRight");
  _posRight->setPosition(570, ARROW_Y);
  for (auto& a : {_posLeft, _posRight}) {
    a->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &TeamUI::onArrow));
    addChild(a);
  }
  _changeTeamArea = std::make_shared<ChangeTeamArea>();
  _changeTeamArea->addEventListener(ChangeTeamArea::POS_CHANGE, platform::EventListener(this, &TeamUI::onPosChange));
  addChild(_changeTeamArea);
  _teamBuffBtn = teamImage("teamBuff");
  _teamBuffBtn->setPosition(20, 630);
  _teamBuffBtn->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &TeamUI::onTeamBuff));
  addChild(_teamBuffBtn);
  _numText = common::kit::text(160, 30, "", 30, 160, platform::text::HAlign::Left, 24, 0xFFFFFF);
  addChild(_numText);
  _autoEquipBox = std::make_shared<common::ChoseBox>(1);
  _autoEquipBox->setPosition(200, 640);
  _autoEquipBox->addEventListener(common::ChoseBox::CHOSE_CHANGE, platform::EventListener(this, &TeamUI::onAutoEquip));
  addChild(_autoEquipBox);
  _autoEquipText =
      common::kit::text(120, 30, "自动换装", 245, 645, platform::text::HAlign::Left, 22, 0xFFFFFF);
  addChild(_autoEquipText);
  // The level is read once, so a role reaching 10 while the page is open gets the button at the
  // next build. _templeBtn stays null below that.
  if (role().get("level").toInt() >= 10) {
    _templeBtn = teamImage("templeBtn");
    _templeBtn->setPosition(480, 630);
    _templeBtn->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &TeamUI::onTemple));
    addChild(_templeBtn);
  }
  _changeTeamHeadArea = std::make_shared<ChangeTeamHeadArea>();
  addChild(_changeTeamHeadArea);
  // The heads need both areas and the count needs _numText, so these steps follow the widgets.
  buildHeads();
  _autoEquipBox->setChose();
  autoEquip = true;
  refreshCount();
  MessageManager::addListener(events::DataEvent::HERO_DATA_CHANGE, MsgFunc(this, &TeamUI::onHeroChange));
  // A lesson starts last, when the widgets and heads of the page are in place.
  const std::string lesson = guideField();
  if (lesson == "5") guide::Guide04::create()->toNavLayer();
  else if (lesson == "6") guide::Guide17::create()->toNavLayer();
}

// Skips four commas and takes what stands before the next one: "1,1,1,1,5,0" gives "5". Without a
// fifth comma the rest of the text is taken, and too few commas or an empty field give "0".
std::string TeamUI::guideField() {
  const std::string g = common::kit::field(role(), "guide_setp");
  std::size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    from = g.find(',', from);
    if (from == std::string::npos) return "0";
    ++from;
  }
  const std::string f = g.substr(from, g.find(',', from) - from);
  return f.empty() ? "0" : f;
}

int TeamUI::fightingCount() {
  int n = 0;
  const Value list = heroes();
  if (list.isArray())
    for (const Value& h : list.items()) n += h.get("is_fight").toInt() == 1;
  return n;
}

int TeamUI::maxFight() const { return role().get("max_fight_number").toInt(); }

void TeamUI::refreshCount() { _numText->setText(std::to_string(fightingCount()) + "/" + std::to_string(maxFight())); }

TeamHeadBoxPtr TeamUI::fieldHead(const Value& hero) {
  auto head = std::make_shared<TeamHeadBox>(hero, 2);
  head->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &TeamUI::onFieldTouch));
  return head;
}

TeamHeadBoxPtr TeamUI::benchHead(const Value& hero) {
  auto head = std::make_shared<TeamHeadBox>(hero, 2);
  head->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &TeamUI::onBenchTouch));
  return head;
}

// Fighting heroes go straight to their place on the field; the others are gathered first, because
// a bench head's x follows from the order in which it is added.
void TeamUI::buildHeads() {
  const Value list = heroes();
  if (!list.isArray()) return;
  std::vector<Value> bench;
  for (const Value& h : list.items()) {
    if (h.get("is_fight").toInt() == 1)
      _changeTeamArea->addHeadBox(fieldHead(h), h.get("f_position").toInt());
    else
      bench.push_back(h);
  }
  // Higher rank comes first and, within a rank, the higher hero_id: ranks 3, 5, 3 with ids 101,
  // 90, 105 come out as 90, 105, 101.
  std::stable_sort(bench.begin(), bench.end(), [](const Value& a, const Value& b) {
    const double ra = a.get("rank").toNumber(), rb = b.get("rank").toNumber();
    if (ra != rb) return ra > rb;
    return a.get("hero_id").toNumber() > b.get("hero_id").toNumber();
  });
  for (const Value& h : bench) _changeTeamHeadArea->addHeadBox(benchHead(h));
}

// Lays the heads out again from the store, as at the build.
void TeamUI::clearHeads() {
  // The loop runs over a copy of the list, so removeHeadBox may change the field's own list
  // meanwhile.
  for (auto head : std::vector<TeamHeadBoxPtr>(_changeTeamArea->_headBoxArr)) _changeTeamArea->removeHeadBox(head);
  for (auto& head : _changeTeamHeadArea->_headBoxArr) head->removeFromParent(true);
  _changeTeamHeadArea->_headBoxArr.clear();
  _changeTeamHeadArea->_newBox = nullptr;
  // A head being dragged has left the bench list, so the loop above misses it and stopMove has to
  // take it away.
  _changeTeamHeadArea->stopMove();
  // A removed head hears no more of its finger: the drag it ran is over.
  _dragTouch.reset();
  _changeTeamArea->setTouchable(true);
  _changeTeamHeadArea->setTouchable(true);
}

// With no drag running, a touch counts in its Began phase; during a drag, just the Moved and Ended
// phases of the touch that began it. A second finger therefore gives null, and the handlers ignore
// it.
const platform::Touch* TeamUI::dragTouch(const TouchEvent& te, const platform::DisplayObject* target) const {
  for (const platform::Touch* t : te.getTouches(target)) {
    if (!_dragTouch) {
      if (t->phase == TouchPhase::Began) return t;
    } else if (t->id == *_dragTouch && (t->phase == TouchPhase::Moved || t->phase == TouchPhase::Ended)) {
      return t;
    }
  }
  return nullptr;
}

void TeamUI::onFieldTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* target = dynamic_cast<TeamHeadBox*>(e.currentTarget());
  if (!te || !target || target->_type != 2) return;
  const platform::Touch* t = dragTouch(*te, target);
  if (!t) return;
  // The drag is closed before the lookup, so a head that has gone meanwhile cannot leave
  // _dragTouch set and block the next drag.
  if (t->phase == TouchPhase::Ended) _dragTouch.reset();
  auto& field = *_changeTeamArea;
  auto it = std::find_if(field._headBoxArr.begin(), field._headBoxArr.end(),
                         [&](const TeamHeadBoxPtr& h) { return h.get() == target; });
  if (it == field._headBoxArr.end()) {
    // The head went (the heads were laid out again) while its finger was down.
    if (t->phase == TouchPhase::Ended) _changeTeamHeadArea->setTouchable(true);
    return;
  }
  // This pointer keeps the head alive while removeHeadBox below takes it off the field.
  TeamHeadBoxPtr head = *it;
  if (t->phase == TouchPhase::Began) {
    _dragTouch = t->id;
    // The bench is deaf during a field drag; each path that handles Ended makes it touchable
    // again.
    _changeTeamHeadArea->setTouchable(false);
    field.setBeginPos(head);
    field.moveBoxToMoveSp(head);
  } else if (t->phase == TouchPhase::Moved) {
    follow(*head, *t);
  } else {
    _changeTeamHeadArea->setTouchable(true);
    field.moveBoxToHeadSp(head);
    field.chickInPos();
    const bool main = head->myData.get("is_main").toInt() == 1;
    // An x of 0 after the drop sends the hero to the bench, unless he is the main one. His bench
    // head is a new one, since field and bench heads carry different touch handlers.
    if (!main && head->x() == 0) {
      _changeTeamHeadArea->addHeadBox(benchHead(head->myData));
      field.removeHeadBox(head);
    } else if (main && head->x() == field.beginPos.x && head->y() == field.beginPos.y) {
      common::kit::toast("主角不能被移除队伍");
    }
  }
}

void TeamUI::onBenchTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* target = dynamic_cast<TeamHeadBox*>(e.currentTarget());
  if (!te || !target) return;
  const platform::Touch* t = dragTouch(*te, target);
  if (!t) return;
  if (t->phase == TouchPhase::Ended) _dragTouch.reset();
  auto& bench = *_changeTeamHeadArea;
  auto& field = *_changeTeamArea;
  // From Began on, the dragged head is held in moveBox and a copy has its slot in the list. Moved
  // and Ended thus find it through moveBox, while Began finds it through the list.
  TeamHeadBoxPtr head = bench.moveBox.get() == target ? bench.moveBox : nullptr;
  for (const auto& h : bench._headBoxArr)
    if (!head && h.get() == target) head = h;
  if (!head) {
    if (t->phase == TouchPhase::Ended) field.setTouchable(true);
    return;
  }
  if (t->phase == TouchPhase::Began) {
    _dragTouch = t->id;
    field.setTouchable(false);
    // setChangeBox notes the head and its position before replaceHeadBox lifts it to the upper
    // layer. The copy is a full bench head with its own touch listener, because it stays as the
    // hero's head when the drop fails.
    bench.setChangeBox(head);
    bench.replaceHeadBox(benchHead(head->myData), head);
    field.setBeginPos(head);
    field.setCanMove(head->myData.get("position").toInt());
  } else if (t->phase == TouchPhase::Moved) {
    follow(*head, *t);
  } else {
    field.setTouchable(true);
    field.chickInPos();
    const bool hit = field.newPos != 0;
    // The displaced hero joins the bench before removeNewBox, so that the packing counts him too.
    // removeNewBox also clears moveBox; head still holds the dragged box, whose record the new
    // field head is built from.
    auto settle = [&] {
      if (field._replaceBox) bench.addHeadBox(benchHead(field._replaceBox->myData));
      bench.removeNewBox();
      field.replaceHeadBox(fieldHead(head->myData), field.newPos);
    };
    // At the limit a swap is still possible: with 5 of 5 fighting, a drop on an occupied place is
    // settled, while a free place or a miss gives the toast. stopMove then leaves the copy in the
    // strip, so the bench keeps the hero.
    if (fightingCount() >= maxFight()) {
      if (field._replaceBox && hit) {
        settle();
      } else {
        common::kit::toast("队伍人员已经达到上限");
        bench.stopMove();
      }
    } else if (!hit) {
      common::kit::toast("该侠士不能放入此位置");
      bench.stopMove();
    } else {
      settle();
    }
  }
}

void TeamUI::onPosChange(Event&) {
  auto& f = *_changeTeamArea;
  // The clone keeps the request apart from later changes to changeObj, as a type 5 change may wait
  // for the player's answer.
  const Value rec = f.changeObj.clone();
  const Value first = rec.at(0);
  const int heroId = first.get("id").toInt();
  std::optional<int> replaced;
  if (f._replaceBox) replaced = f._replaceBox->myData.get("id").toInt();
  const Sent sent{heroId, f.newPos, f.beginFpos, replaced};
  // The field's types and the request's are numbered differently: 1 is sent as 5, 2 as 3, 3 as 1,
  // 4 as 2 and 5 as 4. _sent is filled before send, so the reply finds it.
  switch (f._type) {
    case 1:
      if (f.newPos == f.beginFpos) return;
      _sent = sent;
      send(5, rec);
      return;
    case 2:
      if (replaced && *replaced == heroId) return;  // dropped back on his own slot
      _sent = sent;
      send(3, rec);
      return;
    case 3:
      _sent = sent;
      send(1, rec);
      return;
    case 4:
      // The same limit test as in onBenchTouch; a full team sends nothing and leaves _sent as it
      // was.
      if (fightingCount() >= maxFight()) return;
      _sent = sent;
      send(2, rec);
      return;
    // Needs both _replaceBox and the field's moveBox, whose records decide whether to ask. Without
    // a question the request goes at once with needTrans false; otherwise it waits in _pendingData
    // while the alert is up.
    case 5: {
      _sent = sent;
      const Value outgoing = f._replaceBox->myData, incoming = f.moveBox->myData;
      if (!askTransfer(outgoing, incoming)) {
        send(4, rec, false);
        return;
      }
      closeTransAlert();
      _pendingData = rec;
      _transAlert = std::make_shared<common::PublicAlert>(4, "是否进行传功？");
      _transAlert->addEventListener(common::PublicAlert::OK, platform::EventListener(this, &TeamUI::onTransYes));
      _transAlert->addEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &TeamUI::onTransNo));
      const auto b = _transAlert->getBounds(_transAlert.get());
      _transAlert->setPosition((640 - b.width) / 2, (960 - b.height) / 2);
      core::Layer3DManager::getInstance().addToAlertLayer(_transAlert);
      return;
    }
    default:
      return;
  }
}

// Asks when a hero above level 1 makes way for one at level 1 who is at least his match. With
// needed levels 10 going out and 20 coming in, the answer is yes at equal ranks; if either is -1
// that comparison drops out, and the incoming rank must be strictly higher.
bool TeamUI::askTransfer(const Value& outgoing, const Value& incoming) const {
  if (!(outgoing.get("hero_lv").toInt() > 1 && incoming.get("hero_lv").toInt() == 1)) return false;
  const int outNeed = data::DataManager::getNeedLvByHeroId(outgoing.get("hero_id"));
  const int inNeed = data::DataManager::getNeedLvByHeroId(incoming.get("hero_id"));
  const bool byRecruit = outNeed != -1 && inNeed != -1 && outNeed <= inNeed;
  return byRecruit || outgoing.get("rank").toNumber() < incoming.get("rank").toNumber();
}

void TeamUI::closeTransAlert() {
  if (!_transAlert) return;
  core::Layer3DManager::getInstance().removeToAlertLayer(_transAlert);
  _transAlert->removeFromParent(true);
  _transAlert = nullptr;
}

void TeamUI::onTransYes(Event&) {
  closeTransAlert();
  send(4, _pendingData, true);
}

// Closing the alert does not call off the swap: the request still goes, with needTrans false.
void TeamUI::onTransNo(Event&) {
  closeTransAlert();
  send(4, _pendingData, false);
}

// autoEquip goes with types 2 and 4, and needTrans is left out unless the caller gives it. The bar
// raised here is lowered in onReply.
void TeamUI::send(int type, const Value& data, std::optional<bool> needTrans) {
  Value req = Value::object({{"mod", 3}, {"act", 8}, {"type", type}, {"data", data}});
  if (type == 2 || type == 4) req.set("autoEquip", _autoEquipBox->_status);
  if (needTrans) req.set("needTrans", *needTrans);
  common::loadingBar(true);
  // The listener is in place before the message leaves, so the reply cannot be missed; onReply
  // takes it off again.
  MessageManager::addListener(kReply, MsgFunc(this, &TeamUI::onReply));
  core::net::GameNet::getinstance().sendMsg(req);
}

void TeamUI::onReply(const platform::Args& a) {
  MessageManager::removeListener(kReply, MsgFunc(this, &TeamUI::onReply));
  const Value reply = a.empty() ? Value() : a[0];
  if (!reply.isObject()) JH_TRACE("team", "formation reply is not an object");
  common::loadingBar(false);
  if (reply.isObject() && reply.has("err")) {
    // The server refused: nothing is written, and the heads go back to what the store says.
    _sent.reset();
    clearHeads();
    buildHeads();
    refreshCount();
    return;
  }
  // _sent is empty here if onHeroChange ran first and has written the places already. Otherwise it
  // is kept, because onHeroChange still needs it for the displaced hero.
  if (!_sent) return;
  Value moved = data::DataManager::getHeroDataById(Value(_sent->heroId));
  if (!moved.isNullish()) moved.set("f_position", _sent->newPos);
}

void TeamUI::onHeroChange(const platform::Args&) {
  refreshCount();
  if (_sent) {
    const Sent s = *_sent;
    // Cleared before the dispatch below, so a further hero data change does not apply the same
    // move twice.
    _sent.reset();
    Value moved = data::DataManager::getHeroDataById(Value(s.heroId));
    if (!moved.isNullish()) moved.set("f_position", s.newPos);
    // The two heroes trade places: if hero 7 goes from place 2 to place 5, held by hero 9, then 7
    // gets 5 and 9 gets 2.
    if (s.replacedId && *s.replacedId != s.heroId) {
      Value displaced = data::DataManager::getHeroDataById(Value(*s.replacedId));
      if (!displaced.isNullish()) displaced.set("f_position", s.beginFpos);
    }
    if (guideField() != "0") {
      MessageManager::dispatch(GUIDE_TEAM);
      core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 3}, {"act", 40}, {"step", 5}}));
    }
  }
  // The areas refresh after the places are written, so they do not read the old ones. This also
  // runs for changes that did not start on this page.
  _changeTeamArea->rsetData();
  _changeTeamHeadArea->resetData();
}

void TeamUI::onClose(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || !te->getTouch(_closeBtn.get(), TouchPhase::Began)) return;
  // The page swap destroys this view: nothing of it is touched after the dispatch.
  MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE, Value::object({{"page", core::ModuleName::ROLE}}));
  // The lesson steps and the message name are static, so this line does without the view.
  if (guide::Guide04::step == 1 || guide::Guide17::step == 1) MessageManager::dispatch(GUIDE_TEAM_STEP);
}

void TeamUI::onArrow(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te) return;
  if (te->getTouch(_posLeft.get(), TouchPhase::Began)) _changeTeamHeadArea->changePage(0);
  if (te->getTouch(_posRight.get(), TouchPhase::Began)) _changeTeamHeadArea->changePage(1);
}

void TeamUI::onTeamBuff(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te) return;
  if (te->getTouch(_teamBuffBtn.get(), TouchPhase::Began)) {
    // The panel is built at the first press and kept, so lineup_eff is read once per page. Release
    // takes it off the display with false and the next press adds the same panel again.
    if (!_teamBuffArea) {
      _teamBuffArea = std::make_shared<TeamBuffArea>(common::kit::field(role(), "lineup_eff"));
      _teamBuffArea->setTouchable(false);
      _teamBuffArea->setPosition((640 - _teamBuffArea->width()) / 2, 300);
    }
    addChild(_teamBuffArea);
  } else if (te->getTouch(_teamBuffBtn.get(), TouchPhase::Ended)) {
    if (_teamBuffArea) _teamBuffArea->removeFromParent(false);
  }
}

void TeamUI::onTemple(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || !te->getTouch(_templeBtn.get(), TouchPhase::Ended)) return;
  // The button shows from level 10, but the temple opens only when ui_scene lists "5".
  if (common::kit::listHolds(common::kit::field(role(), "ui_scene"), "5"))
    core::ModuleManager::switchModule(TEMPLE);
  else
    common::kit::toast("10级副本后开放");
}

void TeamUI::onAutoEquip(Event&) { autoEquip = _autoEquipBox->_status; }

void TeamUI::destroy() {
  // A request may still be waiting for its reply, so this listener is removed here as well as in
  // onReply.
  MessageManager::removeListener(kReply, MsgFunc(this, &TeamUI::onReply));
  MessageManager::removeListener(events::DataEvent::HERO_DATA_CHANGE, MsgFunc(this, &TeamUI::onHeroChange));
  closeTransAlert();
  // While its button is up the panel hangs under no parent, so it is disposed of by hand.
  if (_teamBuffArea) _teamBuffArea->dispose();
  core::View::destroy();
}

}  // namespace modules::team
