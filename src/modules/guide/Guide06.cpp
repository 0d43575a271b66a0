#include "modules/guide/Guide06.h"

namespace modules::guide {

Guide06::Guide06() = default;

std::shared_ptr<Guide06> Guide06::create() {
  // A page built again starts its lesson afresh: the earlier one would be left on the layer.
  if (auto old = mySp) old->guideOver();
  mySp = std::make_shared<Guide06>();
  return mySp;
}

void Guide06::guideOver() {
  const auto keep = shared();
  takeDown();
  step = 0;
  if (mySp.get() == this) mySp.reset();
}

}  // namespace modules::guide
