#pragma once
// The label buttons of the floor's windows: shared-store skins, the caption in "lishu_fonts".
#include <string>

#include "platform/ui/Button.h"

namespace modules::fuben {

platform::ui::ButtonPtr makeGridButton(const std::string& caption, const std::string& up, const std::string& down,
                                       int size, const std::string& name);

}  // namespace modules::fuben
