/*
 * Turns the server's member part and battle script into fighter lists, per-wave rounds and
 * counters, and works out which effect resources to load or free. The member part has to be parsed
 * before the script, since its enemy groups limit the number of waves. After that battleIsOver()
 * steps to the next wave and nextRoundData() loads it. The own side's skill set outlives clear(),
 * so the next battle frees just what it no longer uses.
 */
#include "modules/fight/model/FightModel.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "core/MessageManager.h"
#include "core/ResourceManager.h"
#include "data/DataManager.h"
#include "data/EffectDB.h"
#include "data/SkillDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/FightAssets.h"
#include "modules/fight/model/FightData.h"
#include "modules/fight/model/ScriptBounds.h"
#include "platform/util/Trace.h"

namespace modules::fight {

using platform::Value;

namespace {
// True only while getInstance() builds the model; the public constructor throws otherwise.
bool g_constructing = false;

template <class T>
bool contains(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

template <class T>
void addOnce(std::vector<T>& v, const T& x) {
  if (!contains(v, x)) v.push_back(x);
}

// Keeps the order of a, and its repeats if it has them.
std::vector<std::string> minus(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::string> out;
  for (const auto& x : a)
    if (!contains(b, x)) out.push_back(x);
  return out;
}

// Slots of a member list in the order they came; anything but an object counts as empty.
std::vector<HeroVoPtr> fighters(const Value& group, unsigned camp) {
  std::vector<HeroVoPtr> out;
  if (!group.isObject()) return out;
  for (const auto& [slot, entry] : group.members()) {
    if (!entry.isObject()) continue;
    // The slot number comes as the member's key, so it is converted from text here.
    out.push_back(HeroVo::fromEntry(Value(slot).toInt(), camp, entry));
  }
  return out;
}
}  // namespace

FightModel& FightModel::getInstance() {
  static FightModel* instance = [] {
    g_constructing = true;
    auto* m = new FightModel();
    g_constructing = false;
    return m;
  }();
  return *instance;
}

FightModel::FightModel() {
  if (!g_constructing) throw std::logic_error("请用 getInstance() 取实例");
}

// Appends to the fighter lists without emptying them, so clear() has to run between two battles.
// The wave counter starts again at 0 here, which getBattleMember() below relies on to pick the
// first enemy group.
void FightModel::parseMemberData(const Value& data) {
  const Value node = data["node"];
  mapId = node["map_id"].toInt();
  nodeId = node["node_id"].toInt();
  newNodeId = nodeId;
  mapResId = node["node_bg"];
  showBattleNums = node["battle_times"].toInt();
  nowBattleNums = 0;

  const Value mainHero = data::DataManager::getMainHeroData();
  std::vector<int> skills;
  for (const auto& vo : fighters(data["myHero"], FightData::CAMP_SELF)) {
    selfHeroList.push_back(vo);
    // The main hero's skill is left out because the chosen one is tracked by
    // addMainHeroSkillToList(). Without main hero data no fighter can be told apart and each skill
    // counts.
    if (!mainHero.isObject() || vo->heroId != mainHero["hero_id"].toInt()) addOnce(skills, vo->skillId);
  }
  // The attack kind's number also names a skill whose effects a fighter plays.
  const Value mine = data["myHero"];
  if (mine.isObject())
    for (const auto& [slot, entry] : mine.members())
      if (entry.isObject()) addOnce(skills, entry["atk_way"].toInt());

  enemyMember = data["monHero"];
  if (enemyMember.isArray()) {
    const std::size_t waves = std::min(enemyMember.size(), ScriptBounds::waveCap());
    if (waves < enemyMember.size())
      JH_TRACE("fight", "member part bounded: ", enemyMember.size() - waves, " enemy waves past ", waves, " dropped");
    // A group that is not an object still adds an empty list, so the index stays equal to the wave
    // number.
    for (std::size_t w = 0; w < waves; ++w) emenyHeroList.push_back(fighters(enemyMember[w], FightData::CAMP_ENEMY));
  }
  getBattleMember();
  clearExpireEffect(skills);
}

void FightModel::parseBiwuchangData(const Value& reply) {
  parseMemberData(reply["ui_data"]);
  // parseBattleData() reads its script under "data", so the bare script is wrapped to fit.
  parseBattleData(Value::object({{"data", reply["battle_data"]}}));
}

void FightModel::parseBattleData(const Value& reply) {
  const Value data = reply["data"];
  allBattleRound = ScriptBounds::boundScript(data["battle"]);
  battleResult = data["battleResult"];
  battleAward = data["battleAward"];
  battleUseSkill = data["battleUseSkill"].isArray() ? data["battleUseSkill"] : Value::array();
  const int waves = static_cast<int>(allBattleRound.size());
  // A wave is fought against its enemy group: the member part's groups bound the waves too.
  const int groups = static_cast<int>(emenyHeroList.size());
  // The smallest of the three counts wins: 3 stated times, 3 script waves and 2 enemy groups give
  // 2. The floor of 1 lets an empty script still count as one wave, which the first battleIsOver()
  // call ends.
  totalBattleNums = std::max(1, std::min({battleResult["battleTimes"].toInt(), waves, groups}));
  takeCurrentRound();
}

void FightModel::takeCurrentRound() {
  const Value wave = allBattleRound.isArray() ? allBattleRound[nowBattleNums] : Value();
  battleRound = wave.isArray() ? wave : Value::array();
  // The total is the round number in the last entry, not the number of entries, as several entries
  // may carry the same round.
  totalRoundNums = battleRound.empty() ? 0 : battleRound[battleRound.size() - 1]["rounds"].toInt();
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_UPDATE_ROUND_NUMS, 0, totalRoundNums);
}

// Rebuilds the list from the own side plus the current wave's enemies; past the last group the own
// side stands alone.
void FightModel::getBattleMember() {
  heroList = selfHeroList;
  if (nowBattleNums >= 0 && nowBattleNums < static_cast<int>(emenyHeroList.size()))
    heroList.insert(heroList.end(), emenyHeroList[nowBattleNums].begin(), emenyHeroList[nowBattleNums].end());
}

// Asking also advances the wave, so call it once per finished wave. With 2 waves the first call
// moves to index 1 and returns false, the second returns true.
bool FightModel::battleIsOver() {
  ++nowBattleNums;
  return nowBattleNums >= totalBattleNums;
}

// Expects the counter already moved by battleIsOver(). The wave message counts from 1, so index 1
// of 3 waves is announced as 2 of 3, ahead of the new round total.
void FightModel::nextRoundData() {
  getBattleMember();
  const Value wave = allBattleRound.isArray() ? allBattleRound[nowBattleNums] : Value();
  battleRound = wave.isArray() ? wave : Value::array();
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_UPDATE_BATTLE_NUMS, nowBattleNums + 1, totalBattleNums);
  totalRoundNums = battleRound.empty() ? 0 : battleRound[battleRound.size() - 1]["rounds"].toInt();
  core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_UPDATE_ROUND_NUMS, 0, totalRoundNums);
}

