#include "core/View.h"

namespace core {

void View::destroy() { removeFromParent(true); }

}  // namespace core
