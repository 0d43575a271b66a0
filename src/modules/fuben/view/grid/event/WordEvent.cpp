#include "modules/fuben/view/grid/event/WordEvent.h"

namespace modules::fuben {

void WordEvent::setData(const platform::Value& r, GridArea* g) {
  calls.push_back("setData " + r["index"].toText());
  record = r;
  grid = g;
}

}  // namespace modules::fuben