void FightModel::clearExpireEffect(const std::vector<int>& newList) {
  // Collected before the set is replaced, as the old ids are lost afterwards.
  std::vector<int> dropped;
  for (int id : _selfSkillList)
    if (!contains(newList, id)) dropped.push_back(id);
  _selfSkillList = newList;
  if (_prevUseSkillId != 0) addOnce(_selfSkillList, _prevUseSkillId);
  // Effects are shared between skills, so those the new set still uses are taken off the list.
  // Going from skills {5, 7} to {7, 9} frees what 5 used, less what 7 or 9 also use. The kept side
  // includes "fg7", so that one is never freed here.
  if (!dropped.empty())
    FightAssets::freeEffects(minus(getSkillListRes(dropped, false), getSkillListRes(_selfSkillList)));
}

void FightModel::addMainHeroSkillToList(int skillId) {
  // 0 means no skill has been chosen yet, and choosing the same one again frees nothing.
  if (_prevUseSkillId != 0 && _prevUseSkillId != skillId) {
    const int old = _prevUseSkillId;
    _selfSkillList.erase(std::remove(_selfSkillList.begin(), _selfSkillList.end(), old), _selfSkillList.end());
    FightAssets::freeEffects(minus(getSkillListRes({old}, false), getSkillListRes(_selfSkillList)));
  }
  _prevUseSkillId = skillId;
  addOnce(_selfSkillList, skillId);
}

