#pragma once
// The strip over the chapter pages: the arrows, a list of chapter names one per page and the page
// dots. It follows the pages on "30616" and leads them with "30610".
#include <memory>
#include <vector>

#include "platform/display/Image.h"
#include "platform/ui/List.h"
#include "platform/ui/PageIndicator.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class BigMapChapter : public platform::Sprite {
 public:
  static constexpr double LIST_W = 346, LIST_H = 69;

  BigMapChapter();
  ~BigMapChapter() override;
  // Fills the strip with the opened chapters; the arguments are not read.
  void init(const platform::Value& args = platform::Value());
  void dispose() override;

  // The page the name list rests or settles on.
  int page() const;
  const platform::ui::ListPtr& names() const { return list_; }
  const platform::ui::PageIndicatorPtr& dots() const { return dots_; }
  const platform::ImagePtr& leftArrow() const { return left_; }
  const platform::ImagePtr& rightArrow() const { return right_; }

 private:
  void onMapScroll(const platform::Args& a);
  void onListScroll(platform::Event& e);
  void onDotChange(platform::Event& e);
  void onTouch(platform::Event& e);
  // "30610" with the page, unless that page was the last one sent.
  void follow(int page);
  static void sendTop(int page);

  platform::ui::ListPtr list_;
  platform::ui::PageIndicatorPtr dots_;
  platform::ImagePtr left_, right_;
  int lastSent_ = -1;
  bool syncing_ = false;
};

}  // namespace modules::fuben
