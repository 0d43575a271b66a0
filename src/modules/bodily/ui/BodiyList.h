#pragma once
// One meridian page: background, name plate, lines, red discs, acupoint buttons (tagged with
// their id), icons, lit images, the pulsing glow of the next acupoint and the flame on the last
// opened plain one. Touches on an acupoint are handed to `onPoint`.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "modules/common/NodeParts.h"
#include "modules/common/Twinkle.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/value/Value.h"

namespace modules::bodily {

class BodiyList : public platform::Sprite {
 public:
  // rows: the page's rows of "meridian_list"; m: acupoints opened.
  BodiyList(int page, std::vector<platform::Value> rows, int m);

  void openNextPos(int m);
  void destroy();
  void dispose() override;

  int page() const { return page_; }
  bool hasAcupoint(int id) const;
  // The acupoint's centre in page coordinates.
  platform::Point centreOf(int id) const;
  const platform::Value* row(int id) const;

  // The glow of the next acupoint when it lies on this page.
  platform::ImagePtr flashBg;
  const common::TwinklePtr& twinkle() const { return twinkle_; }
  const std::shared_ptr<common::FlameClip>& flame() const { return flame_; }
  const std::shared_ptr<platform::Sprite>& lineLayer() const { return lineLayer_; }
  const std::shared_ptr<platform::Sprite>& pointLayer() const { return pointLayer_; }

  std::function<void(int id, platform::TouchPhase phase)> onPoint;

 private:
  void draw(int m);
  void stopEffects();
  void onTouch(platform::Event& e);
  platform::ImagePtr image(const std::string& name, double cx, double cy);

  int page_;
  std::vector<platform::Value> rows_;
  std::shared_ptr<platform::Sprite> lineLayer_, pointLayer_;
  std::map<const platform::DisplayObject*, int> tags_;
  common::TwinklePtr twinkle_;
  std::shared_ptr<common::FlameClip> flame_;
};

using BodiyListPtr = std::shared_ptr<BodiyList>;

}  // namespace modules::bodily
