#pragma once
// The chapter map: one page per opened chapter, swiped sideways, under the strip of chapter names,
// arrows and dots; the two are kept on one page through "30616" and "30610".
#include <memory>

#include "modules/fuben/view/bigmap/BigMapChapter.h"
#include "modules/fuben/view/bigmap/BigMapRender.h"
#include "platform/ui/List.h"

namespace modules::fuben {

class FubenBigMap : public platform::Sprite {
 public:
  FubenBigMap();
  ~FubenBigMap() override;
  // Fills the pages and the strip and shows the page of the map's chapter.
  void init(int mapId);
  void dispose() override;

  const platform::ui::ListPtr& pages() const { return pages_; }
  const std::shared_ptr<BigMapChapter>& strip() const { return strip_; }
  // The page view showing a page, or null when it is out of view.
  std::shared_ptr<BigMapRender> pageView(int index) const;

 private:
  void onTopScroll(const platform::Args& a);
  void onGuideAsk(const platform::Args& a);
  void onPagesScroll(platform::Event& e);

  platform::ui::ListPtr pages_;
  std::shared_ptr<BigMapChapter> strip_;
  int lastSent_ = -1;
};

}  // namespace modules::fuben
