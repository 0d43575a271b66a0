#pragma once
// The disciple module's own asset manager, which lends the record box its textures ("recordBg",
// "list_line"). The module points it at its manager while it is loaded; null otherwise, and the
// widgets then draw those pieces empty.
#include "platform/assets/AssetManager.h"

namespace modules::common::services {

inline platform::assets::AssetManager* studentAssets = nullptr;

}  // namespace modules::common::services
