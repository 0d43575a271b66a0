#include "modules/fuben/view/grid/event/Wine.h"

namespace modules::fuben {

void Wine::setData(const platform::Value& r, GridArea* g) {
  calls.push_back("setData " + r["index"].toText());
  record = r;
  grid = g;
}

}  // namespace modules::fuben
