#pragma once
// The feature modules' asset managers that some rows borrow images from. Each module points its
// slot at its manager while it lives; rows cope with an empty slot (the images show nothing).
#include "platform/assets/AssetManager.h"

namespace modules::common::services {

// The equipment module's manager (the washing row's wash-kind buttons).
inline platform::assets::AssetManager* equipAssets = nullptr;
// The shop's own manager ("reduce", "hide").
inline platform::assets::AssetManager* mallAssets = nullptr;
// The friends module's manager ("chatBtn").
inline platform::assets::AssetManager* friendAssets = nullptr;

}  // namespace modules::common::services
