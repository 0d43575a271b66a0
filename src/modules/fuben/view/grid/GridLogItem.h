#pragma once
// One row of the dungeon log (609 x 130): the other player's head, name, the entry's text and
// time, and "复仇" or, once avenged, the mark "fuchou". The button asks the log page for the
// revenge over the bus ("30624" with the player's user_id and the entry's id).
#include <memory>

#include "modules/common/ButtomItem.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/ItemRenderer.h"

namespace modules::fuben {

class GridLogItem : public platform::ui::ItemRenderer {
 public:
  static constexpr double WIDTH = 609, HEIGHT = 130, MSG_WIDTH = 300;

  GridLogItem();
  void dispose() override;

  common::TeamHeadBoxPtr head;
  std::shared_ptr<platform::TextField> nameText, msgText, timeText;
  common::ButtomItemPtr revengeBtn;
  platform::ImagePtr revengeMark;

 protected:
  void commitData() override;

 private:
  void onTouch(platform::Event& e);
};

}  // namespace modules::fuben
