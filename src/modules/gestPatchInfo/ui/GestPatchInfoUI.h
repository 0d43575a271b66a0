#pragma once
// The fragment page "残章信息" of one recipe: the manual it makes, the copies owned, the four
// fragment counts and the fragment box; buttons to sell the fragments (after a confirmation),
// compose the manual, or open the looting page. Every count is read anew on each bag change.
#include <array>
#include <memory>
#include <string>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "platform/text/TextField.h"
#include "modules/common/LockLayer.h"
#include "modules/common/PublicAlert.h"
#include "modules/gestPatchInfo/ui/GestPatchBox.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::gestPatchInfo {

class GestPatchInfoUI : public core::View {
 public:
  static constexpr double BG_Y = 121, TITLE_Y = 121, CLOSE_X = 570, PANEL_Y = 210, BUTTON_Y = 690;
  static constexpr double OWNED_Y = 450, COUNTS_Y = 560;

  // A `GestRecipe`: `gest_id` and `material_1` .. `material_4`.
  explicit GestPatchInfoUI(platform::Value gestData);
  void destroy() override;

  std::string _enterModName;
  const platform::Value& gestData() const { return _gestData; }
  const GestPatchBoxPtr& box() const { return box_; }
  const common::ButtomItemPtr& sellBtn() const { return sellBtn_; }
  const common::ButtomItemPtr& mergeBtn() const { return mergeBtn_; }
  const common::ButtomItemPtr& lootBtn() const { return lootBtn_; }
  const platform::ImagePtr& closeImage() const { return close_; }
  const common::PublicAlertPtr& dialog() const { return dialog_; }
  const common::LockLayerPtr& lockLayer() const { return lock_; }
  // The copies of the manual and the four fragments, as shown.
  int ownedCount() const { return owned_; }
  const std::array<int, 4>& fragmentCounts() const { return counts_; }

 private:
  void buildCounts();
  void setCounts();
  void replaceBox();
  void onButton(platform::Event& e);
  void onClose(platform::Event& e);
  void sell();
  void merge();
  void loot();
  void closeDialog();
  void onDialogOk(platform::Event& e);
  void onDialogClose(platform::Event& e);
  void onBagChange(const platform::Args& a);
  void onLootClose(const platform::Args& a);
  void onFightEnd(const platform::Args& a);
  void closeGestPatch();

  platform::Value _gestData;
  platform::Value row_;
  platform::ImagePtr close_;
  std::shared_ptr<platform::Sprite> boxHolder_;
  GestPatchBoxPtr box_;
  std::shared_ptr<platform::TextField> ownedText_, bonusText_;
  std::array<std::shared_ptr<platform::TextField>, 4> countTexts_{};
  std::array<int, 4> counts_{};
  int owned_ = 0;
  common::ButtomItemPtr sellBtn_, mergeBtn_, lootBtn_;
  common::PublicAlertPtr dialog_;
  common::LockLayerPtr lock_;
  bool destroyed_ = false;
};

}  // namespace modules::gestPatchInfo
