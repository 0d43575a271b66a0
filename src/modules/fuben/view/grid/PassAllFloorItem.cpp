#include "modules/fuben/view/grid/PassAllFloorItem.h"

namespace modules::fuben {

PassAllFloorItem::PassAllFloorItem() { setName("PassAllFloorItem"); }

void PassAllFloorItem::setData(const std::string& k, const std::string& v) {
  calls.push_back("setData " + k + " " + v);
  kind = k;
  value = v;
}

void PassAllFloorItem::dispose() {
  calls.push_back("dispose");
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
