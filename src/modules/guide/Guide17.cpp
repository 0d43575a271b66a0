#include "modules/guide/Guide17.h"

namespace modules::guide {

Guide17::Guide17() = default;

std::shared_ptr<Guide17> Guide17::create() {
  // A page built again starts its lesson afresh: the earlier one would be left on the layer.
  if (auto old = mySp) old->guideOver();
  mySp = std::make_shared<Guide17>();
  return mySp;
}

void Guide17::guideOver() {
  const auto keep = shared();
  takeDown();
  step = 0;
  if (mySp.get() == this) mySp.reset();
}

}  // namespace modules::guide
