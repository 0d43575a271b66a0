#pragma once
// The grid of drill cards, rows of three like the rival grid; idle cards wait in a pool.
#include <memory>
#include <vector>

#include "modules/biwuchang/view/CaoLianItem.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::biwuchang {

class CaoLianBox : public platform::Sprite {
 public:
  void setData(const platform::Value& list);
  void clear();
  // The part of the grid on the screen, from its top down; cards are made only for the rows that
  // start inside it.
  void setViewHeight(double h) { viewHeight_ = h; }
  void destroy();

  const std::vector<std::shared_ptr<CaoLianItem>>& cards() const { return cards_; }
  std::size_t pooled() const { return pool_.size(); }

 private:
  double viewHeight_ = 1e9;
  std::vector<std::shared_ptr<CaoLianItem>> cards_, pool_;
};

}  // namespace modules::biwuchang
