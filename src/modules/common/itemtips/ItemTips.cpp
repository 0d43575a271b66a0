/*
 * Keeps a single tooltip alive for the run and moves it onto the stage when asked. show()
 * refreshes the frame and texts, places the tip and adds it to the root that was set or, failing
 * that, to the scene layer's parent; close() takes it off but keeps the object for the next
 * show().
 */
#include "modules/common/itemtips/ItemTips.h"

#include <stdexcept>

#include "core/Layer3DManager.h"
#include "modules/common/KitSupport.h"
#include "utils/Utils.h"

namespace modules::common {

namespace {
// True only while getInstance() is constructing, which is how the public constructor, needed by
// make_shared, tells that call from others.
bool makingInstance = false;
std::weak_ptr<platform::DisplayObjectContainer>& rootSlot() {
  static std::weak_ptr<platform::DisplayObjectContainer> r;
  return r;
}
}  // namespace

ItemTips& ItemTips::getInstance() {
  static std::shared_ptr<ItemTips> inst = [] {
    makingInstance = true;
    auto p = std::make_shared<ItemTips>();
    makingInstance = false;
    return p;
  }();
  return *inst;
}

ItemTips::ItemTips() {
  if (!makingInstance) throw std::logic_error("请用 getInstance() 取实例");
  setTouchable(false);
  bg_ = std::make_shared<platform::NineSliceImage>(kit::texture("bookInfoBg"), platform::Rectangle{45, 43, 1, 1});
  bg_->setName("bookInfoBg");
  bg_->setSize(WIDTH, HEIGHT);
  addChild(bg_);
  nameLabel = utils::Utils::createLabelBy3D(31, 25, 22, 0xE65C00);
  addChild(nameLabel);
  descLabel = utils::Utils::createLabelBy3D(31, 71, 22, 0xFFFFFF, true);
  descLabel->setWidth(228);
  addChild(descLabel);
}

void ItemTips::setRoot(std::weak_ptr<platform::DisplayObjectContainer> root) { rootSlot() = std::move(root); }

void ItemTips::show(const platform::Value& record, int /*x*/, int y) {
  record_ = record;
  // The tip outlives asset reloads: take the frame as the manager holds it now.
  bg_->setTexture(kit::texture("bookInfoBg"));
  nameLabel->setText(kit::field(record, "item_name"));
  descLabel->setText(kit::field(record, "detail"));
  // Centred across the 640 wide design, x = 175; the x passed in plays no part.
  setX((640 - static_cast<int>(WIDTH)) / 2);
  // Above the finger if there is room, else below: y 400 gives 180, so the 170 high tip ends 50
  // above the finger; y 200 leaves 90, too little, and gives 250.
  setY(y - 110 > HEIGHT ? y - 220 : y + 50);
  // The root is held weakly, so one that has been destroyed falls back to the scene layer's parent
  // as if none were set.
  std::shared_ptr<platform::DisplayObjectContainer> root = rootSlot().lock();
  if (!root) {
    auto& layers = core::Layer3DManager::getInstance();
    if (layers.sceneLayer && layers.sceneLayer->parent())
      root = std::static_pointer_cast<platform::DisplayObjectContainer>(layers.sceneLayer->parent()->shared());
  }
  if (root) root->addChild(shared());
}

void ItemTips::close() {
  record_ = platform::Value();
  removeFromParent();
}

}  // namespace modules::common
