#pragma once
// The stage adventure screen, bottom up: the background, the drifting words, the map tabs and
// the stage carousel, whose card centre line lies 410 points from the top.
#include <memory>

#include "core/View.h"
#include "modules/chuangdang/view/CTopList.h"
#include "modules/chuangdang/view/GatewayList.h"
#include "modules/chuangdang/view/WordEffect.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::chuangdang {

class ChuangdangUI : public core::View {
 public:
  static constexpr double WORDS_Y = 550, CARD_LINE = 410;

  ChuangdangUI();
  // Hands the opening arguments to the tab strip, whose selection fills the carousel.
  void init(const platform::Value& args);
  void destroy() override;

  platform::ImagePtr bg;
  std::shared_ptr<WordEffect> words;
  std::shared_ptr<CTopList> topList;
  std::shared_ptr<GatewayList> gateways;
};

}  // namespace modules::chuangdang
