/*
 * Lets the player choose a move and sends it to the server with the request for the battle. init()
 * fills the slots from the role's data and starts the animations, and clear() ends them; the
 * children built by the constructor stay for the next init(). A touch on a slot goes through
 * setCurrent(), which keeps _currSkillId and the large slot in step, and a touch on the button
 * runs start(). From there the model's scriptAsked flag marks an open request, and onWaitGaveUp()
 * uses it to decide whether the bar must come back.
 */
#include "modules/fight/view/StartSkillBar.h"

#include <string>

#include "core/CustomAssetManager.h"
#include "core/ILoadingBar.h"
#include "core/MessageManager.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "data/RoleData.h"
#include "data/SkillDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/WaitBar.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/anim/Juggler.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::fight {

using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;

namespace {
constexpr double kSlotsY = 190;
constexpr double kSlotsX = 15;
constexpr double kSlotStep = 103;
constexpr double kStartX = 320, kStartY = 330;
constexpr double kStartFps = 5;
constexpr double kTipSeconds = 1.3;
constexpr double kRingHalf = 91.5;  // half the ring's 183-point frame

platform::TexturePtr tex(const std::string& name) { return Fight::assetManager().getTexture(name); }
FightModel& model() { return FightModel::getInstance(); }

// An id of 0 or less stands for no move and gives null without asking the table.
std::shared_ptr<const data::SkillVo> skillOf(int id) { return id > 0 ? data::SkillDB::getInstance().get(id) : nullptr; }

// The role's move ids in order; a list that is not a text is empty.
std::vector<int> ownedSkills() {
  std::vector<int> out;
  const Value role = data::RoleData::get();
  const Value list = role.isObject() ? role["skills"] : Value();
  if (!list.isString()) return out;
  for (const auto& part : data::RoleData::splitList(list, ',')) out.push_back(Value(part).toInt());
  return out;
}

common::GameTextPtr text(double w, double h, double x, double y, int size, std::uint32_t color) {
  auto t = std::make_shared<common::GameText>(w, h, "", x, y, false, "left", size, false, color);
  t->setTouchable(false);
  return t;
}
}  // namespace

StartSkillBar::StartSkillBar() {
  _bg = std::make_shared<platform::Image>(tex("skillSelectBg"));
  _bg->setName("skillSelectBg");
  addChild(_bg);
  _bigItem = std::make_shared<StartSkillItem>();
  _bigItem->setPosition(30, 40);
  _bigItem->setScale(1.2);
  _bigItem->setTouchable(false);
  addChild(_bigItem);
  _nameTxt = text(300, 34, 160, 36, 26, 0xFFD700);
  _desc1Txt = text(450, 28, 160, 74, 20, 0x00FF00);
  _descTxt = text(450, 70, 160, 104, 18, 0xFFFFFF);
  _descTxt->setWordWrap(true);
  for (const auto& t : {_nameTxt, _desc1Txt, _descTxt}) addChild(t);
  _band = std::make_shared<platform::Quad>(640, 110, 0x000000);
  _band->setAlpha(0.6);
  _band->setY(kSlotsY - 10);
  _band->setTouchable(false);
  addChild(_band);
  for (int i = 0; i < SLOTS; ++i) {
    auto item = std::make_shared<StartSkillItem>();
    // Slots are 90 wide and 103 apart: the first starts at x 15, the sixth at 15 + 5 * 103 = 530
    // and ends at 620, inside the 640-wide band.
    item->setPosition(kSlotsX + i * kSlotStep, kSlotsY);
    item->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &StartSkillBar::onItemTouch));
    addChild(item);
    _items[static_cast<std::size_t>(i)] = item;
  }
  _tipTxt = std::make_shared<common::GameText>(640, 30, TIP, 0, -40, false, "center", 22, false, 0xFFFFFF);
  _tipTxt->setTouchable(false);
  addChild(_tipTxt);
  _startBg = std::make_shared<platform::Image>(tex("startFightBg"));
  _startBg->setName("startFightBg");
  // Placed by its centre; init() centres the clip on the same point, so the two coincide whatever
  // their sizes.
  _startBg->setPosition(kStartX - _startBg->width() / 2, kStartY - _startBg->height() / 2);
  _startBg->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &StartSkillBar::onStartTouch));
  addChild(_startBg);
}

