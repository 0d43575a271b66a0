#pragma once
// The window frame of dialogs and popups: side columns of "leftTop", "leftMiddle" tiles and
// "leftBottom" (the right one mirrored), middle columns of "middleTop", "middleMid" and
// "middleBottom" 90 points apart, all drawn nearest-neighbour so that tiles meet without seams;
// an optional title plate and an optional inner background. Its size reads back as drawn.
#include <memory>
#include <string>

#include "modules/common/TiledFrame.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/ui/Label.h"

namespace modules::common {

class Panel : public TiledFrame {
 public:
  static constexpr int COLUMN_STEP = 90;
  Panel(int w, int h);

  void setWidth(double w) override;
  void setHeight(double h) override;
  // 2L + 90 x (middle columns) and the side column's drawn height.
  int panelWidth() const { return drawnWidth(); }
  int panelHeight() const { return drawnHeight(); }

  // Non-empty: shows the plate "titleBg1" and the label (made on first use, placed then);
  // empty: hides them if they exist.
  void setTitle(const std::string& text);
  // Shows the "yellowBg" nine-slice at (55, 95), requested size less (100, 120); false hides it.
  void setContentBg(bool on);
  // Both do nothing until the content background was made.
  void setContentBgWH(int w, int h);
  void setContentBgXY(int x, int y);

  const platform::ImagePtr& titlePlate() const { return plate_; }
  const platform::ui::LabelPtr& titleLabel() const { return label_; }
  const std::shared_ptr<platform::NineSliceImage>& contentBg() const { return content_; }

  // Safe to call twice.
  void dispose() override;

 private:
  platform::ImagePtr plate_;
  platform::ui::LabelPtr label_;
  std::shared_ptr<platform::NineSliceImage> content_;
};

using PanelPtr = std::shared_ptr<Panel>;

}  // namespace modules::common
