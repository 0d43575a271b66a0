#include "modules/guide/Guide04.h"

#include "modules/guide/Guide17.h"

namespace modules::guide {

Guide04::Guide04() : FormationLesson({"将前排大侠拖至前排", 300, 260, 300, 300, false}) {}

std::shared_ptr<Guide04> Guide04::create() {
  // A page built again starts its lesson afresh: the earlier one, of either row, would be left on
  // the layer.
  if (auto old = mySp) old->guideOver();
  if (auto other = Guide17::mySp) other->guideOver();
  mySp = std::make_shared<Guide04>();
  return mySp;
}

void Guide04::guideOver() { over(); }

void Guide04::forget() {
  if (mySp.get() == this) mySp.reset();
}

}  // namespace modules::guide