StartSkillBar::~StartSkillBar() {
  // start() may have left this callback on the wait bar. It is bound to this object, so it has to
  // go before the object does.
  if (auto* bar = common::waitBar(false)) bar->timedOut().remove(platform::Callback<>(this, &StartSkillBar::onWaitGaveUp));
  if (_startClip) platform::Juggler::main().remove(_startClip.get());
  stopTip();
}

// Gives a move only for a dungeon monster whose record names one and whose grid cell has type 3.
// Every other case, including a missing record or an index outside the grid, gives 0.
int StartSkillBar::recommendedSkill() {
  auto& m = model();
  if (m.nodeId <= 0 || m.from != FightModel::FROM_FUBEN_MONSTER) return 0;
  auto& fb = fuben::FubenModel::getInstance();
  const auto row = fb.npc(m.nodeId);
  if (!row || row->tjSkillId <= 0) return 0;
  // fubenGridIndex counts from 1 and gridList from 0, so index 3 reads cell 2; an index of 0
  // becomes -1 and is refused below.
  const int cell = m.fubenGridIndex - 1;
  if (!fb.gridList.isArray() || cell < 0 || cell >= static_cast<int>(fb.gridList.size())) return 0;
  return fb.gridList[cell]["gridType"].toInt() == 3 ? row->tjSkillId : 0;
}

void StartSkillBar::init() {
  // The clip is made once and reused by later calls. If no frames were found, it stays null and
  // the next init() tries again.
  if (!_startClip) {
    auto frames = Fight::assetManager().getTextures("startFight_");
    if (!frames.empty()) {
      _startClip = std::make_shared<platform::MovieClip>(frames, kStartFps);
      _startClip->setTouchable(false);
      _startClip->setPosition(kStartX - _startClip->width() / 2, kStartY - _startClip->height() / 2);
      addChild(_startClip);
    }
  }
  if (_startClip) {
    _startClip->setCurrentFrame(0);
    _startClip->play();
    platform::Juggler::main().add(_startClip);
  }
  core::SoundManager::getInstance().playByName(std::string(core::SoundName::FightSelectSkill), 1,
                                               core::SoundName::SoundVolume);

  const Value hero = data::DataManager::getMainHeroData();
  // Must come before the slots are filled: the loop below compares each slot with _currSkillId to
  // set the frame and the ring.
  setCurrent(hero.isObject() ? hero["action_skill"].toInt() : 0);

  const Value role = data::RoleData::get();
  // init() may run again without clear() in between, so the old tween is dropped first. It may
  // have left the tip half faded, hence the alpha of 1, which is also where the new fade starts.
  stopTip();
  _tipTxt->setAlpha(1);
  // The hint is for beginners: it shows up to level 14 and is hidden from 15 on.
  _tipTxt->setVisible(data::RoleData::integer(role, "level") < 15);
  if (_tipTxt->visible()) {
    _tipTween = platform::Tween::create(kTipSeconds);
    _tipTween->animate(_tipTxt, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, 0.4);
    _tipTween->setReverse(true).setRepeatCount(0);
    platform::Juggler::main().add(_tipTween);
  }

  const int recommended = recommendedSkill();
  const auto owned = ownedSkills();
  std::size_t i = 0;
  // Stops at the shorter of the two lists, so owned moves after the sixth are not offered.
  for (; i < owned.size() && i < _items.size(); ++i) {
    const auto& item = _items[i];
    item->setData(skillOf(owned[i]));
    // An owned id without a record leaves skillId at 0. The test for 0 keeps such a slot from
    // being framed when the current move is 0 too.
    item->select(item->skillId != 0 && item->skillId == _currSkillId);
    // The ring points to a better choice, so it is left out when the recommended move is already
    // the current one. The test of _ring keeps it to a single ring, even if the id is listed
    // twice.
    if (item->skillId != 0 && item->skillId == recommended && recommended != _currSkillId && !_ring) {
      _ring = std::make_shared<common::RoundLight>();
      _ring->setTouchable(false);
      _ring->setScale(RING_SCALE);
      // Centres the scaled ring on the slot: 45 - 91.5 * 0.62 = -11.73, so its frame begins 11.73
      // points left of and above the slot's corner.
      _ring->setPosition(item->x() + StartSkillItem::SIZE / 2 - kRingHalf * RING_SCALE,
                         item->y() + StartSkillItem::SIZE / 2 - kRingHalf * RING_SCALE);
      addChild(_ring);
    }
  }
  // i carries on from the loop above: with four owned moves, slots 4 and 5 are locked here. This
  // also wipes moves left from an earlier init().
  for (; i < _items.size(); ++i) _items[i]->setData(nullptr);
}

