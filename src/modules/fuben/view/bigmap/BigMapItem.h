#pragma once
// One map building of a chapter page, placed by its map's slot. Maps the player has not opened are
// grey, show no plate and take no touches; an opened one glows under a hovering pointer and opens
// its node map when a touch ends on its picture or its plate.
#include <memory>
#include <string>

#include "modules/fuben/model/FubenVo.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Filters.h"
#include "platform/ui/Label.h"

namespace modules::fuben {

class BigMapItem : public platform::ui::FilteredSprite {
 public:
  // One slot of a chapter page.
  struct Slot {
    const char* texture;
    double x, y;          // the building on the page
    double plateX, plateY;  // from the building
    double nameX, nameY;    // from the building
    bool hasLine;
    double lineX, lineY, lineAngle;
  };
  // Slots 1 to 10; null outside them.
  static const Slot* slot(const std::string& mapIco);
  // One character per line.
  static std::string vertical(const std::string& text);

  BigMapItem();
  void setData(std::shared_ptr<const FubenMapVo> vo);
  void dispose() override;

  std::shared_ptr<const FubenMapVo> mapVo;
  bool opened() const { return opened_; }
  const platform::ImagePtr& building() const { return building_; }
  const platform::ImagePtr& plate() const { return plate_; }
  const std::shared_ptr<platform::ui::Label>& nameLabel() const { return name_; }

 private:
  void onTouch(platform::Event& e);
  bool endsOn(const platform::DisplayObjectPtr& part, const platform::Touch& t) const;
  void setGlow(bool on);

  platform::ImagePtr building_, plate_;
  std::shared_ptr<platform::ui::Label> name_;
  bool opened_ = false, glowing_ = false;
};

using BigMapItemPtr = std::shared_ptr<BigMapItem>;

}  // namespace modules::fuben
