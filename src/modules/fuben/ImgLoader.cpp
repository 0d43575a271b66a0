/*
 * Lets a loader release its texture reference without disposing it, and prepares the backdrop for
 * run-end windows.
 */
#include "modules/fuben/ImgLoader.h"

#include "core/Config.h"

namespace modules::fuben {

void ImgLoader::cleanup() { dropTexture(); }

std::shared_ptr<ImgLoader> runEndBackdrop() {
  auto b = std::make_shared<ImgLoader>();
  b->setScale(2);
  b->setSource(core::Config::RES_PATH + "fuben/fubenoverBg.png");
  return b;
}

}  // namespace modules::fuben
