#pragma once
// The sweep settings popup: how many runs (1 to 10, one stamina each) before the sweep run
// starts. A count the stamina does not cover, or a count of 0, is refused with a toast.
#include <memory>

#include "modules/common/ButtomItem.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::chuangdang {

class GatewayList;

class SaodangSetting : public platform::Sprite {
 public:
  static constexpr const char* NAME = "saodangsetting";
  static constexpr int TOTAL = 10;
  static constexpr double BAR_W = 247;

  SaodangSetting();
  void open(int times, const platform::Value& stage, GatewayList* list);
  void close();
  void plus();
  void minus();
  void start();
  void dispose() override;

  int _nowTimes = 0;
  int _totalTimes = TOTAL;

  platform::ImagePtr bg, barBg, barFg;
  std::shared_ptr<platform::TextField> countText, costText;
  common::ButtomItemPtr closeBtn, subBtn, plusBtn, startBtn, backBtn;

 private:
  void build();
  void showCount();
  void onButton(platform::Event& e);
  static int stamina();
  GatewayList* list_ = nullptr;
  bool built_ = false;
};

}  // namespace modules::chuangdang
