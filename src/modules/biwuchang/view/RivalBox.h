#pragma once
// The grid of rival cards, rows of three, refilled from every "04013"; idle cards wait in a pool.
#include <functional>
#include <memory>
#include <vector>

#include "core/MessageManager.h"
#include "modules/biwuchang/view/RivalItem.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::biwuchang {

class RivalBox : public platform::Sprite {
 public:
  RivalBox();
  // Where the card of list index i stands in the grid: rows of three, 178 and 175 apart; the
  // third row is raised by THIRD_ROW_LIFT so its names stay above the HUD's strip.
  static constexpr double THIRD_ROW_LIFT = 22;
  static platform::Point cellAt(int i);
  void setData(const platform::Value& list);
  void clear();
  // The part of the grid on the screen, from its top down; cards are made only for the rows that
  // start inside it.
  void setViewHeight(double h) { viewHeight_ = h; }
  // The first card's user id; 0 when the grid is empty.
  int guideGetPalyerId() const;
  void destroy();

  const std::vector<std::shared_ptr<RivalItem>>& cards() const { return cards_; }
  std::size_t pooled() const { return pool_.size(); }
  // Called after every "04013" has been handled, well-formed or not.
  std::function<void()> onReply;

 private:
  void onList(const platform::Args& a);

  double viewHeight_ = 1e9;
  std::vector<std::shared_ptr<RivalItem>> cards_, pool_;
  bool destroyed_ = false;
};

}  // namespace modules::biwuchang
