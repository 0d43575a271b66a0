#include "modules/fuben/view/grid/GridBoxRenderer.h"

#include "platform/display/Quad.h"

namespace modules::fuben {

GridBoxRenderer::GridBoxRenderer() {
  setName("GridBoxRenderer");
  calls.push_back("construct");
  // A row's size, so the list can lay rows out.
  auto area = std::make_shared<platform::Quad>(500, 110, 0x000000);
  area->setAlpha(0);
  addChild(area);
}

void GridBoxRenderer::commitData() {
  calls.push_back("setData");
  rows.push_back(data());
}

void GridBoxRenderer::dispose() {
  calls.push_back("dispose");
  platform::ui::ItemRenderer::dispose();
}

}  // namespace modules::fuben
