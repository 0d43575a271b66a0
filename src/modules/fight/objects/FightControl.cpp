/*
 * Drives a battle as a state machine stepped from the stage's frame event. start fills the layer
 * with cards and enters STATUS_READY; onFrame then gives a card a status, moves to a waiting state
 * and polls currStatus until the card is done. The skill choice and the end are handed over by
 * messages, and the loop rests until a status message or a new start sets the next state. stop
 * detaches the loop but leaves the cards, which clear returns to the pool.
 */
#include "modules/fight/objects/FightControl.h"

#include <algorithm>

#include "core/Global.h"
#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightData.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/Hero.h"
#include "modules/fight/objects/HeroLayer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/NativeStage.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::fight {

using events::ModuleMsgEvent;

namespace {
FightModel& model() { return FightModel::getInstance(); }
// Null while no fight is set, so callers test it before use.
HeroLayer* layer() { return FightData::fight ? FightData::fight->heroLayer.get() : nullptr; }
}  // namespace

FightControl::FightControl() {
  core::MessageManager::addListener(ModuleMsgEvent::FIGHT_UPDATE_CONTROL_STATUS,
                                    core::MsgFunc(this, &FightControl::onControlStatus));
  overTimer_.addTickListener(platform::Callback<>(this, &FightControl::onOverTimer));
}

FightControl::~FightControl() {
  // The frame listener is tied to this loop's life; the stage may already be gone at exit.
  overTimer_.reset();
  core::MessageManager::removeListener(ModuleMsgEvent::FIGHT_UPDATE_CONTROL_STATUS,
                                       core::MsgFunc(this, &FightControl::onControlStatus));
}

std::shared_ptr<HeroBase> FightControl::cardOf(int id) const {
  auto* l = layer();
  return l ? l->getHeroById(id) : nullptr;
}

void FightControl::start() {
  if (auto* l = layer()) {
    for (const auto& vo : model().heroList) {
      if (!vo) continue;
      auto card = utils::ObjectPoolMgr::getObject<Hero>();
      card->mId = vo->id;
      card->mName = vo->name;
      card->heroVo = vo;
      l->add(card);
      // A card that has been built before is only reset; init runs for one whose isInit is still
      // false.
      if (card->isInit) {
        card->reset();
      } else {
        card->init();
      }
    }
  }
  entryIndex_ = -1;
  state_ = STATUS_READY;
  running_ = true;
  // attached_ keeps a second start without a stop from adding the frame listener twice.
  if (!attached_ && core::Global::STAGE) {
    core::Global::STAGE->enterFrame().add(platform::Callback<>(this, &FightControl::onFrame));
    attached_ = true;
  }
}

void FightControl::stop() {
  running_ = false;
  if (attached_ && core::Global::STAGE)
    core::Global::STAGE->enterFrame().remove(platform::Callback<>(this, &FightControl::onFrame));
  attached_ = false;
  // A pending end would reach a battle that has moved on.
  overTimer_.reset();
}

void FightControl::clear() {
  readyHero_.reset();
  attackHero_.reset();
  if (auto* l = layer()) {
    // A copy, since each removal changes the layer's own list.
    const auto members = l->members;
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
      auto card = std::dynamic_pointer_cast<Hero>(*it);
      if (!card) continue;
      card->clear();
      l->remove(card);
      utils::ObjectPoolMgr::addObject<Hero>(card, Hero::OBJECTPOOL_NAME);
    }
  }
  // With the marks gone, the first DA_ZHAO move of a round can get its full display again.
  for (auto& m : FightData::roundDazhao) m.clear();
}

// This is how the loop leaves STATUS_SELECT_SKILLING. Without an argument the state becomes 0,
// which no case handles, so the loop stands still.
void FightControl::onControlStatus(const platform::Args& a) {
  state_ = a.empty() ? 0 : a[0].toInt();
}

void FightControl::onOverTimer() { core::MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER); }

// Shared end of a wave, also for an empty script. The timer is reset before it starts, so the full
// wait runs before FIGHT_OVER goes out.
void FightControl::actionsDone() {
  actionIndex_ = -1;
  attackHero_.reset();
  state_ = STATUS_OVER;
  overTimer_.reset();
  overTimer_.start();
}

