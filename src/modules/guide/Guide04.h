#pragma once
// The formation lesson for the front row (slot 4 of the role record "5").
#include <memory>

#include "modules/guide/Lesson.h"

namespace modules::guide {

class Guide04 : public Lesson {
 public:
  Guide04();
  // Makes the lesson and registers it as the live one; the caller puts it on the nav layer.
  static std::shared_ptr<Guide04> create();
  // Ends the lesson from wherever it stands.
  void guideOver();

  static inline int step = 0;
  // The live lesson; none once it has ended.
  static inline std::shared_ptr<Guide04> mySp;
};

}  // namespace modules::guide
