#include "modules/team/Team.h"

namespace modules::team {

platform::assets::AssetManager& Team::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

}  // namespace modules::team
