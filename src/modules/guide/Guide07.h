#pragma once
// The arena tour: from the home screen's arena building to the ranking page's first rival, whom
// the tour itself then challenges. It runs while tutorial slot 7 is pending and its end clears it.
#include <memory>

#include "modules/guide/TourBase.h"

namespace modules::guide {

class Guide07 : public TourBase {
 public:
  // Puts the tour on the alert layer over a transparent veil. While one is there the layer
  // refuses the name, and the refused tour is never shown.
  static std::shared_ptr<Guide07> create();
  // The home picture.
  void stepOne();
  bool refused() const { return refused_; }
  // The live tour, from its creation to its end.
  static inline std::shared_ptr<Guide07> mySp;

 protected:
  Guide07();
  void onQuadTap() override;
  void onEnd() override;

 private:
  void stepTwo();
  void onRival(const platform::Value& id);
  bool refused_ = false;
};

}  // namespace modules::guide
