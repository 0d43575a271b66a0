#include "modules/guide/Guide10.h"

namespace modules::guide {

Guide10::Guide10() { setName("Guide10"); }

void Guide10::distroy(const platform::Value&) {
  const auto keep = shared();
  removeFromParent(true);
  step = 0;
  if (mySp.get() == this) mySp.reset();
}

}  // namespace modules::guide
