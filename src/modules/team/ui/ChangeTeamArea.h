#pragma once
// The formation field: seven slots on three rows, the heads standing on them and the rules of a
// drop (where a dragged head may land, what kind of change it is, the change record the server
// gets). The drag state stays after a drop until the next drag begins, because the formation
// screen reads it again when the server answers.
#include <array>
#include <memory>
#include <vector>

#include "modules/common/TeamHeadBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Geom.h"
#include "platform/value/Value.h"

namespace modules::team {

class ChangeTeamArea : public platform::Sprite {
 public:
  static constexpr const char* POS_CHANGE = "pos_change";

  struct Slot {
    int code;  // `f_position`
    int row;   // `position`
    double x, y;
  };
  // In slot order: 11; 21, 22, 23; 31, 32, 33.
  static const std::array<Slot, 7>& slots();
  // The slot of a code, or null.
  static const Slot* slotOf(int code);

  ChangeTeamArea();

  void addHeadBox(const common::TeamHeadBoxPtr& head, int pos);
  // The head standing on `pos` leaves the field without being released; the new one takes its
  // place in the list.
  void replaceHeadBox(const common::TeamHeadBoxPtr& head, int pos);
  void removeHeadBox(const common::TeamHeadBoxPtr& head);
  void setBeginPos(const common::TeamHeadBoxPtr& head);
  void setCanMove(int row);
  void moveBoxToMoveSp(const common::TeamHeadBoxPtr& head);
  void moveBoxToHeadSp(const common::TeamHeadBoxPtr& head);
  // The drop test; may fire "pos_change".
  void chickInPos();
  // The occupant test that ends a drop.
  void chickNewPos();
  // Every field head redrawn from the store's current record of its hero.
  void rsetData();

  // The empty-slot mark of a slot code, or null.
  common::TeamHeadBox* slotMark(int code) const;
  // The slot codes a dragged head may land on, in slot order.
  const std::vector<int>& candidates() const { return _canMovePos; }

  // Drag state, read by the formation screen.
  common::TeamHeadBoxPtr moveBox;
  platform::Point beginPos{0, 0};
  int beginFpos = 0;
  int newPos = 0;
  int _type = 0;
  platform::Value changeObj = platform::Value::array();
  common::TeamHeadBoxPtr _replaceBox;

  std::vector<common::TeamHeadBoxPtr> _headBoxArr;
  common::TeamHeadBoxPtr _mainHeroBox;
  std::shared_ptr<platform::Sprite> _bgLayer, _headLayer, _moveLayer;

 private:
  static platform::Value change(const platform::Value& hero, int pos);
  std::array<common::TeamHeadBoxPtr, 7> _slotMarks;
  std::vector<int> _canMovePos;
};

}  // namespace modules::team
