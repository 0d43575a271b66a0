/*
 * Records the hp that each card shows, frame by frame, and compares it with the battle script when
 * a wave is announced over. Three listeners share the state: the frame handler fills shown_, the
 * control handler marks a skipped wave, and the end handler checks the wave, stores faults and
 * clears shown_ for the next one. The verify methods only read the totals, so a fault surfaces
 * when a test asks for it.
 */
#include "support/fight/BattleWatch.h"

#include <algorithm>
#include <sstream>

#include "core/Global.h"
#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightData.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/objects/HeroBase.h"
#include "modules/fight/objects/HeroLayer.h"
#include "platform/runtime/NativeStage.h"

namespace testsupport {

namespace {

using events::ModuleMsgEvent;
using modules::fight::FightData;

// Falls back to the single native stage while no global stage is set, so a watch can be made
// before the battle plays.
platform::NativeStage& stage() { return core::Global::STAGE ? *core::Global::STAGE : platform::NativeStage::instance(); }

// The cards on the field that have a fighter behind them; empty while there is no battle or hero
// layer. Callers may therefore read heroVo without a check.
std::vector<std::shared_ptr<modules::fight::HeroBase>> cards() {
  std::vector<std::shared_ptr<modules::fight::HeroBase>> out;
  auto* f = FightData::fight;
  if (!f || !f->heroLayer) return out;
  for (const auto& m : f->heroLayer->members)
    if (auto c = std::dynamic_pointer_cast<modules::fight::HeroBase>(m); c && c->heroVo) out.push_back(c);
  return out;
}

// Whether `want` appears in `seen` in order (other values may lie between: buffs move hp too).
bool inOrder(const std::vector<int>& want, const std::vector<int>& seen) {
  // The search resumes after each match, so one shown value cannot serve twice: 80 0 is found in
  // 100 80 75 0, but not in 100 0 80.
  auto at = seen.begin();
  for (int v : want) {
    at = std::find(at, seen.end(), v);
    if (at == seen.end()) return false;
    ++at;
  }
  return true;
}

std::string text(const std::vector<int>& v) {
  std::ostringstream o;
  for (std::size_t i = 0; i < v.size(); ++i) o << (i ? " " : "") << v[i];
  return o.str();
}

}  // namespace

BattleWatch::BattleWatch() {
  stage().enterFrame().add(platform::Callback<>(this, &BattleWatch::onFrame));
  core::MessageManager::addListener(ModuleMsgEvent::FIGHT_OVER, core::MsgFunc(this, &BattleWatch::onOver));
  core::MessageManager::addListener(ModuleMsgEvent::FIGHT_UPDATE_CONTROL_STATUS,
                                    core::MsgFunc(this, &BattleWatch::onControl));
}

BattleWatch::~BattleWatch() {
  // Removal builds the same pairs of object and method as the constructor did, so the two lists
  // must be changed together.
  stage().enterFrame().remove(platform::Callback<>(this, &BattleWatch::onFrame));
  core::MessageManager::removeListener(ModuleMsgEvent::FIGHT_OVER, core::MsgFunc(this, &BattleWatch::onOver));
  core::MessageManager::removeListener(ModuleMsgEvent::FIGHT_UPDATE_CONTROL_STATUS,
                                       core::MsgFunc(this, &BattleWatch::onControl));
}

void BattleWatch::onFrame() {
  for (const auto& c : cards()) {
    auto& seen = shown_[c->heroVo->id];
    // Only changes are kept: frames showing 100, 100, 80 are stored as 100 80.
    if (seen.empty() || seen.back() != c->heroVo->hp) seen.push_back(c->heroVo->hp);
  }
}

// The skip ends the wave through this status before its end is announced.
void BattleWatch::onControl(const platform::Args& a) {
  if (!a.empty() && a[0].toInt() == modules::fight::FightControl::STATUS_OVER) skipped_ = true;
}

void BattleWatch::onOver(const platform::Args&) {
  // Takes one last reading, since hp may have changed after the latest frame event.
  onFrame();
  const auto& model = modules::fight::FightModel::getInstance();
  const int wave = model.nowBattleNums;  // counted from 1 once a wave has begun
  // A wave skipped by the player, or ended by a test before its actions were through, has no
  // played-out hp to compare.
  const bool playedOut = modules::fight::Fight::fightCtrl &&
                         modules::fight::Fight::fightCtrl->currState() == modules::fight::FightControl::STATUS_OVER;
  if (skipped_ || !playedOut) {
    // The mark and the readings belong to this wave alone and must not reach the next.
    skipped_ = false;
    shown_.clear();
    ++cutShort_;
    return;
  }
  // The hp expected per fighter, floored at 0 with repeats in a row dropped, to match how onFrame
  // stores it: curr_hp of 80, 80, -5 becomes 80 0.
  std::map<int, std::vector<int>> want;
  for (const auto& action : model.battleRound.items())
    for (const auto& d : action["defend"].items())
      if (auto& w = want[d["defendHero"].toInt()]; w.empty() || w.back() != std::max(0, d["curr_hp"].toInt()))
        w.push_back(std::max(0, d["curr_hp"].toInt()));
  const auto field = cards();
  for (const auto& [id, values] : want) {
    const auto seen = shown_.find(id);
    // A fighter that the script hits but that never had a card on the field is a fault as well.
    if (seen == shown_.end() || !inOrder(values, seen->second)) {
      faults_.push_back("wave " + std::to_string(wave) + ", fighter " + std::to_string(id) + ": the script's hp " +
                        text(values) + ", shown " + (seen == shown_.end() ? "nothing" : text(seen->second)));
      continue;
    }
    // Only a fighter that the script takes to 0 has to be dead.
    if (std::find(values.begin(), values.end(), 0) == values.end()) continue;
    // A card that has already left the field passes; one still there must have the dead status and
    // be invisible.
    const auto card = std::find_if(field.begin(), field.end(), [id](const auto& c) { return c->heroVo->id == id; });
    if (card != field.end() && ((*card)->currStatus != FightData::STATUS_DEAD || (*card)->visible()))
      faults_.push_back("wave " + std::to_string(wave) + ", fighter " + std::to_string(id) +
                        ": at 0 hp but not dead when the wave ended");
  }
  shown_.clear();
  ++checked_;
}

::testing::AssertionResult BattleWatch::verify(int waves) const {
  // Faults are kept for the life of the watch, so one bad wave fails every later call too.
  if (faults_.empty() && checked_ >= waves) return ::testing::AssertionSuccess();
  auto r = ::testing::AssertionFailure();
  r << checked_ << " wave(s) played out and checked of at least " << waves << ", " << cutShort_ << " cut short";
  for (const auto& f : faults_) r << "\n  " << f;
  return r;
}

::testing::AssertionResult BattleWatch::verifyBattle() {
  const int waves = modules::fight::FightModel::getInstance().totalBattleNums;
  // The mark is the total at the last call: with 2 waves checked before and 3 in this battle, at
  // least 5 are needed.
  auto r = verify(mark_ + std::max(1, waves));
  mark_ = checked_;
  return r;
}

}  // namespace testsupport
