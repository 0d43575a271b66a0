#pragma once
// The disciple tour, started by a successful camp join: on the information page it rings the
// sect's disciples tab, opens it itself, and for a wanderer leaves a tip over the take-disciples
// tab until the disciple status page goes. Constructing a Guide29 starts the tour; the picture
// lives on in `mySp`, so a caller may drop the object at once.
#include <memory>

#include "modules/guide/TourBase.h"

namespace modules::guide {

class Guide29Tour : public TourBase {
 public:
  static std::shared_ptr<Guide29Tour> create();

 protected:
  Guide29Tour();
  void onQuadTap() override;
  void onEnd() override;

 private:
  void firstPicture();
  void onIdentity(const platform::Value& reply);
};

class Guide29 {
 public:
  Guide29();
  // The live tour, from its creation to its end.
  static inline std::shared_ptr<Guide29Tour> mySp;
  // Constructions counted, for the screens that start it.
  static inline int constructed = 0;
};

}  // namespace modules::guide
