/*
 * Stores the new value before calling the commit hook, and skips an unchanged selection.
 */
#include "platform/ui/ItemRenderer.h"

namespace platform::ui {

void ItemRenderer::setData(const Value& v) {
  data_ = v;
  commitData();
}

void ItemRenderer::setSelected(bool on) {
  if (selected_ == on) return;
  selected_ = on;
  commitSelection();
}

}  // namespace platform::ui
