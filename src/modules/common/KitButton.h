#pragma once
// The image button of the rows and panels: an image with an optional caption, pivot at the
// image centre, a tag `sname`, an optional press effect, and the press lock: for 0.3 s after a
// touch on it begins the button (and an item list row that holds it) takes no touches.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace platform::assets {
class AssetManager;
}

namespace modules::common {

class KitButton : public platform::Sprite {
 public:
  static constexpr double LOCK_SECONDS = 0.3;
  // Texture from the shared manager, or from `manager` when given.
  KitButton(const std::string& textureName, bool needEffect = true, double x = 0, double y = 0,
            const std::string& caption = std::string(), const platform::assets::AssetManager* manager = nullptr);

  platform::ImagePtr _bg;
  std::shared_ptr<platform::TextField> _text;
  std::string sname;

  // Replaces the caption text as written (no blank is put in).
  void setCaption(const std::string& caption);
  std::string caption() const;

 private:
  void onTouch(platform::Event& e);
  void unlock();
  bool needEffect_;
  std::weak_ptr<platform::DisplayObject> lockedRow_;
};

using KitButtonPtr = std::shared_ptr<KitButton>;

}  // namespace modules::common
