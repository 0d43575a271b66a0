#pragma once
// What the floor's encounter popups share until the encounter work fills them: they record their
// calls and show nothing, and one put on the alert layer takes itself off at the next frame pass,
// so no veil stays over the floor.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace modules::fuben {

class PendingPopup : public platform::Sprite {
 public:
  explicit PendingPopup(const std::string& name);
  void dispose() override;
  std::vector<std::string> calls;

 private:
  void onAdded(platform::Event& e);
  void leaveAlertLayer();
  int passes_ = 0;
};

}  // namespace modules::fuben
