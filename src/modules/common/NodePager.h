#pragma once
// Pages 640 points wide side by side in a horizontal container that snaps to pages, with a left
// and a right arrow that scroll one page in 0.5 s. The arrows show "left_pos1" / "right_pos1"
// when active and "left_pos0" / "right_pos0" when not (textures of the screen's own manager) and
// are set again whenever scrolling rests. A scroll past either end is put back at once. With
// touch locks, the container and the arrows take no touches until a scroll has rested.
#include <memory>

#include "platform/assets/AssetManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/ui/ScrollContainer.h"

namespace modules::common {

class NodePager : public platform::Sprite {
 public:
  static constexpr double PAGE_W = 640, LEFT_X = 50, RIGHT_X = 580, ARROW_Y = 520, SCROLL_SECONDS = 0.5;

  // The container lies at (0, y) of the pager; the arrows at their screen places.
  NodePager(const platform::assets::AssetManager* assets, double y, double height, bool touchLocks);

  const platform::ui::ScrollContainerPtr& container() const { return container_; }
  const platform::ImagePtr& left() const { return left_; }
  const platform::ImagePtr& right() const { return right_; }
  bool leftActive() const { return leftOn_; }
  bool rightActive() const { return rightOn_; }

  // Page p (from 0) goes to x = 640 p of the content.
  void addPage(const platform::DisplayObjectPtr& page, int p);
  // Removes and disposes every page.
  void clearPages();
  // Also measures the pages again.
  void setPageCount(int n);
  int pageCount() const { return pages_; }
  // The page nearest to the scroll position.
  int pageInView() const;
  void showPage(int p);
  void scrollToPage(int p);
  void setArrows(bool leftOn, bool rightOn);
  // While suspended, neither the arrow images nor the end clamping follow the scrolling.
  void setSuspended(bool on) { suspended_ = on; }
  bool suspended() const { return suspended_; }
  void dispose() override;

 private:
  void onScroll(platform::Event& e);
  void onRest(platform::Event& e);
  void onArrow(platform::Event& e);
  void setTouches(bool on);
  platform::TexturePtr tex(const char* name) const;

  const platform::assets::AssetManager* assets_;
  platform::ui::ScrollContainerPtr container_;
  platform::ImagePtr left_, right_;
  int pages_ = 0;
  bool touchLocks_, suspended_ = false, leftOn_ = false, rightOn_ = false;
};

using NodePagerPtr = std::shared_ptr<NodePager>;

}  // namespace modules::common
