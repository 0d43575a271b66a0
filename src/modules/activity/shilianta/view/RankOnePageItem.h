#pragma once
// One row of the tower ranking (609 x 130): place, head, name, camp, floors climbed and pills left,
// and "查 看", which opens the player's view.
#include <memory>

#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/display/Image.h"
#include "platform/ui/ItemRenderer.h"

namespace modules::activity::shilianta {

class RankOnePageItem : public platform::ui::ItemRenderer {
 public:
  static constexpr double WIDTH = 609, HEIGHT = 130;
  RankOnePageItem();

  common::GameTextPtr topText, nameText, passText, itemText;
  std::shared_ptr<common::TeamHeadBox> head;
  platform::ImagePtr side;
  common::ButtomItemPtr lookBtn;

 protected:
  void commitData() override;

 private:
  void onLook(platform::Event& e);
};

}  // namespace modules::activity::shilianta
