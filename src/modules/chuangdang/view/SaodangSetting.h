#pragma once
// The sweep settings popup: opened with the times, the stage record and the carousel.
#include "modules/chuangdang/view/PopupStub.h"
#include "platform/value/Value.h"

namespace modules::chuangdang {

class GatewayList;

class SaodangSetting : public PopupStub {
 public:
  SaodangSetting() : PopupStub("saodangsetting") {}
  void open(int times, const platform::Value& stage, GatewayList* list) {
    (void)stage;
    (void)list;
    record("open " + std::to_string(times));
  }
};

}  // namespace modules::chuangdang
