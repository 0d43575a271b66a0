/*
 * Finds textures and builds placed images for the tower's screens by handing the module's own
 * asset manager to the shared activity helpers.
 */
#include "modules/activity/shilianta/view/Art.h"

#include "modules/activity/shilianta/ShiLianTa.h"

namespace modules::activity::shilianta {

platform::TexturePtr towerTex(const std::string& name) { return shared::storeTex(ShiLianTa::assetManager(), name); }

platform::ImagePtr towerImage(const std::string& name, double x, double y) {
  return shared::storeImage(ShiLianTa::assetManager(), name, x, y);
}

}  // namespace modules::activity::shilianta
