#include "modules/fuben/ImgLoader.h"

namespace modules::fuben {

void ImgLoader::cleanup() { dropTexture(); }

}  // namespace modules::fuben
