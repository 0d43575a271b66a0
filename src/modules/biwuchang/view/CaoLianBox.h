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
  void destroy();

  const std::vector<std::shared_ptr<CaoLianItem>>& cards() const { return cards_; }
  std::size_t pooled() const { return pool_.size(); }

 private:
  std::vector<std::shared_ptr<CaoLianItem>> cards_, pool_;
};

}  // namespace modules::biwuchang
