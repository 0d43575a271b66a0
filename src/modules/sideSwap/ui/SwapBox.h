#pragma once
// The count dialog of the exchange: the item, its price in contribution points and the count to
// exchange, bounded by the points held when it opened. "ok" and "close" go to the page.
#include <cstdint>
#include <memory>

#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/ItemBox.h"
#include "modules/common/Panel.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::sideSwap {

class SwapBox : public platform::Sprite {
 public:
  static constexpr const char* CLOSE = "close";
  static constexpr const char* OK = "ok";
  static constexpr int W = 600, H = 530;

  SwapBox(platform::Value swapData, platform::Value itemConfig, std::int64_t nowPoint);
  void destroy();

  platform::Value _swapData, _itemConfig;
  std::int64_t _nowPoint;
  std::int64_t _num = 1;
  // The largest count the points allow; none for a row without a price per piece.
  bool bounded() const { return perPiece_ > 0; }
  std::int64_t most() const;

  common::ButtomItemPtr minBtn, reduceBtn, addBtn, maxBtn, okBtn, closeBtn;
  common::GameTextPtr numText;
  common::PanelPtr frame;

 private:
  void onTouch(platform::Event& e);
  void showNum();
  std::int64_t perPiece_;
};

using SwapBoxPtr = std::shared_ptr<SwapBox>;

}  // namespace modules::sideSwap
