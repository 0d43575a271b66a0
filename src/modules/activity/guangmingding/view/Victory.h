#pragma once
// The event-won panel. Filled by the result-panel work: for now it keeps the push's data and takes
// itself off the alert layer again, so that no veil is left.
#include "core/Layer3DManager.h"
#include "core/View.h"
#include "platform/value/Value.h"

namespace modules::activity::guangmingding {

class Victory : public core::View {
 public:
  static constexpr const char* NAME = "guangmingdingVictory";

  Victory() { setName(NAME); }
  void setData(const platform::Value& d) {
    data = d;
    ++filled;
    if (parent()) core::Layer3DManager::getInstance().removeToAlertLayer(shared_from_this());
  }
  platform::Value data;
  int filled = 0;
};

}  // namespace modules::activity::guangmingding
