#pragma once
// The formation lesson for the middle row (slot 4 of the role record "6").
#include <memory>

#include "modules/guide/Lesson.h"

namespace modules::guide {

class Guide17 : public Lesson {
 public:
  Guide17();
  // Makes the lesson and registers it as the live one; the caller puts it on the nav layer.
  static std::shared_ptr<Guide17> create();
  // Ends the lesson from wherever it stands.
  void guideOver();

  static inline int step = 0;
  // The live lesson; none once it has ended.
  static inline std::shared_ptr<Guide17> mySp;
};

}  // namespace modules::guide
