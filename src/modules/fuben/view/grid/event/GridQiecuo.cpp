#include "modules/fuben/view/grid/event/GridQiecuo.h"

#include "core/Layer3DManager.h"
#include "modules/fuben/view/grid/GridItem.h"

namespace modules::fuben {

void GridQiecuo::open(const std::shared_ptr<GridItem>& c) {
  calls.push_back("open " + (c ? c->data["index"].toText() : std::string("none")));
  cell = c;
  core::Layer3DManager::getInstance().addToAlertLayer(shared_from_this(), true);
}

}  // namespace modules::fuben
