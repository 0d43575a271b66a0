#pragma once
// The ranking page: the settlement notice, the top three and the rival grid. A tap on a rival
// checks the challenges left (buying one or pointing at VIP when none) and starts the battle.
// Answers the arena tour's request for the first rival.
#include <memory>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/biwuchang/view/RankBox.h"
#include "modules/biwuchang/view/RivalBox.h"
#include "modules/common/GameText.h"

namespace modules::biwuchang {

class PaiMingSai : public core::View {
 public:
  // The grid's origin; its first cell starts 5 points higher, at (88, 396), where the tour rings it.
  static constexpr double GRID_X = 88, GRID_Y = 401;

  PaiMingSai();
  void clear();
  void destroy() override;

  common::GameTextPtr notice;
  std::shared_ptr<RankBox> rankBox;
  std::shared_ptr<RivalBox> rivalBox;
  // The rival of the last tap, kept until the price dialog is answered.
  int rivalId = 0;
  bool guideKept() const { return guideKept_; }

 private:
  void onGuide(const platform::Args&);
  void onGridTouch(platform::Event& e);
  void tapRival(const RivalItem& card);
  void askPrice();
  void startBattle();

  bool guideKept_ = false;
  bool destroyed_ = false;
};

}  // namespace modules::biwuchang
