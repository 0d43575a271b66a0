/*
 * Holds two process-wide volume switches and the constant strings that identify sounds. The form
 * of a string decides the call it suits: those starting with "./sound/" are files for
 * SoundManager::playByPath, those starting with "sound." are definitions for playByName.
 * Definitions repeats every name of the second form, so a new one has to be entered there as well
 * as declared. The constants are string views, while the play methods take std::string, so callers
 * convert explicitly.
 */
#pragma once
// The sound switches of the settings and the name of every sound the game plays: files by
// path, definitions of the fight package by name.
#include <string_view>

namespace core {

class SoundName {
 public:
  // -1: on (default volume); 0: off (played at volume 0).
  static inline int MusicVolume = -1;
  // The values fit the volume parameter of SoundManager's play methods: -1 is replaced by
  // defaultVolume, while 0 passes through unchanged. A sound played at 0 still takes a channel and
  // counts as playing.
  static inline int SoundVolume = -1;

  static constexpr std::string_view MainMusic = "./sound/SceneMusic.mp3";
  static constexpr std::string_view Battle = "./sound/fightMusic.mp3";
  static constexpr std::string_view Grid = "./sound/gridMusic.mp3";
  static constexpr std::string_view GridVictory = "./sound/gridVictory.mp3";
  // Unlike GridVictory, this is a package definition and not a file, so the two outcomes of the
  // grid need different play calls.
  static constexpr std::string_view GridFailure = "sound.GridFailure";
  static constexpr std::string_view BoxBoss = "sound.boxboss";
  static constexpr std::string_view BoxMonster = "sound.boxMonster";
  static constexpr std::string_view BoxPlayer = "sound.boxPlayer";
  static constexpr std::string_view BoxEmpty = "sound.boxEmpty";
  static constexpr std::string_view BoxFindMoney = "sound.boxFindMoney";
  static constexpr std::string_view BoxFindTili = "sound.boxFindTili";
  static constexpr std::string_view BoxFindProps = "sound.boxFindProps";
  static constexpr std::string_view BoxPickMoney = "sound.boxPickMoney";
  // The text says "Pick" where the constant says "Eat". Lookup goes by the text, so renaming the
  // constant is harmless but changing the string selects another definition.
  static constexpr std::string_view BoxEatTili = "sound.boxPickTili";
  static constexpr std::string_view BoxPickProps = "sound.boxPickProps";
  static constexpr std::string_view Victory = "sound.fightVictory";
  static constexpr std::string_view Failure = "sound.fightFailure";
  static constexpr std::string_view LevelUP = "sound.levelUp";
  static constexpr std::string_view FightSelectSkill = "sound.fight.selectSkill";
  // The next nine names combine normal, skill and damage with front, middle and back, one
  // definition for each pair.
  static constexpr std::string_view FightNormalFront = "sound.fight.normal.front";
  static constexpr std::string_view FightNormalMiddle = "sound.fight.normal.middle";
  static constexpr std::string_view FightNormalBack = "sound.fight.normal.back";
  static constexpr std::string_view FightSkillFront = "sound.fight.skill.front";
  static constexpr std::string_view FightSkillMiddle = "sound.fight.skill.middle";
  static constexpr std::string_view FightSkillBack = "sound.fight.skill.back";
  static constexpr std::string_view FightDamageFront = "sound.fight.damage.front";
  static constexpr std::string_view FightDamageMiddle = "sound.fight.damage.middle";
  static constexpr std::string_view FightDamageBack = "sound.fight.damage.back";
  static constexpr std::string_view FightEventHp = "sound.fight.event.hp";
  static constexpr std::string_view FightEventDodge = "sound.fight.event.dodge";
  static constexpr std::string_view FightEventParry = "sound.fight.event.parry";
  static constexpr std::string_view FightEventDead = "sound.fight.event.dead";

  // Every definition the fight package must hold.
  static constexpr std::string_view Definitions[] = {
      GridFailure,       BoxBoss,           BoxMonster,       BoxPlayer,         BoxEmpty,         BoxFindMoney,
      BoxFindTili,       BoxFindProps,      BoxPickMoney,     BoxEatTili,        BoxPickProps,     Victory,
      Failure,           LevelUP,           FightSelectSkill, FightNormalFront,  FightNormalMiddle, FightNormalBack,
      FightSkillFront,   FightSkillMiddle,  FightSkillBack,   FightDamageFront,  FightDamageMiddle, FightDamageBack,
      FightEventHp,      FightEventDodge,   FightEventParry,  FightEventDead};
};

}  // namespace core
