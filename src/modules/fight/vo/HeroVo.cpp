/*
 * Turns one fighter entry into a HeroVo, with the slot serving as both id and formationId.
 */
#include "modules/fight/vo/HeroVo.h"

namespace modules::fight {

std::shared_ptr<HeroVo> HeroVo::fromEntry(int slot, unsigned camp, const platform::Value& entry) {
  auto vo = std::make_shared<HeroVo>();
  vo->id = slot;
  vo->formationId = slot;
  vo->camp = camp;
  vo->heroId = entry["hero_id"].toInt();
  vo->skillId = entry["action_skill"].toInt();
  vo->attrFlag = entry["main_attr"].toInt();
  const std::string pos = entry["position"].toText();
  // Only the first character counts: "23" gives 2, and an empty text gives 0.
  vo->position = pos.empty() ? 0 : platform::Value(pos.substr(0, 1)).toInt();
  vo->color = entry["rank"].toInt();
  // The current value comes from curr_hp; the entry's own hp field is the maximum.
  vo->hp = entry["curr_hp"].toInt();
  vo->maxHp = entry["hp"].toInt();
  // Anything not loosely equal to "1" becomes 2.
  vo->atkType = entry["atk_way"].looseEquals(platform::Value("1")) ? 1 : 2;
  vo->anger = entry["anger"].toInt();
  vo->isBoss = entry["is_boss"].looseEquals(platform::Value("1"));
  vo->res = entry["hero_ico"];
  vo->name = entry["hero_name"].isNullish() ? std::string() : entry["hero_name"].toText();
  vo->lv = entry["hero_lv"].isNullish() ? std::string() : entry["hero_lv"].toText();
  return vo;
}

}  // namespace modules::fight
