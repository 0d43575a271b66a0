/*
 * Builds a grey colour matrix and a glow from fixed numbers.
 */
#include "modules/fuben/FubenFilter.h"

namespace modules::fuben {

std::shared_ptr<platform::ui::ColorMatrixFilter> FubenFilter::getGrayFilter() {
  const double r = 0.212671, g = 0.71516, b = 0.072169;
  // Red, green and blue get the same weighted sum; the weights add to 1, so white stays white.
  platform::text::ColorMatrix m{r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0};
  return std::make_shared<platform::ui::ColorMatrixFilter>(m);
}

std::shared_ptr<platform::ui::GlowFilter> FubenFilter::getGlowFliter() {
  return platform::ui::GlowFilter::make((7u << 16) | (242u << 8) | 251u, 1, 1);
}

}  // namespace modules::fuben
