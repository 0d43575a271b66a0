#include "modules/common/HmsText.h"

#include "utils/Utils.h"

namespace modules::common {

std::string hmsText(std::int64_t seconds) {
  if (seconds <= 0) return std::string();
  const auto parts = utils::Utils::formatTime(seconds);
  return parts[0] + ":" + parts[1] + ":" + parts[2];
}

}  // namespace modules::common