void StartSkillBar::clear() {
  if (_startClip) {
    _startClip->pause();
    platform::Juggler::main().remove(_startClip.get());
  }
  if (_ring) {
    _ring->removeFromParent(true);
    // Without the reset the next init() would see a ring in place and make none for its own
    // battle.
    _ring.reset();
  }
  stopTip();
}

void StartSkillBar::stopTip() {
  if (!_tipTween) return;
  platform::Juggler::main().remove(_tipTween.get());
  _tipTween.reset();
}

// The large slot and the texts follow the current move; a move without a record shows a lock
// and empty texts, and its id is still what starting sends.
void StartSkillBar::setCurrent(int skillId) {
  _currSkillId = skillId;
  const auto skill = skillOf(skillId);
  _bigItem->setData(skill);
  _bigItem->select(skill != nullptr);
  _nameTxt->setText(skill ? skill->name : "");
  _desc1Txt->setText(skill ? skill->desc1 : "");
  _descTxt->setText(skill ? skill->desc : "");
}

void StartSkillBar::onItemTouch(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te) return;
  for (const auto& item : _items) {
    // The touch keeps its slot until it ends, wherever the finger is then.
    if (!te->getTouch(item.get(), TouchPhase::Ended) || item->skillId == 0) continue;
    // Every frame is taken off before one is set, so at most one slot is framed.
    for (const auto& other : _items) other->select(false);
    item->select(true);
    setCurrent(item->skillId);
    return;
  }
}

void StartSkillBar::onStartTouch(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (te && te->getTouch(_startBg.get(), TouchPhase::Ended)) start();
}

// Commits the choice: waits for the answer, records the move, sends the request, then hides the
// bar.
void StartSkillBar::start() {
  // A bar that has been taken off the display has no parent, and a start from it is ignored.
  if (!parent()) return;
  // The battle hides the bar when the script arrives; should the bar give up first, the move
  // bar comes back so that the player can start again.
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->show();
  if (auto* bar = common::waitBar(false)) bar->timedOut().add(platform::Callback<>(this, &StartSkillBar::onWaitGaveUp));
  auto& m = model();
  const Value hero = data::DataManager::getMainHeroData();
  const int mainId = hero.isObject() ? hero["hero_id"].toInt() : 0;
  for (const auto& vo : m.selfHeroList)
    if (vo && vo->heroId == mainId) {
      // The local hero entry takes the move too, so that it agrees with what is sent. Only the
      // first entry with the main hero's id is changed.
      vo->skillId = _currSkillId;
      break;
    }
  // Stays a non-object for any other origin of the battle. Then nothing is sent and scriptAsked is
  // not touched, but the bar is still hidden.
  Value request;
  if (m.from == FightModel::FROM_NORMAL)
    request = Value::object({{"mod", 4}, {"act", 2}, {"map_id", m.mapId}, {"node_id", m.nodeId}, {"skill_id", _currSkillId}});
  else if (m.from == FightModel::FROM_FUBEN_MONSTER)
    request = Value::object({{"mod", 4}, {"act", 38}, {"index", m.fubenGridIndex}, {"skill_id", _currSkillId}});
  else if (m.from == FightModel::FROM_SHILIANTA)
    request = Value::object({{"mod", 4}, {"act", 98}, {"node_id", m.nodeId}, {"skill_id", _currSkillId}});
  if (request.isObject()) {
    // Set before sending, so the flag already stands when anything reacts to the message.
    m.scriptAsked = true;
    core::net::GameNet::getinstance().sendMsg(request);
  }
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_START_PANEL_SHOW, false);
  m.addMainHeroSkillToList(_currSkillId);
}

// The script never came: the battle waits for a fresh start, and a late script is not taken.
void StartSkillBar::onWaitGaveUp() {
  // Works once per start: the callback removes itself here and start() adds it again. It goes
  // before the flag test, so it is removed even when no request is open.
  if (auto* bar = common::waitBar(false)) bar->timedOut().remove(platform::Callback<>(this, &StartSkillBar::onWaitGaveUp));
  auto& m = model();
  if (!m.scriptAsked) return;
  JH_TRACE("fight", "no script came: the move bar is back");
  m.scriptAsked = false;
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_START_PANEL_SHOW, true);
}

}  // namespace modules::fight
