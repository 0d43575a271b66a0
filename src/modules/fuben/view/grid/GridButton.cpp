/*
 * Builds a named caption button from shared images; an empty down name passes a null pressed image
 * on instead of looking up a picture without a name.
 */
#include "modules/fuben/view/grid/GridButton.h"

#include "modules/common/CaptionButton.h"
#include "modules/common/WidgetTextures.h"

namespace modules::fuben {

platform::ui::ButtonPtr makeGridButton(const std::string& caption, const std::string& up, const std::string& down,
                                       int size, const std::string& name) {
  auto b = common::captionButton(common::sharedImage(up), down.empty() ? nullptr : common::sharedImage(down),
                                 caption, size);
  b->setName(name);
  return b;
}

}  // namespace modules::fuben