void FightControl::onFrame() {
  FightData::runTime = platform::Clock::instance().nowMs();
  auto* l = layer();
  // Cards step first, so the states below read the status reached in this same frame.
  if (l) l->update();
  auto& list = model().heroList;
  switch (state_) {
    case STATUS_READY: {
      if (entryIndex_ < 0) {
        // Sorts the model's own list by camp, then by formationId, with empty entries last. Slots
        // 7 and 2 of camp 0 and slot 1 of camp 1 enter in the order 2, 7, 1.
        std::stable_sort(list.begin(), list.end(), [](const HeroVoPtr& a, const HeroVoPtr& b) {
          if (!a || !b) return static_cast<bool>(a) && !b;
          if (a->camp != b->camp) return a->camp < b->camp;
          return a->formationId < b->formationId;
        });
        entryIndex_ = 0;
        heroCount_ = list.size();
      }
      if (static_cast<std::size_t>(entryIndex_) >= heroCount_) {
        entryIndex_ = -1;
        state_ = STATUS_FLOP;
        break;
      }
      const auto& vo = list[static_cast<std::size_t>(entryIndex_)];
      // With no entry or no card readyHero_ stays empty, which the waiting state takes as done, so
      // a gap cannot hold up the entry.
      readyHero_ = vo ? cardOf(vo->id) : nullptr;
      if (readyHero_) readyHero_->changeStatus({FightData::STATUS_READY, {}, 0, 0});
      state_ = STATUS_READY_WAITING;
      break;
    }
    case STATUS_READY_WAITING:
      if (!readyHero_ || readyHero_->currStatus == FightData::STATUS_READY_OVER) {
        ++entryIndex_;
        state_ = STATUS_READY;
        readyHero_.reset();
        // The end is tested here too, so the flip follows the last entry without another pass
        // through STATUS_READY.
        if (static_cast<std::size_t>(entryIndex_) >= heroCount_) {
          entryIndex_ = -1;
          state_ = STATUS_FLOP;
        }
      }
      break;
    case STATUS_FLOP:
      if (l)
        for (const auto& m : l->members)
          if (auto c = std::dynamic_pointer_cast<HeroBase>(m)) c->changeStatus({FightData::STATUS_READY_1, {}, 0, 0});
      state_ = STATUS_FLOP_WAITING;
      break;
    case STATUS_FLOP_WAITING: {
      // A wave without cards passes as if every card had turned.
      bool all = true;
      if (l)
        for (const auto& m : l->members)
          if (auto c = std::dynamic_pointer_cast<HeroBase>(m); c && c->currStatus != FightData::STATUS_IDLE) all = false;
      if (!all) break;
      actionIndex_ = -1;
      // The flag lives in the model, so while it stays set the following waves skip the choice.
      if (!model().isSelectSkill) {
        model().isSelectSkill = true;
        state_ = STATUS_SELECT_SKILLING;
        core::MessageManager::dispatch(ModuleMsgEvent::FIGHT_START_PANEL_SHOW, true);
      } else {
        state_ = STATUS_HIDE_FIRSTNAME;
      }
      break;
    }
    case STATUS_SELECT_SKILLING:
    case STATUS_OVER:
      break;
    case STATUS_HIDE_FIRSTNAME:
      // A negative index marks the first frame in this state: the script is taken over once here,
      // and later frames only wait for the first actor to be idle.
      if (actionIndex_ < 0) {
        actionIndex_ = 0;
        namesHidden_ = false;
        actions_ = model().battleRound.isArray() ? model().battleRound : platform::Value::array();
        actionCount_ = actions_.items().size();
        if (actionCount_ == 0) {
          actionsDone();
          break;
        }
        attackHero_ = cardOf(actions_.at(0)["attack"]["attkHero"].toInt());
        if (!attackHero_) {
          state_ = STATUS_ATTACK;
          break;
        }
        attackHero_->changeStatus({FightData::STATUS_HIDE_FIRSTNAME, {}, 0, 0});
        break;
      }
      if (!attackHero_ || attackHero_->currStatus == FightData::STATUS_IDLE) state_ = STATUS_ATTACK;
      break;
    case STATUS_ATTACK: {
      if (actionIndex_ < 0) actionIndex_ = 0;
      // An action without an actor entry has nothing to play: it ends at once, within this frame.
      while (static_cast<std::size_t>(actionIndex_) < actionCount_ &&
             !actions_.at(static_cast<std::size_t>(actionIndex_))["attack"].isObject())
        ++actionIndex_;
      if (static_cast<std::size_t>(actionIndex_) >= actionCount_) {
        actionsDone();
        break;
      }
      // From the third action on (index 2) names are hidden, once per wave, as namesHidden_ is
      // cleared when a new script is taken over.
      if (actionIndex_ >= 2 && !namesHidden_ && l) {
        namesHidden_ = true;
        for (const auto& m : l->members)
          if (auto c = std::dynamic_pointer_cast<HeroBase>(m)) c->hideName();
      }
      const platform::Value action = actions_.at(static_cast<std::size_t>(actionIndex_));
      attackHero_ = cardOf(action["attack"]["attkHero"].toInt());
      if (!attackHero_) {
        // An actor without a card is skipped; the next action starts on the next frame.
        if (static_cast<std::size_t>(++actionIndex_) >= actionCount_) actionsDone();
        break;
      }
      // A card that drops the action turns idle again, and the waiting state then passes on to the
      // next one.
      attackHero_->changeStatus({FightData::STATUS_ATTACK, action, 0, 0});
      state_ = STATUS_ATTACK_WAITING;
      core::MessageManager::dispatch(ModuleMsgEvent::FIGHT_UPDATE_ROUND_NUMS, action["rounds"].toInt(),
                                     model().totalRoundNums);
      break;
    }
    case STATUS_ATTACK_WAITING:
      // A card killed by its own blow is done as well.
      if (!attackHero_ || attackHero_->currStatus == FightData::STATUS_IDLE ||
          attackHero_->currStatus == FightData::STATUS_DEAD) {
        if (static_cast<std::size_t>(++actionIndex_) >= actionCount_) {
          actionsDone();
        } else {
          state_ = STATUS_ATTACK;
        }
      }
      break;
    default:
      break;
  }
}

}  // namespace modules::fight
