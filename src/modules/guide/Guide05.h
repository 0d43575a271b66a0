#pragma once
// The meridian lesson: from the meridian showcase to the portrait on home, a break on the meridian
// page, then the adventure entry.
#include <memory>

#include "modules/guide/Lesson.h"
#include "platform/value/Value.h"

namespace modules::guide {

class Guide05 : public Lesson {
 public:
  Guide05();
  // Makes the lesson and registers it as the live one; the caller puts it on the nav layer.
  static std::shared_ptr<Guide05> create();
  // Ends the lesson from wherever it stands.
  void guideOver();

  // 1 from creation, 2 on the role information screen, 3 pointing at the entry.
  static inline int step = 0;
  // The live lesson; none once it has ended.
  static inline std::shared_ptr<Guide05> mySp;

 private:
  void onBodiy(const platform::Args&);
  void onBodiyStep(const platform::Args&);
  void onBodiyEnd(const platform::Args&);
  void listen(bool on);
  bool over_ = false;
};

}  // namespace modules::guide
