#pragma once
// The recruitment tour: the road of Guide10 from the visit page on, without its home picture.
#include <memory>

#include "modules/guide/Guide10.h"

namespace modules::guide {

class Guide16 : public RecruitTour {
 public:
  // Registers as mySp and waits for the next "mod_show" (the temple the showcase opens).
  static std::shared_ptr<Guide16> create();
  // The bare tour with its pieces, on no layer and heard by nothing (the watcher's tests).
  Guide16();
  static inline std::shared_ptr<Guide16> mySp;
  static inline int step = 0;

 protected:
  void forget() override;
};

}  // namespace modules::guide
