#pragma once
// The sweep run popup: opened with the middle card, the count and the carousel.
#include "modules/chuangdang/view/PopupStub.h"

namespace modules::chuangdang {

class GatewayItem;
class GatewayList;

class SaodangPage : public PopupStub {
 public:
  SaodangPage() : PopupStub("saodangpage") {}
  void open(GatewayItem* card, int count, GatewayList* list) {
    (void)card;
    (void)list;
    record("open " + std::to_string(count));
  }
};

}  // namespace modules::chuangdang
