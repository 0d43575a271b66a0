#include "modules/guide/Guide17.h"

#include "modules/guide/Guide04.h"

namespace modules::guide {

Guide17::Guide17() : FormationLesson({"将中排大侠拖至中排", 450, 390, 440, 440, true}) {}

std::shared_ptr<Guide17> Guide17::create() {
  // A page built again starts its lesson afresh: the earlier one, of either row, would be left on
  // the layer.
  if (auto old = mySp) old->guideOver();
  if (auto other = Guide04::mySp) other->guideOver();
  mySp = std::make_shared<Guide17>();
  return mySp;
}

void Guide17::guideOver() { over(); }

void Guide17::forget() {
  if (mySp.get() == this) mySp.reset();
}

}  // namespace modules::guide
