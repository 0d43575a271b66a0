#pragma once
// Any item as a 90 x 90 icon with its quality border, and on request its count and level;
// equipment and manuals hand over to their slot boxes. One touch target as a whole.
#include <memory>

#include "modules/common/EquipBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::common {

class ItemBox : public platform::Sprite {
 public:
  ItemBox(platform::Value record, bool needNum = false, bool needLevel = false, bool needBorder = true);

  void changeData(platform::Value record, bool needNum = false, bool needLevel = false);
  void changeNum(int n);
  void changeLv(int n);
  void enableTips();
  bool tipsEnabled() const { return tips_; }

  platform::DisplayObject* hitTest(platform::Point local) override;
  void dispose() override;

  platform::Value _itemData;
  bool needNum, needLevel, needBorder;
  int _showNum = 0;

  // Parts of the current build (null when not built).
  platform::DisplayObjectPtr _icon;
  platform::ImagePtr _border, _levelBg;
  std::shared_ptr<platform::TextField> _numText, _levelText;
  std::shared_ptr<EquipBox> _equipBox;
  std::shared_ptr<GestBox> _gestBox;

 protected:
  // For subclasses that build later: stores record and flags without building.
  struct Deferred {};
  ItemBox(platform::Value record, bool needNum, bool needLevel, bool needBorder, Deferred);
  // Builds the parts from the record; subclasses may replace it.
  virtual void init();

 private:
  void onTouch(platform::Event& e);
  bool tips_ = false;
};

using ItemBoxPtr = std::shared_ptr<ItemBox>;

}  // namespace modules::common
