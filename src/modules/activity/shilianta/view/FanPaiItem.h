#pragma once
// One card of the flip: the back "SLT_T8" while face down, the face "SLT_T7" with the item's box and
// name once turned. The turn squeezes the back to an edge, swaps to the face and opens it again.
#include <memory>

#include "modules/common/GameText.h"
#include "modules/common/ItemBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace modules::activity::shilianta {

class FanPaiItem : public platform::DisplayObjectContainer {
 public:
  static constexpr double WIDTH = 170, HEIGHT = 230;

  explicit FanPaiItem(int index);
  // Face down with the face of the entry's item ({item_id}).
  void setData(const platform::Value& entry);
  // Face down, face kept.
  void reset();
  // The 0.55 s turn; done runs 0.1 s after the face is open (may be empty).
  void flop(const platform::Callback<>& done = platform::Callback<>());
  void stop();
  void dispose() override;

  const int index;
  int status = 0;
  platform::ImagePtr back;
  std::shared_ptr<platform::DisplayObjectContainer> face;
  std::shared_ptr<common::ItemBox> box;
  common::GameTextPtr nameText;

 private:
  void setItem(const platform::Value& row);
  void faceDown();
};

}  // namespace modules::activity::shilianta
