#include "modules/guide/Guide16.h"

namespace modules::guide {

Guide16::Guide16() { setName("Guide16"); }

void Guide16::distroy(const platform::Value&) {
  const auto keep = shared();
  removeFromParent(true);
  step = 0;
  if (mySp.get() == this) mySp.reset();
}

}  // namespace modules::guide
