#pragma once
// The popups both dungeon maps open on the alert layer: the perfect-pass awards and the drop list
// of the map, each made on its first opening and kept for the next, and the sweep's result.
#include <memory>

#include "modules/fuben/view/smallmap/PassAwardPage.h"
#include "modules/fuben/view/smallmap/SmallMapDrop.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class MapPopups {
 public:
  void openAward(int mapId);
  // Centred across the screen by its window, 150 points from the top.
  void openDrop(int mapId);
  // Both off the alert layer and disposed.
  void dispose();
  // A sweep's result window of its own; a refusal shows nothing, a reply without data is traced.
  static void showSweepResult(const platform::Value& reply);

  const std::shared_ptr<PassAwardPage>& award() const { return award_; }
  const std::shared_ptr<SmallMapDrop>& drop() const { return drop_; }

 private:
  std::shared_ptr<PassAwardPage> award_;
  std::shared_ptr<SmallMapDrop> drop_;
};

}  // namespace modules::fuben
