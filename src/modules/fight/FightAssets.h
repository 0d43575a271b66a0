#pragma once
// The battle store's steps: what a battle and a wave queue, the load end's portrait cut and font,
// what an exit frees, and the preload and formation sync that keep the own side ready.
#include <functional>
#include <string>
#include <vector>

#include "modules/fight/vo/HeroVo.h"

namespace modules::fight {

class FightModel;

class FightAssets {
 public:
  FightAssets() = delete;

  // Group "Fight2" as plain loads, the first wave's fighters, background, its animation, effect table.
  static void queueBattle(const FightModel& model);
  // Portraits (or boss pictures) and name pictures of the fighters.
  static void queueFighters(const std::vector<HeroVoPtr>& heroes);
  // "EquipExplode" when missing and the current wave's effects.
  static void loadEffectRes(const FightModel& model);
  // Cuts each non-boss portrait to its listed size.
  static void lastMerger(const std::vector<HeroVoPtr>& heroes);
  // The face "fontTop" from the texture "fontTop" and the XML "fightTop", unless registered.
  static void registerFont();
  // Loads the queue now, or after a load already running (the preload) has finished.
  static void load(std::function<void()> done);
  // Cancels the queue and any load waiting to start: nothing of it runs afterwards.
  static void cancel();
  // What an exit takes out of the store.
  static void freeAtExit(const FightModel& model);
  // Effect atlases (and skeletal documents) by resource id.
  static void freeEffects(const std::vector<std::string>& ids);
  // Formation sync; true when something was queued.
  static bool getPreloadSkillRes();
  static void preloadRes();
  static void preloadUpdateSkillEct();
  static void switchAccount();
  // The shared size table's listing of an art id, {0, 0} when none.
  static std::pair<double, double> headSize(const std::string& artId);

  static std::string groupName();
  // Forgets what name pictures were made from (tests).
  static void reset();
};

}  // namespace modules::fight
