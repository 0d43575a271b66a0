#pragma once
// The perfect-clear award page of a map.
#include "modules/chuangdang/view/PopupStub.h"

namespace modules::chuangdang {

class PassAwardPage : public PopupStub {
 public:
  PassAwardPage() : PopupStub("gateAwardPage") {}
  void open(int mapId) { record("open " + std::to_string(mapId)); }
};

}  // namespace modules::chuangdang
