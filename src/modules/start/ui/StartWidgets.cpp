/*
 * Turns texture names into the pictures, buttons and labels of the login screen. Pictures and
 * buttons, new or repainted, take their texture from startTexture, which looks in Start's asset
 * manager first and paints a plain one when the name is not found.
 */
#include "modules/start/ui/StartWidgets.h"

#include <vector>

#include "modules/start/Start.h"
#include "platform/display/Image.h"
#include "platform/ui/Label.h"
#include "utils/Utils.h"

namespace modules::start {

platform::TexturePtr startTexture(const std::string& name, int w, int h) {
  if (auto t = Start::assetManager().getTexture(name)) return t;
  // Four bytes a pixel, all 0x55, then the fourth byte of each pixel goes to 0xFF to make it
  // opaque. A 2 by 1 texture has 8 bytes, of which 3 and 7 are raised.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0x55);
  for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 0xFF;
  return platform::Texture::fromPixels(w, h, px.data());
}

platform::DisplayObjectPtr picture(const std::string& texture, int w, int h) {
  auto img = std::make_shared<platform::Image>(startTexture(texture, w, h));
  img->setName(texture);
  return img;
}

void changeImg(const common::ButtomItemPtr& b, const std::string& texture, int w, int h) {
  b->changeImg(startTexture(texture, w, h));
}

common::ButtomItemPtr imageButton(const std::string& texture, const std::string& sname, double x, double y, int w,
                                  int h, bool effect) {
  auto b = std::make_shared<common::ButtomItem>(startTexture(texture, w, h), effect, x, y);
  b->sname = sname;
  b->setName(sname);
  return b;
}

std::shared_ptr<platform::ui::Label> label(double x, double y, int size, const std::string& text,
                                           const std::string& align, double width, std::uint32_t color) {
  auto l = utils::Utils::createLabelBy3D(static_cast<int>(x), static_cast<int>(y), size, color, false, align);
  // A width of 0 keeps the one createLabelBy3D gave.
  if (width > 0) l->setWidth(width);
  l->setText(text);
  l->setTouchable(false);
  return l;
}

}  // namespace modules::start
