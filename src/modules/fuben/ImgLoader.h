#pragma once
// An image loader that never disposes the texture it loaded: callers that keep that texture in a
// store of their own release it there.
#include <memory>

#include "platform/ui/ImageLoader.h"

namespace modules::fuben {

class ImgLoader : public platform::ui::ImageLoader {
 protected:
  void cleanup() override;
};

// The backdrop of the windows that end a run (the floor's end and the sweep's result): the
// picture at twice its size.
std::shared_ptr<ImgLoader> runEndBackdrop();

}  // namespace modules::fuben
