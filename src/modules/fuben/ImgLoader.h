#pragma once
// An image loader that never disposes the texture it loaded: callers that keep that texture in a
// store of their own release it there.
#include "platform/ui/ImageLoader.h"

namespace modules::fuben {

class ImgLoader : public platform::ui::ImageLoader {
 protected:
  void cleanup() override;
};

}  // namespace modules::fuben
