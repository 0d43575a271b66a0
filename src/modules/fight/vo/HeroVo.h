#pragma once
// One fighter of the running battle, made from a fighter entry of the member part. The cards write
// hp and anger into it during playback, so the own side's records are shared across waves.
#include <memory>
#include <string>

#include "platform/value/Value.h"

namespace modules::fight {

struct HeroVo {
  int id = 0;  // formation slot: 1-9 own side, 10-18 enemy
  int heroId = 0;
  int skillId = 0;
  int attrFlag = 0;
  int position = 0;  // row 1-3
  int color = 0;
  int hp = 0;
  int maxHp = 0;
  unsigned camp = 0;
  int formationId = 0;
  int atkType = 2;
  int anger = 0;
  bool isBoss = false;
  platform::Value res;  // hero_ico as received: it is glued into paths only through pathWithId
  std::string name;
  std::string lv;

  static std::shared_ptr<HeroVo> fromEntry(int slot, unsigned camp, const platform::Value& entry);
};

using HeroVoPtr = std::shared_ptr<HeroVo>;

}  // namespace modules::fight
