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
  void setData(const platform::Value& list);
  void clear();
  // The first card's user id; 0 when the grid is empty.
  int guideGetPalyerId() const;
  void destroy();

  const std::vector<std::shared_ptr<RivalItem>>& cards() const { return cards_; }
  std::size_t pooled() const { return pool_.size(); }
  // Called after every "04013" has been handled, well-formed or not.
  std::function<void()> onReply;

 private:
  void onList(const platform::Args& a);

  std::vector<std::shared_ptr<RivalItem>> cards_, pool_;
  bool destroyed_ = false;
};

}  // namespace modules::biwuchang
