#pragma once
// The drop list of a map.
#include "modules/chuangdang/view/PopupStub.h"

namespace modules::chuangdang {

class GatewayDrop : public PopupStub {
 public:
  GatewayDrop() : PopupStub("gatewaydrop") {}
  void open(int mapId) { record("open " + std::to_string(mapId)); }
};

}  // namespace modules::chuangdang
