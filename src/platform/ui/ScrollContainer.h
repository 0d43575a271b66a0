#pragma once
// A container whose content scrolls inside a clipped view: drag to scroll (vertical,
// horizontal or both), throws, elastic edges, and snapping to whole pages with page indexes.
// Events: "scrollStart" when a drag starts, "scroll" on every change of position, and
// "scrollComplete" once it rests again. isScrolling() is true from the drag's start until it
// rests; the last "scroll" of a movement arrives after isScrolling() has turned false, so a
// "scroll" listener that waits for a resting container sees the final page. Calls that change
// neither the position nor where it settles send nothing, so two lists that follow each other's
// "scroll" do not call each other without end.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/ScrollAxis.h"

namespace platform::ui {

enum class ScrollPolicy { Auto, On, Off };

class ScrollContainer : public Sprite {
 public:
  static constexpr const char* SCROLL = "scroll";
  static constexpr const char* SCROLL_START = "scrollStart";
  static constexpr const char* SCROLL_COMPLETE = "scrollComplete";

  ScrollContainer(double width = 0, double height = 0);
  ~ScrollContainer() override;

  // The scrolled children live in the content container.
  const std::shared_ptr<Sprite>& content() const { return content_; }
  DisplayObjectPtr addContent(const DisplayObjectPtr& child);

  void setSize(double w, double h);
  void setWidth(double w) override { setSize(w, viewH_); }
  void setHeight(double h) override { setSize(viewW_, h); }
  double viewWidth() const { return viewW_; }
  double viewHeight() const { return viewH_; }

  void setHorizontalScrollPolicy(ScrollPolicy p) { hPolicy_ = p; }
  void setVerticalScrollPolicy(ScrollPolicy p) { vPolicy_ = p; }
  void setSnapToPages(bool on);
  // 0: the view's size.
  void setPageWidth(double w);
  void setPageHeight(double h);
  void setElasticEdges(bool on);

  double horizontalScrollPosition() const { return h_.position(); }
  double verticalScrollPosition() const { return v_.position(); }
  void setHorizontalScrollPosition(double p);
  void setVerticalScrollPosition(double p);
  double maxHorizontalScrollPosition();
  double maxVerticalScrollPosition();
  // While a page settle runs, the page it settles on.
  int horizontalPageIndex() const { return h_.pageIndex(); }
  int verticalPageIndex() const { return v_.pageIndex(); }
  // Ignored while a finger drags the content; a page it rests or settles on already is no change.
  void scrollToPageIndex(int h, int v, double duration = ScrollAxis::kSettleSeconds);
  bool isScrolling() const { return scrolling_; }

  // Measures the content again (after children were added, moved or resized).
  void updateBounds();

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  void dispose() override;

 protected:
  // The scrollable area of the content in content coordinates (lists give their virtual size).
  virtual Rectangle measureContent();
  // After each change of position.
  virtual void scrolled() {}
  // A touch that ended without becoming a drag.
  virtual void tapped(const Touch&) {}
  // The current or last touch: did it drag the content, or catch it moving? Both hold until the
  // next touch begins, so handlers that run after the container's own still read them.
  bool touchDragged() const;
  bool touchCaught() const { return caught_; }
  bool fingerDrags() const;

 private:
  class Ticker;
  void onTouch(Event& e);
  bool setAxisPosition(ScrollAxis& axis, double p);
  void apply();
  void startTicking();
  void tick(double seconds);
  void finish();
  bool canScrollH() const;
  bool canScrollV() const;

  double viewW_, viewH_;
  std::shared_ptr<Quad> hitArea_;
  std::shared_ptr<Sprite> content_;
  ScrollAxis h_, v_;
  ScrollPolicy hPolicy_ = ScrollPolicy::Auto, vPolicy_ = ScrollPolicy::Auto;
  double pageW_ = 0, pageH_ = 0;
  double contentX_ = 0, contentY_ = 0;
  bool scrolling_ = false;
  bool caught_ = false;
  int touchId_ = -1;
  std::shared_ptr<Ticker> ticker_;
};

using ScrollContainerPtr = std::shared_ptr<ScrollContainer>;

}  // namespace platform::ui
