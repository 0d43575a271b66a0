/*
 * Makes a ButtomItem from a texture found by name and names its background image after it, while
 * the caption calls go to a text field that may be absent.
 */
#include "modules/common/KitButton.h"

#include "modules/common/KitSupport.h"
#include "platform/assets/AssetManager.h"

namespace modules::common {

namespace {
platform::TexturePtr textureOf(const platform::assets::AssetManager* manager, const std::string& name) {
  // A null manager means the shared one.
  return manager ? manager->getTexture(name) : kit::texture(name);
}
}  // namespace

KitButton::KitButton(const std::string& textureName, bool needEffect, double x, double y, const std::string& caption,
                     const platform::assets::AssetManager* manager)
    : ButtomItem(textureOf(manager, textureName), needEffect, x, y, caption) {
  _bg->setName(textureName);
}

void KitButton::setCaption(const std::string& caption) {
  if (_text) _text->setText(caption);
}

// Without a text field the caption reads as empty, and setCaption does nothing.
std::string KitButton::caption() const { return _text ? _text->text() : std::string(); }

}  // namespace modules::common
