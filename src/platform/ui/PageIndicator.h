#pragma once
// One dot per page in a row, the selected one in its own texture. The row is centred between the
// paddings of the indicator's width, each dot centred vertically on the tallest. A touch that
// ends on the indicator selects the dot nearest to it horizontally; one page ignores touches.
// "change" on every change of the selected index, by touch or by code.
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"

namespace platform::ui {

class PageIndicator : public Sprite {
 public:
  PageIndicator(TexturePtr normal, TexturePtr selected);

  int pageCount() const { return static_cast<int>(dots_.size()); }
  // The selected index is kept when it fits and clamped otherwise, without an event.
  void setPageCount(int n);
  int selectedIndex() const { return selected_; }
  // Clamped to the pages; "change" when the index changes.
  void setSelectedIndex(int i);

  double gap() const { return gap_; }
  void setGap(double g);
  double padding() const { return padding_; }
  void setPadding(double p);
  // The width the row is centred in.
  void setWidth(double w) override;
  double layoutWidth() const { return width_; }

  const std::vector<std::shared_ptr<Image>>& dots() const { return dots_; }

 private:
  void layout();
  void onTouch(Event& e);
  const TexturePtr& textureOf(int i) const { return i == selected_ ? selectedTex_ : normalTex_; }

  TexturePtr normalTex_, selectedTex_;
  std::shared_ptr<Quad> hitArea_;
  std::vector<std::shared_ptr<Image>> dots_;
  int selected_ = 0;
  double gap_ = 3, padding_ = 6, width_ = 400;
  int touchId_ = -1;
};

using PageIndicatorPtr = std::shared_ptr<PageIndicator>;

}  // namespace platform::ui
