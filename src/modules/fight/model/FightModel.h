#pragma once
// The running battle: fighters of the member part, the wave script, the wave and round counters,
// the origin, and the own side's skill set whose effects stay loaded between battles.
#include <string>
#include <vector>

#include "modules/fight/vo/HeroVo.h"
#include "platform/value/Value.h"

namespace modules::fight {

class FightModel {
 public:
  static constexpr const char* FROM_NORMAL = "fromNormal";
  static constexpr const char* FROM_BIWUCHANG_PAIMING = "fromBiwuchangPaiming";
  static constexpr const char* FROM_BIWUCHANG_CAOLIAN = "fromBiwuchangCaolian";
  static constexpr const char* FROM_QIANG_DIZI = "fromQiangdizi";
  static constexpr const char* FROM_WUGONG_ZHENGDUO = "fromWugongzhengduo";
  static constexpr const char* FROM_BIWU_ZHANKUANG = "fromBiwuZhankuang";
  static constexpr const char* FROM_FUBEN_MONSTER = "fromfubenMonster";
  static constexpr const char* FROM_FUBEN_HERO = "fromfubenHero";
  static constexpr const char* FROM_FUBEN_LOG = "fromfubenLog";
  static constexpr const char* FROM_XIURU = "fromXiuru";
  static constexpr const char* FROM_GMD = "fromGMD";
  static constexpr const char* FROM_GMD_PLAYER = "fromGMDPlayer";
  static constexpr const char* FROM_SHILIANTA = "fromShiLianTa";

  static FightModel& getInstance();
  FightModel();
  FightModel(const FightModel&) = delete;
  FightModel& operator=(const FightModel&) = delete;

  void parseMemberData(const platform::Value& data);
  void parseBiwuchangData(const platform::Value& reply);
  void parseBattleData(const platform::Value& reply);
  void getBattleMember();
  bool battleIsOver();
  void nextRoundData();
  void addMainHeroSkillToList(int skillId);
  std::vector<std::string> getSkillEffectRes() const;
  std::vector<std::string> getAllSkillEffect() const;
  std::vector<std::string> preloadSkillEct() const;
  std::vector<std::string> preloadMyselfHero() const;
  void clear();

  // Effect resources of a list of skills: "fg7" first, then attack, start and hit of each, once each.
  static std::vector<std::string> getSkillListRes(const std::vector<int>& skills, bool withHitSparkle = true);
  const std::vector<int>& selfSkillList() const { return _selfSkillList; }
  int prevUseSkillId() const { return _prevUseSkillId; }
  // Every fighter of every wave, own side first (the store frees and loads by it).
  std::vector<HeroVoPtr> allEnemies() const;
  // A forgotten model for a fresh run (tests).
  void reset();

  std::string from;
  std::vector<HeroVoPtr> heroList;
  std::vector<HeroVoPtr> selfHeroList;
  std::vector<std::vector<HeroVoPtr>> emenyHeroList;
  platform::Value mapResId;
  int mapId = 0;
  int nodeId = 0;
  int newNodeId = 0;
  platform::Value battleRound = platform::Value::array();
  platform::Value battleResult;
  platform::Value battleAward;
  int totalBattleNums = 0;
  int showBattleNums = 0;
  int totalRoundNums = 0;
  int nowBattleNums = 0;
  bool isSelectSkill = false;
  bool isReplay = false;
  int fubenGridIndex = 0;
  bool isTouchVip = false;
  // The move bar has sent this battle's script request and no answer has come yet: only then is a
  // script (or its refusal) this battle's.
  bool scriptAsked = false;

 private:
  void clearExpireEffect(const std::vector<int>& newList);
  std::vector<int> waveSkills(int wave) const;
  void takeCurrentRound();

  platform::Value allBattleRound;
  platform::Value battleUseSkill = platform::Value::array();
  platform::Value enemyMember;
  std::vector<int> _selfSkillList;
  int _prevUseSkillId = 0;
};

}  // namespace modules::fight
