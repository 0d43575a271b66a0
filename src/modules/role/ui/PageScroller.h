#pragma once
// The role page's paging strip of hero pictures. Its scroll range is its page count's whatever
// pages are attached, so the page keeps only the pages near the window on it (a picture per
// formation hero would otherwise stay loaded) and is told of every move to put the others on.
#include <functional>

#include "platform/ui/ScrollContainer.h"

namespace modules::role {

class PageScroller : public platform::ui::ScrollContainer {
 public:
  PageScroller(double pageWidth, double height) : ScrollContainer(pageWidth, height), pageW_(pageWidth) {}

  void setPageCount(std::size_t n) {
    count_ = n;
    updateBounds();
  }
  std::size_t pageCount() const { return count_; }
  // Called after every change of the scroll position.
  std::function<void()> onMoved;

 protected:
  platform::Rectangle measureContent() override {
    return {0, 0, static_cast<double>(count_) * pageW_, viewHeight()};
  }
  void scrolled() override {
    if (auto f = onMoved) f();
  }

 private:
  double pageW_;
  std::size_t count_ = 0;
};

}  // namespace modules::role
