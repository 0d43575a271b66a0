#pragma once
// The node map of one map: the upper band with the map's picture, drifting words, names, map
// paging, the sweep toggle and the perfect-clear box; the slot grid of the map's normal nodes
// below. Made once by the root screen, opened at every "npcmap" entry, paging included.
#include <memory>
#include <string>

#include "modules/common/ButtomItem.h"
#include "modules/fuben/ImgLoader.h"
#include "modules/fuben/view/npcmap/NpcList.h"
#include "modules/fuben/view/npcmap/WordEffect.h"
#include "modules/fuben/view/smallmap/MapPopups.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/PageIndicator.h"

namespace modules::fuben {

class NpcMap : public platform::Sprite {
 public:
  static constexpr double LIST_Y = 381;
  static constexpr double PLATE_X = 40, PLATE_Y = 322;

  NpcMap();
  ~NpcMap() override;
  void open();
  void openPerfactAward();
  void removePerfaceBoxjump();
  void onSaodangToggle();
  void onPrev();
  void onNext();
  void openDropList();
  void dispose() override;

  const std::shared_ptr<NpcList>& list() const { return list_; }
  const std::shared_ptr<WordEffect>& words() const { return words_; }
  const std::shared_ptr<ImgLoader>& picture() const { return picture_; }
  const platform::ui::PageIndicatorPtr& dots() const { return dots_; }
  const platform::ImagePtr& box() const { return box_; }
  const platform::ImagePtr& marker() const { return marker_; }
  const platform::ImagePtr& plate() const { return plate_; }
  const std::shared_ptr<platform::TextField>& mapName() const { return mapName_; }
  const std::shared_ptr<platform::TextField>& chapterName() const { return chapterName_; }
  const std::shared_ptr<PassAwardPage>& awardPage() const { return popups_.award(); }
  const std::shared_ptr<SmallMapDrop>& dropList() const { return popups_.drop(); }
  common::ButtomItemPtr exitBtn, prevBtn, nextBtn, saodangBtn;
  int currentDot() const { return currentDot_; }
  // How many times the map picture was given a new path.
  int pictureLoads() const { return pictureLoads_; }

 private:
  void onTouch(platform::Event& e);
  void onDotChange(platform::Event& e);
  void onSweepReply(const platform::Args& a);
  void onAwardReply(const platform::Args& a);
  std::vector<int> chapterMaps() const;
  static void openNpcMapOf(int mapId);
  static bool touchEnds(const platform::TouchEvent& te, const platform::DisplayObjectPtr& o);

  std::shared_ptr<NpcList> list_;
  std::shared_ptr<WordEffect> words_;
  std::shared_ptr<ImgLoader> picture_;
  std::string picturePath_;
  int pictureLoads_ = 0;
  platform::ui::PageIndicatorPtr dots_;
  platform::ImagePtr bg_, box_, marker_, plate_;
  std::shared_ptr<platform::TextField> mapName_, chapterName_;
  MapPopups popups_;
  int currentDot_ = -1;
  bool opening_ = false;
};

}  // namespace modules::fuben
