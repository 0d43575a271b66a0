#pragma once
// One chapter page of the chapter map: the background, a building per map of the chapter and the
// dotted lines along the chapter's path. Rebuilt whenever the list hands it a chapter (a list of
// map ids, in walk order).
#include <memory>
#include <vector>

#include "modules/fuben/view/bigmap/BigMapItem.h"
#include "modules/fuben/view/bigmap/SmallMapLine.h"
#include "platform/ui/ItemRenderer.h"

namespace modules::fuben {

class BigMapRender : public platform::ui::ItemRenderer {
 public:
  static constexpr double WIDTH = 640, HEIGHT = 699;

  BigMapRender();
  // The page's first building; null for a page without one.
  BigMapItemPtr guideGetMapItem() const;
  const std::vector<BigMapItemPtr>& items() const { return items_; }
  const std::vector<SmallMapLinePtr>& lines() const { return lines_; }
  void dispose() override;

 protected:
  void commitData() override;

 private:
  void clearPage();
  std::vector<BigMapItemPtr> items_;
  std::vector<SmallMapLinePtr> lines_;
  platform::SpritePtr layer_;
};

}  // namespace modules::fuben
