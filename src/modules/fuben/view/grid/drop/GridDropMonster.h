#pragma once
// A monster's two-frame clip, chosen by the kind of cell it stands on (guard, small monster at an
// exit, boss at the final exit); any other cell gets an empty sprite.
#include "modules/fuben/view/grid/drop/GridDropItem.h"
#include "platform/display/MovieClip.h"

namespace modules::fuben {

class GridDropMonster : public GridDropItem {
 public:
  static constexpr double FPS = 5;
  void setData(const platform::Value& record) override;
  void dispose() override;
  const std::shared_ptr<platform::MovieClip>& clip() const { return clip_; }

 private:
  void releaseClip();
  std::shared_ptr<platform::MovieClip> clip_;
};

}  // namespace modules::fuben
