#include "modules/guide/Guide04.h"

namespace modules::guide {

Guide04::Guide04() = default;

std::shared_ptr<Guide04> Guide04::create() {
  // A page built again starts its lesson afresh: the earlier one would be left on the layer.
  if (auto old = mySp) old->guideOver();
  mySp = std::make_shared<Guide04>();
  return mySp;
}

void Guide04::guideOver() {
  const auto keep = shared();
  takeDown();
  step = 0;
  if (mySp.get() == this) mySp.reset();
}

}  // namespace modules::guide
