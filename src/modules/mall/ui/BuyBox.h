#pragma once
// The bulk-buy box "批量购买": the good's item, its sale price and the count to buy, bounded by
// the yb the player holds and by what is left of the good's allowance. It dispatches "ok" and
// "close" and closes nothing itself; the screen reads `_num` and `_mallData`.
#include <cstdint>
#include <memory>

#include "modules/common/GameText.h"
#include "modules/common/ItemBox.h"
#include "modules/common/KitButton.h"
#include "modules/common/Panel.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::mall {

class BuyBox : public platform::Sprite {
 public:
  static constexpr const char* OK = "ok";
  static constexpr const char* CLOSE = "close";
  static constexpr int PANEL_W = 535, PANEL_H = 400;

  enum class Op { Min, Minus, Plus, Max };
  // The count after one tap of a count button. A sale price of 0 or less sets no yb bound; a
  // maxBuy of -1 sets no allowance.
  static std::int64_t step(Op op, std::int64_t num, std::int64_t yb, std::int64_t salePrice, std::int64_t maxBuy,
                           std::int64_t bought);

  BuyBox(platform::Value mallData, platform::Value itemConfig, platform::Value roleData);
  // Detaches the button handlers.
  void destroy();

  std::int64_t _num = 1;
  platform::Value _mallData, _itemConfig, _roleData;
  common::GameTextPtr _numText;
  std::shared_ptr<common::Panel> _panel;
  common::KitButtonPtr _minBtn, _reduceBtn, _addBtn, _maxBtn, _sureBtn, _closeBtn;

 private:
  common::KitButtonPtr button(const char* texture, const char* tag, double x, double y, const char* caption = "");
  void fitCaption(common::KitButton& b);
  static constexpr int MIN_CAPTION_SIZE = 12;
  void onButton(platform::Event& e);
};

using BuyBoxPtr = std::shared_ptr<BuyBox>;

}  // namespace modules::mall
