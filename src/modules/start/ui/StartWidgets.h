#pragma once
// The login screen's building blocks: the kit's image buttons centred on a point and tagged with
// the sname that routes their taps, pictures by texture name, and the standard labels.
#include <cstdint>
#include <memory>
#include <string>

#include "modules/common/ButtomItem.h"
#include "platform/display/DisplayObject.h"
#include "platform/texture/Texture.h"
#include "platform/ui/Label.h"

namespace modules::start {

// A texture of the login group; while it is missing, a plain grey one of the fallback size, so
// the screen still lays out and reacts.
platform::TexturePtr startTexture(const std::string& name, int w, int h);
platform::DisplayObjectPtr picture(const std::string& texture, int w, int h);

// A button whose sname (and display name) is given, centred on (x, y).
common::ButtomItemPtr imageButton(const std::string& texture, const std::string& sname, double x, double y, int w,
                                  int h, bool effect = true);
void changeImg(const common::ButtomItemPtr& b, const std::string& texture, int w, int h);

std::shared_ptr<platform::ui::Label> label(double x, double y, int size, const std::string& text,
                                           const std::string& align = "left", double width = 0,
                                           std::uint32_t color = 0xFFFFFF);

}  // namespace modules::start
