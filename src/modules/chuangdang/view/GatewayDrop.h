#pragma once
// The drop preview of a map: the items of its normal stages, its hard stages and its perfect
// clear, one row each, entries 130 points apart.
#include <array>
#include <memory>
#include <vector>

#include "modules/common/ButtomItem.h"
#include "modules/common/ItemBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::chuangdang {

// One entry: the item's box (no count, no tips) with its name centred below.
class GatewayDropItem : public platform::Sprite {
 public:
  explicit GatewayDropItem(const platform::Value& row);
  platform::Value item;
  common::ItemBoxPtr box;
  std::shared_ptr<platform::TextField> name;
};

class GatewayDrop : public platform::Sprite {
 public:
  static constexpr const char* NAME = "gatewaydrop";
  static constexpr double GAP = 130;

  GatewayDrop();
  void open(int mapId);
  void close();
  void dispose() override;

  int mapId = 0;
  platform::ImagePtr bg;
  common::ButtomItemPtr closeBtn;
  std::array<std::shared_ptr<platform::TextField>, 3> titles;
  std::array<std::vector<std::shared_ptr<GatewayDropItem>>, 3> entries;

 private:
  void build();
  void onButton(platform::Event& e);
  bool built_ = false;
};

}  // namespace modules::chuangdang
