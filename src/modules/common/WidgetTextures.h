#pragma once
// Textures of the kit's widgets, found by name. A missing texture (or a missing manager) gives null,
// and an image made from null has no size and draws nothing.
#include <memory>
#include <string>

#include "platform/display/Image.h"

namespace platform::assets {
class AssetManager;
}

namespace modules::common {

// From the shared asset manager of Global.
platform::TexturePtr sharedTexture(const std::string& name);
// From another manager; null manager gives null.
platform::TexturePtr textureFrom(const platform::assets::AssetManager* manager, const std::string& name);
// An image of the shared texture (empty when the texture is missing).
platform::ImagePtr sharedImage(const std::string& name);

}  // namespace modules::common
