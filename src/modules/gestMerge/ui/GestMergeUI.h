#pragma once
// The recipes page: a band of four kind buttons and a fixed grid of recipe boxes for the chosen
// kind. The recipe lists come once, from the first reply; the boxes are rebuilt from the bag on
// every bag change. A box with four lit sides composes on a tap; any other opens its fragments.
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/GestMergeBox.h"
#include "modules/gestMerge/ui/GestTypeBox.h"
#include "platform/display/Event.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::gestMerge {

class GestMergeUI : public core::View {
 public:
  static constexpr double BAND_Y = 690, KIND_Y = 710, KIND_COLUMN = 160;
  static constexpr double GRID_Y = 220, CELL_X = 155, CELL_Y = 230;
  static constexpr int KINDS = 4, PER_ROW = 4, FIRST_KIND = 5;

  GestMergeUI();
  void destroy() override;

  // The kind index shown (0 to 3 for kinds 5 to 8), kept for the run.
  static int kindIndex() { return PAGE; }
  // Back to the first kind, as at the run's start (tests).
  static void resetKind() { PAGE = 0; }

  std::string _enterModName;
  const std::vector<GestTypeBoxPtr>& kinds() const { return kinds_; }
  const std::vector<std::shared_ptr<common::GestMergeBox>>& boxes() const { return boxes_; }

 private:
  static inline int PAGE = 0;

  void onData(const platform::Args& a);
  void onCompose(const platform::Args& a);
  void onBagChange(const platform::Args& a);
  void onChildClose(const platform::Args& a);
  void onTouch(platform::Event& e);
  void chooseKind(int index);
  void tapRecipe(const common::GestMergeBox& box);
  void dealShowContent();
  void clearBoxes();
  void closeChildMod();

  platform::Value lists_;
  std::vector<GestTypeBoxPtr> kinds_;
  std::shared_ptr<platform::Sprite> grid_;
  std::vector<std::shared_ptr<common::GestMergeBox>> boxes_;
  bool listening_ = false, destroyed_ = false;
};

}  // namespace modules::gestMerge
