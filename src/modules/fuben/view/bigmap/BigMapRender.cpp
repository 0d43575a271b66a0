/*
 * Turns one list entry, a chapter's map ids, into buildings and path lines on a layer above the
 * background. The constructor makes what lasts as long as the renderer; commitData() empties and
 * refills the layer whenever data arrives, and dispose() empties it again. items_ and lines_
 * mirror the layer's children, so whatever is added to the layer must also be recorded there for
 * clearPage() to find it.
 */
#include "modules/fuben/view/bigmap/BigMapRender.h"

#include "core/CustomAssetManager.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/util/Trace.h"

namespace modules::fuben {

BigMapRender::BigMapRender() {
  setName("bigMapRender");
  // The page keeps its size without a background picture, so the list measures whole pages.
  auto area = std::make_shared<platform::Quad>(WIDTH, HEIGHT, 0x000000);
  area->setAlpha(0);
  addChild(area);
  if (auto t = Fuben::assetManager().getTexture("bigmap")) {
    auto bg = std::make_shared<platform::Image>(t);
    bg->setName("bigmap");
    addChild(bg);
  }
  layer_ = std::make_shared<platform::Sprite>();
  addChild(layer_);
}

BigMapItemPtr BigMapRender::guideGetMapItem() const { return items_.empty() ? nullptr : items_.front(); }

void BigMapRender::clearPage() {
  for (auto& i : items_) {
    i->removeFromParent();
    i->dispose();
  }
  for (auto& l : lines_) {
    l->removeFromParent();
    l->dispose();
  }
  items_.clear();
  lines_.clear();
}

// Clears first, since a renderer may be handed another chapter while it still holds the last one's
// objects. Ids without a map record are passed over silently, those without a slot with a trace.
void BigMapRender::commitData() {
  clearPage();
  const auto& model = FubenModel::getInstance();
  const auto& ids = data().items();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto it = model.MapDB.find(ids[i].toInt());
    if (it == model.MapDB.end()) continue;
    const auto* slot = BigMapItem::slot(it->second->mapIco);
    if (!slot) {
      JH_TRACE("fuben", "map ", it->second->id, " has no slot \"", it->second->mapIco, "\"; left off its page");
      continue;
    }
    auto item = std::make_shared<BigMapItem>();
    item->setData(it->second);
    layer_->addChild(item);
    items_.push_back(item);
    // A line leads on to the next map, so the last id gets none: with 3 ids, i = 2 fails 3 < 3.
    if (slot->hasLine && i + 1 < ids.size()) {
      auto line = std::make_shared<SmallMapLine>();
      line->place(slot->lineX, slot->lineY, slot->lineAngle);
      // Lines lie under the buildings.
      layer_->addChildAt(line, 0);
      lines_.push_back(line);
    }
  }
}

void BigMapRender::dispose() {
  clearPage();
  platform::ui::ItemRenderer::dispose();
}

}  // namespace modules::fuben
