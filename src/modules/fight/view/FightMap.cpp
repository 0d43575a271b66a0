#include "modules/fight/view/FightMap.h"

#include "core/CustomAssetManager.h"
#include "modules/fight/Fight.h"

namespace modules::fight {

void FightMap::destroy() {
  calls.emplace_back("destroy");
  Fight::assetManager().removeTexture("fightMap");
}

}  // namespace modules::fight
