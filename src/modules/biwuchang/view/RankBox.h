#pragma once
// The top three of the arena, the first place in the middle; a touch on one opens that
// player's view.
#include <array>
#include <memory>
#include <vector>

#include "core/MessageManager.h"
#include "modules/biwuchang/view/RankItem.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::biwuchang {

class RankBox : public platform::Sprite {
 public:
  static constexpr int SLOTS = 3;

  RankBox();
  void setData(const platform::Value& list);
  // Takes the shown items off and pools them.
  void clear();
  void destroy();

  // The item in each slot, left to right; null for an empty slot.
  std::array<std::shared_ptr<RankItem>, SLOTS> slots;
  platform::ImagePtr bg;

 private:
  void onList(const platform::Args& a);
  void onOtherClose(const platform::Args&);
  void onTouch(platform::Event& e);

  std::vector<std::shared_ptr<RankItem>> pool_;
  bool destroyed_ = false;
};

}  // namespace modules::biwuchang
