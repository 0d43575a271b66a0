/*
 * Keeps six ladder items over a tower of any height and moves them up with the player. init()
 * finds the player's floor and places the window; after that a won floor enters through onWon()
 * and a sweep step through swept(), and both meet in advance(). From there goForward() slides or
 * redraws the window, and afterMove() decides what follows: the card flip, the next sweep step or
 * nothing. _startNums, _playerIndex and the model's nextNodeId must change together, since the
 * items judge touches by that id.
 */
#include "modules/activity/shilianta/view/MapLadder.h"

#include <algorithm>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/shilianta/IShiLianTa.h"
#include "modules/activity/shilianta/ShiLianTa.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/activity/shilianta/view/Art.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"

namespace modules::activity::shilianta {

namespace {
ShiLianTaModel& model() { return ShiLianTaModel::getInstance(); }
}  // namespace

double MapLadder::floorX(int k) { return k % 2 == 0 ? 231 : 242; }
// Floors come in pairs 306 apart: floors 0 to 3 lie at 940, 783, 634 and 477. Higher floors have
// smaller and at last negative y.
double MapLadder::floorY(int k) { return (k % 2 == 0 ? 940.0 : 783.0) - 306.0 * (k / 2); }
// Puts the window's top floor, s + 5, just above the ladder's origin line: floor 5 is at 171, so
// start 0 gives -236, and floor 6 at 22 gives -72 for start 1. The ladder thus slides down as the
// player climbs.
double MapLadder::offsetFor(int s) { return -(floorY(s + 5) + (s % 2 != 0 ? 50 : 65)); }

MapLadder::MapLadder() : onWon_(this, &MapLadder::onWon) {
  // Higher floors behind lower ones: the top item first.
  for (int i = _showNums - 1; i >= 0; --i) {
    items[i] = std::make_shared<LadderItem>();
    addChild(items[i]);
  }
  core::MessageManager::addListener(events::ModuleMsgEvent::SHILIANTA_UPDATE_NODE_STATE, onWon_);
}

void MapLadder::init() {
  if (built_) return;
  built_ = true;
  auto& m = model();
  _maxNums = m.size();
  _playerIndex = std::max(0, _maxNums - 1);
  // The player stands on the floor below the first one not passed: with 0 to 4 passed, on 4 with 5
  // next. If floor 0 is not passed he still stands on it and floor 1 is next; if all are passed he
  // stands on the last.
  for (int k = 0; k < _maxNums; ++k)
    if (!m.floor(k).passed()) {
      _playerIndex = std::max(0, k - 1);
      break;
    }
  _startNums = _playerIndex;
  // Near the top the window stops with its last item on the last floor: of 30 floors, a player on
  // 28 gets start 24, not 28.
  if (_startNums + _showNums > _maxNums) _startNums = _maxNums - _showNums;
  // A short tower starts at its bottom; the items past its top stay hidden.
  _startNums = std::max(0, _startNums);
  if (_playerIndex + 1 < _maxNums)
    m.nextNodeId = m.floor(_playerIndex + 1).node_id();
  else
    m.nextNodeId.reset();
  redrawWindow();
  setY(offsetFor(_startNums));
}

void MapLadder::drawItem(const std::shared_ptr<LadderItem>& item, int k) {
  if (k < 0 || k >= _maxNums) {
    item->setVisible(false);
    return;
  }
  item->setVisible(true);
  item->setData(k % 2 == 0 ? "SLT_S7" : "SLT_S6");
  item->setPosition(floorX(k), floorY(k));
  item->setObjData(model().floor(k), k, k == _playerIndex);
}

void MapLadder::redrawWindow() {
  for (int i = 0; i < _showNums; ++i) drawItem(items[i], _startNums + i);
}

void MapLadder::onWon(const platform::Args& a) {
  // Arguments the message does not carry count as 0.
  climb(a.size() > 0 ? a[0].toInt() : 0, a.size() > 1 ? a[1].toInt() : 0, a.size() > 2 ? a[2].toInt() : 0);
}

// A refused step moves nobody and only announces the end of the sweep; the sweep state itself is
// cleared in stopSaodang().
void MapLadder::swept(bool ok) {
  if (clip) clip->setVisible(false);
  if (!ok) {
    endSweep();
    return;
  }
  advance();
}

void MapLadder::climb(int stars, int lottery, int nodeId) {
  auto& m = model();
  m.lottery = lottery;
  m.lotteryNodeId = nodeId;
  if (_playerIndex + 1 >= _maxNums) return;
  const TowerFloor f = m.floor(_playerIndex + 1);
  // The floor is marked before advance(), whose redraw reads the model's floors.
  f.setStar(stars);
  f.setPassed();
  advance();
}

void MapLadder::advance() {
  auto& m = model();
  if (_playerIndex + 1 >= _maxNums) return;
  ++_playerIndex;
  if (_playerIndex + 1 < _maxNums)
    m.nextNodeId = m.floor(_playerIndex + 1).node_id();
  else
    m.nextNodeId.reset();
  goForward();
}

void MapLadder::goForward() {
  // Slides only while floors remain above the window. With 30 floors the last slide ends at start
  // 24; from there the ladder stands still and the player's head moves up inside it.
  if (_startNums + _showNums < _maxNums) {
    tween_ = platform::Tween::create(0.4, platform::Transitions::EASE_IN);
    auto self = std::static_pointer_cast<MapLadder>(shared_from_this());
    tween_->animate(self, &DisplayObject::y, &DisplayObject::setY, offsetFor(_startNums + 1));
    tween_->onComplete(platform::Callback<>(this, &MapLadder::onMoved));
    platform::Juggler::main().add(tween_);
    return;
  }
  redrawWindow();
  afterMove();
}

// Runs when the slide has ended. With start 3 and the player now on 4, the item of floor 3 is
// redrawn as floor 9 and the window becomes 4 to 9, so one slide costs one moved item instead of
// six.
void MapLadder::onMoved() {
  tween_.reset();
  ++_startNums;
  // The lowest item becomes the new top floor, behind the others.
  auto low = items[0];
  for (int i = 0; i + 1 < _showNums; ++i) items[i] = items[i + 1];
  items[_showNums - 1] = low;
  addChildAt(low, 0);
  drawItem(low, _startNums + _showNums - 1);
  // The other items keep their floors; only the player's new floor and the one just left can
  // change their look.
  for (int i = 0; i < _showNums; ++i)
    if (_startNums + i == _playerIndex || _startNums + i == _playerIndex - 1) drawItem(items[i], _startNums + i);
  afterMove();
}

void MapLadder::afterMove() {
  // Cards to flip come before the sweep: no next step is scheduled from here while the model holds
  // a lottery.
  if (model().lottery > 0) return flopLater();
  if (!model().isSaodang) return;
  nextCall_ = platform::Juggler::main().delayedCall(platform::Callback<>::bound(this, "next",
                                                                                [this] {
                                                                                  nextCall_.reset();
                                                                                  saodangStep();
                                                                                }),
                                                    1.0);
}

void MapLadder::flopLater() {
  // A flip still waiting is replaced, so two calls close together open it once.
  cancel(flopCall_);
  flopCall_ = platform::Juggler::main().delayedCall(
      platform::Callback<>::bound(this, "flop",
                                  [this] {
                                    flopCall_.reset();
                                    auto mod = core::ModuleManager::getModule(core::ModuleName::SHILIANTA, false);
                                    if (auto* t = dynamic_cast<IShiLianTa*>(mod.get())) t->enterFlop();
                                  }),
      0.6);
}

void MapLadder::startSaodang() {
  if (!clip) {
    auto frames = ShiLianTa::assetManager().getTextures("SLT_Saodan_");
    // Without frames clip stays null and the sweep runs without the animation, hence the checks on
    // clip elsewhere.
    if (!frames.empty()) {
      clip = std::make_shared<platform::MovieClip>(frames, 8);
      clip->setName("SLT_Saodan_");
      clip->setTouchable(false);
      addChild(clip);
      platform::Juggler::main().add(clip);
    }
  }
  if (clip) clip->play();
  // Must be set before the step, which returns at once when no sweep is on.
  model().isSaodang = true;
  saodangStep();
}

void MapLadder::saodangStep() {
  if (!model().isSaodang) return;
  const int next = _playerIndex + 1;
  // The range test comes first, as it guards the floor lookup. A floor without stars ends the
  // sweep, and so does the last floor: of 30 floors, a player on 28 stops there and 29 is not
  // swept.
  if (next >= _maxNums || model().floor(next).starCount() == 0 || _playerIndex == _maxNums - 2) {
    toast("扫荡结束");
    core::MessageManager::dispatch(events::ModuleMsgEvent::SHILIANTA_SAODANG_OVER);
    return;
  }
  if (clip) {
    clip->setVisible(true);
    const bool even = next % 2 == 0;
    clip->setPosition(floorX(next) + (even ? 85 : -70), floorY(next) - 110);
    // Added again to bring it in front of the items.
    addChild(clip);
  }
  stepCall_ = platform::Juggler::main().delayedCall(platform::Callback<>(this, &MapLadder::sendStep), 1.1);
}

// Sends the floor above the player as it is when the wait ends; the climb follows only when
// swept() is told of the result.
void MapLadder::sendStep() {
  stepCall_.reset();
  const int next = _playerIndex + 1;
  if (next < _maxNums) sendTower(102, {{"node_id", model().floor(next).node_id()}});
}

// Takes the member by reference, so that it is empty afterwards and the pending queries of the
// class answer correctly.
void MapLadder::cancel(std::shared_ptr<platform::DelayedCall>& call) {
  if (!call) return;
  platform::Juggler::main().remove(call.get());
  call.reset();
}

void MapLadder::endSweep() { core::MessageManager::dispatch(events::ModuleMsgEvent::SHILIANTA_SAODANG_OVER); }

// A slide already under way still finishes, but afterMove() then finds no sweep and schedules
// nothing. The clip is kept for the next sweep, and a waiting card flip is not cancelled.
void MapLadder::stopSaodang() {
  if (clip) {
    clip->stop();
    clip->setVisible(false);
  }
  cancel(stepCall_);
  cancel(nextCall_);
  model().isSaodang = false;
}

void MapLadder::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  core::MessageManager::removeListener(events::ModuleMsgEvent::SHILIANTA_UPDATE_NODE_STATE, onWon_);
  // All that the juggler still drives is taken out before dispose(), or a wait or slide would act
  // on a disposed ladder.
  cancel(stepCall_);
  cancel(nextCall_);
  cancel(flopCall_);
  if (tween_) platform::Juggler::main().remove(tween_.get());
  tween_.reset();
  if (clip) platform::Juggler::main().remove(clip.get());
  removeFromParent();
  dispose();
}

}  // namespace modules::activity::shilianta
