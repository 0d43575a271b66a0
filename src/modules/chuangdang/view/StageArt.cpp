/*
 * Looks textures up in the stage module's asset manager and builds labels through the shared label
 * factory, so callers pass only a name, or a size, colour, box and alignment.
 */
#include "modules/chuangdang/view/StageArt.h"

#include "modules/chuangdang/Chuangdang.h"
#include "utils/Utils.h"

namespace modules::chuangdang {

platform::TexturePtr tex(const std::string& name) { return Chuangdang::assetManager().getTexture(name); }

std::shared_ptr<platform::TextField> label(int size, std::uint32_t colour, double x, double y, double w,
                                           double h, const std::string& align) {
  auto t = utils::Utils::createLabel(size, colour, false, align, false, "lishu_fonts");
  t->setWidth(w);
  t->setHeight(h);
  t->setPosition(x, y);
  return t;
}

}  // namespace modules::chuangdang
