#include "modules/start/ui/StartWidgets.h"

#include "modules/start/Start.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/Label.h"
#include "utils/Utils.h"

namespace modules::start {

platform::DisplayObjectPtr picture(const std::string& texture, double w, double h) {
  if (auto t = Start::assetManager().getTexture(texture)) return std::make_shared<platform::Image>(t);
  auto q = std::make_shared<platform::Quad>(w, h, 0x555555);
  q->setName(texture);
  return q;
}

void changeImg(const platform::ui::ButtonPtr& b, const std::string& texture, double w, double h) {
  auto skin = picture(texture, w, h);
  b->setUpSkin(skin);
  const auto r = skin->getBounds(skin.get());
  b->setPivotX(r.width / 2);
  b->setPivotY(r.height / 2);
}

platform::ui::ButtonPtr imageButton(const std::string& texture, const std::string& sname, double x, double y, double w,
                                    double h) {
  auto b = std::make_shared<platform::ui::Button>();
  b->setName(sname);
  changeImg(b, texture, w, h);
  b->setPosition(x, y);
  return b;
}

std::shared_ptr<platform::ui::Label> label(double x, double y, int size, const std::string& text,
                                           const std::string& align, double width, std::uint32_t color) {
  auto l = utils::Utils::createLabelBy3D(static_cast<int>(x), static_cast<int>(y), size, color, false, align);
  if (width > 0) l->setWidth(width);
  l->setText(text);
  l->setTouchable(false);
  return l;
}

}  // namespace modules::start
