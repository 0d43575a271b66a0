#include "modules/common/HmsText.h"

#include "utils/Utils.h"

namespace modules::common {

std::string hmsText(std::int64_t seconds) {
  if (seconds <= 0) return std::string();
  const auto parts = utils::Utils::formatTime(seconds);
  return parts[0] + ":" + parts[1] + ":" + parts[2];
}

std::string dayHmsText(std::int64_t seconds) {
  if (seconds <= 0) return std::string();
  const std::int64_t days = seconds / 86400, rest = seconds % 86400;
  std::string s = days != 0 ? std::to_string(days) + "天 " : std::string();
  // A whole number of days leaves nothing for hmsText, which would write nothing.
  return s + (rest > 0 ? hmsText(rest) : std::string("00:00:00"));
}

}  // namespace modules::common
