/*
 * Plays a looping two-frame monster clip chosen by the record's gridType. The clip is both a child
 * and on the main juggler, and is taken off both before a refill or disposal.
 */
#include "modules/fuben/view/grid/drop/GridDropMonster.h"

#include "core/CustomAssetManager.h"
#include "modules/fuben/Fuben.h"
#include "platform/anim/Juggler.h"

namespace modules::fuben {

void GridDropMonster::releaseClip() {
  if (!clip_) return;
  clip_->stop();
  platform::Juggler::main().remove(clip_.get());
  clip_->removeFromParent(true);
  clip_.reset();
}

void GridDropMonster::setData(const platform::Value& record) {
  releaseClip();
  const int grid = record["gridType"].toInt();
  // Frame names are the stem plus 1 and 2: gridType 4 plays "gridMonster_1" and "gridMonster_2",
  // gridType 3 "gridMonster1" and "gridMonster2". Any other type than 2, 3 or 4 leaves no clip.
  const char* stem = grid == 4 ? "gridMonster_" : grid == 2 ? "gridSmallMonster" : grid == 3 ? "gridMonster" : nullptr;
  pictureName_ = stem ? std::string(stem) + "1" : std::string();
  if (!stem) return;
  auto& am = Fuben::assetManager();
  std::vector<platform::TexturePtr> frames{am.getTexture(std::string(stem) + "1"), am.getTexture(std::string(stem) + "2")};
  clip_ = std::make_shared<platform::MovieClip>(frames, FPS);
  clip_->setLoop(true);
  clip_->setTouchable(false);
  addChild(clip_);
  clip_->play();
  platform::Juggler::main().add(clip_);
}

void GridDropMonster::dispose() {
  releaseClip();
  GridDropItem::dispose();
}

}  // namespace modules::fuben
