/*
 * Builds the popup's frame, list and button once and fills the list from the model's boxPickProps
 * on each open. open does not put the popup on a layer; its caller has to. close detaches it with
 * its parts intact, so it can be opened again until dispose.
 */
#include "modules/fuben/view/grid/GridBoxPrompt.h"

#include "core/Layer3DManager.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/grid/GridBoxRenderer.h"
#include "modules/fuben/view/grid/GridButton.h"
#include "platform/display/Event.h"

namespace modules::fuben {

GridBoxPrompt::GridBoxPrompt() {
  setName(NAME);
  frame_ = std::make_shared<common::Panel>(W, H);
  frame_->setTitle("物品列表");
  frame_->setContentBg(true);
  frame_->setContentBgWH(498, 300);
  addChild(frame_);
  list_ = std::make_shared<platform::ui::List>(500, 250);
  list_->setName("gridBoxList");
  list_->setSelectable(false);
  list_->setElasticEdges(true);
  list_->setItemRendererFactory([] { return std::make_shared<GridBoxRenderer>(); });
  list_->setPosition(40, 110);
  addChild(list_);
  closeBtn_ = makeGridButton("关闭", "globalBtn1", "", 32, "gridBoxClose");
  closeBtn_->setPosition(W / 2.0 - 70, H - 95);
  closeBtn_->addEventListener(platform::Event::TRIGGERED,
                              platform::EventListener::bound(this, "close", [this](platform::Event&) { close(); }));
  addChild(closeBtn_);
  // Centred in the design space.
  setPosition((640 - W) / 2.0, (960 - H) / 2.0);
}

// The list is a picture of boxPickProps at this moment, so props picked later need another open.
void GridBoxPrompt::open() { list_->setDataProvider(GridBoxRenderer::groupInFours(FubenModel::getInstance().boxPickProps)); }

void GridBoxPrompt::close() {
  // Holds the popup while the layer lets go of it, since removeFromParent still runs on it
  // afterwards.
  auto self = shared_from_this();
  core::Layer3DManager::getInstance().removeToAlertLayer(self);
  removeFromParent();
}

// The list gives up its rows before it is released. open needs list_, so it must not follow.
void GridBoxPrompt::dispose() {
  if (list_) list_->setDataProvider({});
  frame_.reset();
  list_.reset();
  closeBtn_.reset();
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
