#pragma once
// One card of the stage carousel. The same card draws a stage (picture, name, stars, mode,
// "new" mark) and the six blocks (map title, map words, two locked cards, award, next map);
// cards are pooled and handed new entries, so setData sets every part from the entry alone.
// The whole bounding box is the touch target and reports the card itself.
#include <memory>
#include <string>
#include <vector>

#include "data/StageTables.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::chuangdang {

class GatewayItem : public platform::Sprite {
 public:
  static constexpr const char* OBJECTPOOL_NAME = "enemy_item";
  static constexpr double STAR_GAP = 44;

  GatewayItem();

  // The stage-table record of a stage entry (the normal stage also in elite mode); null for a
  // block or a stage the table does not know.
  std::shared_ptr<const data::GatewayVo> gatewayVo;
  // The entry shown: a progress record of the model, or a block entry of the carousel.
  platform::Value nowData;
  // 0 no elite twin, 1 normal, 2 elite.
  int currMode = 0;
  int index = 0;

  void setData(const platform::Value& entry);
  void setMode(int m);
  void getedState();
  void clear();
  void dispose1();
  void dispose() override;
  platform::DisplayObject* hitTest(platform::Point local) override;

  // The block number of the entry, 0 for a stage.
  int block() const;
  // The elite twin's table record, when the stage has one the table knows.
  std::shared_ptr<const data::GatewayVo> eliteVo() const;
  int starsShown() const;

  // Parts, created once (tests read them).
  platform::ImagePtr picture, border, commonBg, eliteBg, nameBg, modeMark, newMark, overMark, awardYes;
  std::shared_ptr<platform::TextField> name, awardLabel;
  std::vector<platform::ImagePtr> stars;

 private:
  void showStars(int n);
  void removeStars();
  void setPicture(const platform::TexturePtr& t);
  void loadStagePicture(const std::string& ico);
  void loadBlockPicture(int block);
  // The twin's progress record (undefined when it has none).
  platform::Value twinRecord() const;
  static bool neverWon(const platform::Value& record);
};

using GatewayItemPtr = std::shared_ptr<GatewayItem>;

}  // namespace modules::chuangdang
