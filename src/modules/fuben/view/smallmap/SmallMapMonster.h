#pragma once
// The node path: ten fixed points joined by dotted line pieces, a pooled marker per normal node of
// the map on its point, and the previous and next map buttons. Answers the tutorial's "80005" with
// its first marker.
#include <memory>
#include <vector>

#include "modules/common/ButtomItem.h"
#include "modules/fuben/view/bigmap/SmallMapLine.h"
#include "modules/fuben/view/smallmap/MonsterItem.h"

namespace modules::fuben {

class SmallMapMonster : public platform::Sprite {
 public:
  static constexpr int POINTS = 10;
  static constexpr double POINT_X[POINTS] = {156, 127, 284, 438, 542, 394, 233, 123, 302, 507};
  static constexpr double POINT_Y[POINTS] = {650, 484, 507, 559, 479, 359, 371, 259, 225, 251};

  SmallMapMonster();
  ~SmallMapMonster() override;
  void open();
  void dispose() override;

  const std::vector<MonsterItemPtr>& markers() const { return markers_; }
  const std::vector<SmallMapLinePtr>& lines() const { return lines_; }
  common::ButtomItemPtr prevBtn, nextBtn;

 private:
  void onGuideRequestSmallMap(const platform::Args& a);
  std::vector<MonsterItemPtr> markers_;
  std::vector<SmallMapLinePtr> lines_;
  platform::SpritePtr lineLayer_, markerLayer_;
};

}  // namespace modules::fuben
