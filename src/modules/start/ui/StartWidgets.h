#pragma once
// The login screen's building blocks: image buttons centred on a point and tagged with the name
// that routes their taps, pictures by texture name, and the standard labels.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace modules::start {

// The picture of a texture of the login group; a plain quad of the fallback size while the
// texture is missing, so the screen still lays out.
platform::DisplayObjectPtr picture(const std::string& texture, double w, double h);

// A button whose name is its sname, centred on (x, y), with its pivot at its centre.
platform::ui::ButtonPtr imageButton(const std::string& texture, const std::string& sname, double x, double y, double w,
                                    double h);
void changeImg(const platform::ui::ButtonPtr& b, const std::string& texture, double w, double h);

std::shared_ptr<platform::ui::Label> label(double x, double y, int size, const std::string& text,
                                           const std::string& align = "left", double width = 0,
                                           std::uint32_t color = 0xFFFFFF);

}  // namespace modules::start
