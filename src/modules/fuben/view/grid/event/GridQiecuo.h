#pragma once
// The encounter popup of a revealed player cell ("遭遇玩家"): the player's name, level, portrait
// and faction badge, "切 磋" to duel and a close button that lets the player go (the cell is done).
// The floor grid makes it once and reuses it: open builds the parts for a cell, dispose takes the
// popup off the alert layer and releases them.
#include <memory>
#include <string>

#include "modules/common/ButtomItem.h"
#include "modules/common/Panel.h"
#include "modules/fuben/HeadLoader.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace modules::fuben {

class GridItem;

class GridQiecuo : public platform::Sprite {
 public:
  static constexpr const char* NAME = "gridqiecuo";
  static constexpr int W = 514, H = 431;
  static constexpr double X0 = (640 - W) / 2.0, Y0 = (960 - H) / 2.0;

  GridQiecuo();
  ~GridQiecuo() override;

  void open(const std::shared_ptr<GridItem>& cell);
  void dispose() override;
  bool isOpen() const { return open_; }

  // Parts, null while closed.
  common::PanelPtr frame;
  common::ButtomItemPtr closeBtn, duelBtn;
  std::shared_ptr<platform::TextField> nameText, levelText, hintText;
  std::shared_ptr<HeadLoader> portrait;
  platform::ImagePtr badge;

 private:
  void build(const platform::Value& player);
  void release();
  void onTouch(platform::Event& e);
  void duel();
  void letGo();

  std::weak_ptr<GridItem> cell_;
  bool open_ = false;
};

}  // namespace modules::fuben
