/*
 * Builds a price tag from a background, a gold icon and a number that ceilOf makes out of the
 * price text.
 */
#include "modules/lottery/ui/CostBox.h"

#include <cmath>

#include "modules/common/KitSupport.h"
#include "modules/lottery/Lottery.h"
#include "platform/value/Value.h"

namespace modules::lottery {

namespace kit = common::kit;

long long CostBox::ceilOf(const std::string& val) {
  const double n = platform::Value(val).toNumber();
  // "12.3" gives 13. The finite check must precede the cast, because converting NaN or infinity to
  // an integer is undefined.
  return std::isfinite(n) ? static_cast<long long>(std::ceil(n)) : 0;
}

CostBox::CostBox(const std::string& val) {
  setName("costBox");
  auto bg = kit::imageFrom(&Lottery::assetManager(), "costBg");
  bg->setName("costBg");
  addChild(bg);
  auto gold = kit::image("gold");
  gold->setPosition(6, 2);
  addChild(gold);
  text_ = kit::text(WIDTH - 40, HEIGHT - 4, std::to_string(ceilOf(val)), 40, 4, platform::text::HAlign::Left, 20,
                    0xFFFFFF);
  text_->setName("costText");
  addChild(text_);
  // Touches pass the tag by.
  setTouchable(false);
}

}  // namespace modules::lottery
