#pragma once
// The meridian lesson, from the meridian showcase to the first break.
#include <memory>

#include "modules/guide/Lesson.h"

namespace modules::guide {

class Guide05 : public Lesson {
 public:
  Guide05();
  // Makes the lesson and registers it as the live one; the caller puts it on the nav layer.
  static std::shared_ptr<Guide05> create();
  // Ends the lesson from wherever it stands.
  void guideOver();

  static inline int step = 0;
  // The live lesson; none once it has ended.
  static inline std::shared_ptr<Guide05> mySp;
};

}  // namespace modules::guide
