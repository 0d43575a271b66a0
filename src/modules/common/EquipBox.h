#pragma once
// Slot boxes of equipment (slots 1-4) and martial-art manuals (5-8): the item on its slot
// background with quality border and level badge, or the empty slot's own background.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::common {

class EquipBox : public platform::Sprite {
 public:
  explicit EquipBox(platform::Value record = platform::Value::null(), int pos = 0, bool needBg = true,
                    bool needLevel = true, bool needAddSgin = false);
  // Shows n on the badge (nothing without a badge).
  void changeLv(int n);
  void changeData(platform::Value record = platform::Value::null());

  platform::Value _itemData;
  int _pos;
  bool needBg, needLevel, needAddSgin;
  platform::DisplayObjectPtr _addSign;
  platform::ImagePtr _levelBg;
  std::shared_ptr<platform::TextField> _levelText;

 private:
  void build();
};

class GestBox : public platform::Sprite {
 public:
  explicit GestBox(platform::Value record = platform::Value::null(), int pos = 0, bool needBg = true, int type = 1,
                   bool needAddSgin = false, bool needLevel = true);
  void changeData(platform::Value record, int type = 1);
  void dispose() override;

  platform::Value _gestData;
  int _pos;
  int _type;
  bool needBg, needAddSgin, needLevel;
  platform::DisplayObjectPtr _addSign;

 private:
  void build();
};

namespace slot {
// The filled slot: background (when named), centred icon, capped border, level badge showing
// `level` in a field `fieldWidth` wide. Returns the background (or null).
struct Parts {
  platform::ImagePtr bg, badge;
  std::shared_ptr<platform::TextField> level;
};
Parts buildFilled(platform::DisplayObjectContainer& box, const platform::Value& record, bool needBg, bool needLevel,
                  const std::string& level, double fieldWidth);
// The plus mark against the background's bottom-right corner (none without a background).
platform::DisplayObjectPtr addSignOn(platform::DisplayObjectContainer& box, const platform::ImagePtr& bg);
}  // namespace slot

}  // namespace modules::common
