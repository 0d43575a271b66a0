#pragma once
// The item use dialog: how many of a stacked prop to use (batch form, type 1) and, in the
// use-on-hero form (type 2), on which hero. It dispatches "use" and "close" and closes nothing
// itself; the owner reads `_itemData`, `_useNumText` and `_heroId`. Taken off the stage it drops
// every listener on itself, the owner's included, and disposes the strip.
#include <memory>
#include <vector>

#include "modules/common/GameText.h"
#include "modules/common/KitButton.h"
#include "modules/common/Panel.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/value/Value.h"

namespace modules::bag {

class ItemUseBox : public platform::Sprite {
 public:
  static constexpr const char* CLOSE = "close";
  static constexpr const char* USE = "use";
  static constexpr double STRIP_W = 530, STRIP_H = 120, HEAD_GAP = 5;

  ItemUseBox(platform::Value itemData, int type, const platform::Value& heroes = platform::Value());

  int count() const;
  int type() const { return type_; }

  platform::Value _itemData;
  int _maxNum = 1;
  common::GameTextPtr _useNumText;
  int _heroId = 0;
  std::vector<common::TeamHeadBoxPtr> _headBoxArr;
  std::shared_ptr<common::Panel> _panel;
  platform::ui::ScrollContainerPtr _strip;
  common::KitButtonPtr _addBtn, _reduceBtn, _sureBtn, _closeBtn;

 private:
  common::KitButtonPtr button(const char* texture, const char* tag, double x, double y, const char* caption = "");
  void onButton(platform::Event& e);
  void onHead(platform::Event& e);
  void choose(common::TeamHeadBox& head);
  void onRemoved(platform::Event& e);
  int type_;
};

using ItemUseBoxPtr = std::shared_ptr<ItemUseBox>;

}  // namespace modules::bag
