#include "modules/guide/Guide05.h"

namespace modules::guide {

Guide05::Guide05() = default;

std::shared_ptr<Guide05> Guide05::create() {
  // A page built again starts its lesson afresh: the earlier one would be left on the layer.
  if (auto old = mySp) old->guideOver();
  mySp = std::make_shared<Guide05>();
  return mySp;
}

void Guide05::guideOver() {
  const auto keep = shared();
  takeDown();
  step = 0;
  if (mySp.get() == this) mySp.reset();
}

}  // namespace modules::guide
