/*
 * Lays out a tail, a stretched bubble and a text once, after which talk merely swaps the words.
 */
#include "modules/fuben/view/grid/event/WineTalk.h"

#include "modules/common/KitSupport.h"
#include "core/CustomAssetManager.h"
#include "modules/fuben/Fuben.h"

namespace modules::fuben {

WineTalk::WineTalk() {
  setTouchable(false);
  auto& am = Fuben::assetManager();
  tail_ = common::kit::imageFrom(&am, "wineTalk1");
  tail_->setPosition(0, (H - tail_->height()) / 2);
  addChild(tail_);
  bubble_ = std::make_shared<platform::NineSliceImage>(am.getTexture("wineTalk2"),
                                                       platform::Rectangle{CENTRE_X, CENTRE_Y, 1, 1});
  bubble_->setSize(W, H);
  // Starts at x 18, overlapping the tail's 20 px column by 2 px so that no gap shows.
  bubble_->setX(TAIL_W - 2);
  addChild(bubble_);
  // Leaves equal margins: the text runs from x 33 to 248 inside a bubble from 18 to 263.
  label_ = std::make_shared<common::GameText>(W - 30, H - 20, "", TAIL_W + 13, 10, false, "left", 18, true, 0xFFFFFF);
  label_->setTouchable(false);
  addChild(label_);
}

void WineTalk::talk(const std::string& text) {
  text_ = text;
  label_->setText(text);
}

}  // namespace modules::fuben
