#include "modules/fuben/view/grid/GridLogPage.h"

namespace modules::fuben {

GridLogPage::GridLogPage() {
  setName("GridLogPage");
  calls.push_back("construct");
}

void GridLogPage::dispose() {
  calls.push_back("dispose");
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
