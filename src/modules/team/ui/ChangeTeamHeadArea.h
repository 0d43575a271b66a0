#pragma once
// The bench under the field: heads in a strip paged by whole screen widths. A dragged bench head
// leaves a copy of itself in its place until the drop is settled.
#include <memory>
#include <vector>

#include "modules/common/TeamHeadBox.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::team {

class ChangeTeamHeadArea : public platform::Sprite {
 public:
  static constexpr double kStripWidth = 640, kRowY = 700, kStep = 128;
  static constexpr double kPackedX = 10, kPackedStep = 126;

  ChangeTeamHeadArea();

  void addHeadBox(const common::TeamHeadBoxPtr& head);
  // 0 shows the next page (the left arrow), 1 the previous one.
  void changePage(int direction);
  void setChangeBox(const common::TeamHeadBoxPtr& head);
  void replaceHeadBox(const common::TeamHeadBoxPtr& copy, const common::TeamHeadBoxPtr& dragged);
  void stopMove();
  void removeNewBox();
  void resetData();

  common::TeamHeadBoxPtr moveBox;
  double beginX = 0, beginY = 0;
  common::TeamHeadBoxPtr _newBox;
  std::vector<common::TeamHeadBoxPtr> _headBoxArr;
  std::shared_ptr<platform::Sprite> _headLayer, _moveLayer;

 private:
  // A head is shown while it lies wholly inside the strip's right edge and not wholly left of it.
  static void fitStrip(common::TeamHeadBox& head);
};

}  // namespace modules::team
