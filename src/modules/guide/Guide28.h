#pragma once
// The dungeon drops tour: one tip over the node map's drop-list opener until the node map says
// the list was opened or the map went.
#include <memory>

#include "modules/guide/TourBase.h"

namespace modules::guide {

class Guide28 : public TourBase {
 public:
  // Stands on the window layer at once.
  static std::shared_ptr<Guide28> create();
  void stepOne();
  static inline std::shared_ptr<Guide28> mySp;

 protected:
  Guide28();
  void onEnd() override;
};

}  // namespace modules::guide