std::vector<std::string> FightModel::getSkillListRes(const std::vector<int>& skills, bool withHitSparkle) {
  std::vector<std::string> out;
  if (withHitSparkle) out.emplace_back("fg7");
  for (int id : skills) {
    const auto skill = data::SkillDB::getInstance().get(id);
    // Unknown skills, empty slots and names without an effect row are skipped, so the result may
    // be shorter than the skills suggest.
    if (!skill) continue;
    for (const std::string* slot : {&skill->atkEctRes, &skill->atkStartEctRes, &skill->hurtEctRes}) {
      if (slot->empty()) continue;
      const auto row = data::EffectDB::getInstance().get(*slot);
      if (!row) continue;
      addOnce(out, row->resourceName());
    }
  }
  return out;
}

// In the order they come, once each; a long list costs no more than its length.
std::vector<int> FightModel::waveSkills(int wave) const {
  std::vector<int> out;
  std::unordered_set<int> seen;
  const Value list = battleUseSkill[wave];
  if (list.isArray())
    for (const auto& id : list.items())
      if (seen.insert(id.toInt()).second) out.push_back(id.toInt());
  return out;
}

// Covers the current wave only, with "fg7" included.
std::vector<std::string> FightModel::getSkillEffectRes() const { return getSkillListRes(waveSkills(nowBattleNums)); }

std::vector<std::string> FightModel::getAllSkillEffect() const {
  std::vector<int> all;
  // Shared across the waves, so a skill used in waves 0 and 2 is looked up once.
  std::unordered_set<int> seen;
  const std::size_t waves = std::min(battleUseSkill.size(), ScriptBounds::waveCap());
  for (std::size_t w = 0; w < waves; ++w)
    for (int id : waveSkills(static_cast<int>(w)))
      if (seen.insert(id).second) all.push_back(id);
  // What the own side's set still uses is left out, and "fg7" with it.
  return minus(getSkillListRes(all, false), getSkillListRes(_selfSkillList));
}

// Reads the team from the data manager, not the parsed fighters, so it works before any member
// part has come.
std::vector<std::string> FightModel::preloadSkillEct() const {
  std::vector<int> skills;
  const Value team = data::DataManager::getFightingHeroData();
  if (team.isArray())
    for (const auto& h : team.items()) addOnce(skills, h["action_skill"].toInt());
  return getSkillListRes(skills);
}

std::vector<std::string> FightModel::preloadMyselfHero() const {
  std::vector<std::string> out;
  const Value team = data::DataManager::getFightingHeroData();
  if (team.isArray())
    for (const auto& h : team.items())
      if (auto name = core::ResourceManager::pathWithId("heroImg", h["hero_ico"], "")) addOnce(out, *name);
  return out;
}

std::vector<HeroVoPtr> FightModel::allEnemies() const {
  std::vector<HeroVoPtr> out;
  // Enemy waves only, in wave order; selfHeroList is not part of the result.
  for (const auto& wave : emenyHeroList) out.insert(out.end(), wave.begin(), wave.end());
  return out;
}

// Leaves the counters, the map ids and the own side's skill set alone; clearExpireEffect()
// compares that set with the next battle's.
void FightModel::clear() {
  isTouchVip = false;
  scriptAsked = false;
  heroList.clear();
  selfHeroList.clear();
  emenyHeroList.clear();
  battleRound = Value::array();
  battleUseSkill = Value::array();
  battleResult = Value();
  allBattleRound = Value();
  battleAward = Value();
}

void FightModel::reset() {
  clear();
  from.clear();
  mapResId = Value();
  mapId = nodeId = newNodeId = 0;
  totalBattleNums = showBattleNums = totalRoundNums = nowBattleNums = 0;
  isSelectSkill = isReplay = false;
  fubenGridIndex = 0;
  enemyMember = Value();
  // The set is forgotten without freeing its effects, so a later clearExpireEffect() finds nothing
  // to drop.
  _selfSkillList.clear();
  _prevUseSkillId = 0;
}

}  // namespace modules::fight
