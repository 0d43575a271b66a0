#pragma once
// The strengthening lesson on the equipment screen.
#include <memory>

#include "modules/guide/Lesson.h"

namespace modules::guide {

class Guide06 : public Lesson {
 public:
  Guide06();
  // Makes the lesson and registers it as the live one; the caller puts it on the nav layer.
  static std::shared_ptr<Guide06> create();
  // Ends the lesson from wherever it stands.
  void guideOver();

  static inline int step = 0;
  // The live lesson; none once it has ended.
  static inline std::shared_ptr<Guide06> mySp;
};

}  // namespace modules::guide
