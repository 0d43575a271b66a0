#pragma once
// One row of an activity ranking (609 x 130): the mirrored background, the place on its plate, the
// player's head, name and camp, and "查 看", which opens the player's view. Each ranking adds its
// own figures with addFigure and shows them in showFigures.
#include <memory>
#include <string>

#include "core/CustomAssetManager.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/display/Image.h"
#include "platform/ui/ItemRenderer.h"
#include "platform/value/Value.h"

namespace modules::activity::shared {

class RankRow : public platform::ui::ItemRenderer {
 public:
  static constexpr double WIDTH = 609, HEIGHT = 130;

  common::GameTextPtr topText, nameText;
  std::shared_ptr<common::TeamHeadBox> head;
  platform::ImagePtr side;
  common::ButtomItemPtr lookBtn;

 protected:
  // The row's own pictures come from `store` (the shared store when it lacks one); the name plate
  // stands at nameY, its text 4 points lower.
  RankRow(const core::CustomAssetManager& store, double nameY);
  platform::ImagePtr image(const std::string& name, double x = 0, double y = 0) const;
  // Under the camp mark and the button.
  void addFigure(const platform::DisplayObjectPtr& figure);
  virtual void showFigures(const platform::Value& row) = 0;
  void commitData() override;

 private:
  void onLook(platform::Event& e);
  const core::CustomAssetManager& store_;
};

}  // namespace modules::activity::shared
