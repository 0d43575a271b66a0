#include "modules/fight/view/HeroTips.h"

namespace modules::fight {

HeroTips& HeroTips::getInstance() {
  static HeroTips tips;
  return tips;
}

}  // namespace modules::fight
