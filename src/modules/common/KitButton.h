#pragma once
// The image button of the rows and panels: a `ButtomItem` made from a texture name of the shared
// manager (or of a module's own manager), its image named after the texture.
#include <memory>
#include <string>

#include "modules/common/ButtomItem.h"

namespace platform::assets {
class AssetManager;
}

namespace modules::common {

class KitButton : public ButtomItem {
 public:
  KitButton(const std::string& textureName, bool needEffect = true, double x = 0, double y = 0,
            const std::string& caption = std::string(), const platform::assets::AssetManager* manager = nullptr);

  // Replaces the caption text as written (no blank is put in).
  void setCaption(const std::string& caption);
  std::string caption() const;
};

using KitButtonPtr = std::shared_ptr<KitButton>;

}  // namespace modules::common
