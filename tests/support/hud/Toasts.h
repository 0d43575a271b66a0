#pragma once
// The texts a toast service shows, oldest first; none when there is no service.
#include <memory>
#include <string>
#include <vector>

#include "modules/common/PublicMsgBox.h"

namespace testsupport {

inline std::vector<std::string> toastTexts(const std::shared_ptr<modules::common::PublicMsgBox>& box) {
  std::vector<std::string> out;
  if (box)
    for (const auto& b : box->boxes()) out.push_back(b->msg);
  return out;
}

}  // namespace testsupport
