/*
 * Looks up textures by name. Both shared helpers end in textureFrom, so a missing name is traced
 * in one place and the caller gets null instead of a failure.
 */
#include "modules/common/WidgetTextures.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "platform/util/Trace.h"

namespace modules::common {

platform::TexturePtr textureFrom(const platform::assets::AssetManager* manager, const std::string& name) {
  if (!manager) return nullptr;
  auto t = manager->getTexture(name);
  if (!t) JH_TRACE("widgets", "no texture ", name);
  return t;
}

platform::TexturePtr sharedTexture(const std::string& name) { return textureFrom(&core::Global::assetManager(), name); }

platform::ImagePtr sharedImage(const std::string& name) { return std::make_shared<platform::Image>(sharedTexture(name)); }

}  // namespace modules::common
