#pragma once
// The dungeon's filters, shared with the lobby: the luminance grey of locked things and the cyan
// glow of hovered or selectable ones. Each call makes a new filter.
#include <memory>

#include "platform/ui/Filters.h"

namespace modules::fuben {

struct FubenFilter {
  static std::shared_ptr<platform::ui::ColorMatrixFilter> getGrayFilter();
  static std::shared_ptr<platform::ui::GlowFilter> getGlowFliter();
};

}  // namespace modules::fuben
