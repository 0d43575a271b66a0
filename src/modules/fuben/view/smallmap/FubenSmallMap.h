#pragma once
// The node path map of one map: the map picture, the path of its normal nodes, the names, the star
// total with the perfect-clear box, the drop list and sweep buttons, map paging and the close
// button back to the chapter map. Made once by the root screen, opened at every "node" entry.
#include <memory>

#include "modules/common/ButtomItem.h"
#include "modules/fuben/ImgLoader.h"
#include "modules/fuben/view/smallmap/MapPopups.h"
#include "modules/fuben/view/smallmap/SmallMapMonster.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace modules::fuben {

class FubenSmallMap : public platform::Sprite {
 public:
  FubenSmallMap();
  ~FubenSmallMap() override;
  void open();
  void onClose();
  void onPrevBtn();
  void onNextBtn();
  void openPerfactAward();
  void openGatewayDrop();
  void onStartSaodang();
  void dispose() override;

  const std::shared_ptr<SmallMapMonster>& path() const { return monster_; }
  const std::shared_ptr<platform::TextField>& starTotal() const { return stars_; }
  const std::shared_ptr<platform::TextField>& mapName() const { return mapName_; }
  const platform::DisplayObjectPtr& background() const { return bg_; }
  const std::shared_ptr<PassAwardPage>& awardPage() const { return popups_.award(); }
  const std::shared_ptr<SmallMapDrop>& dropList() const { return popups_.drop(); }
  common::ButtomItemPtr closeBtn, boxBtn, dropBtn, saodangBtn;

 private:
  void onTouch(platform::Event& e);
  void onSweepReply(const platform::Args& a);
  void onPictureLoaded(platform::Event& e);

  platform::DisplayObjectPtr bg_;
  std::shared_ptr<SmallMapMonster> monster_;
  std::shared_ptr<platform::TextField> mapName_, chapterName_, stars_;
  MapPopups popups_;
};

}  // namespace modules::fuben
