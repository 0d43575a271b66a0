#pragma once
// The strengthening lesson on the equipment screen: only the first row's strengthen button stays
// open, then the adventure entry.
#include <memory>

#include "modules/guide/Lesson.h"
#include "platform/value/Value.h"

namespace platform {
class Event;
}  // namespace platform

namespace modules::guide {

class Guide06 : public Lesson {
 public:
  // The open spot over the first row's strengthen button.
  static constexpr double SPOT_X = 460, SPOT_Y = 493, SPOT_W = 115, SPOT_H = 37;

  Guide06();
  // Makes the lesson and registers it as the live one; the caller puts it on the nav layer.
  static std::shared_ptr<Guide06> create();
  // Ends the lesson from wherever it stands.
  void guideOver();
  // 1 until the strengthen button is used, 2 pointing at the entry.
  int picture() const { return picture_; }

  // 1 from creation to the end.
  static inline int step = 0;
  // The live lesson; none once it has ended.
  static inline std::shared_ptr<Guide06> mySp;

 private:
  void onAdded(platform::Event&);
  void onStageTouch(platform::Event& e);
  void onStrongEnd(const platform::Args&);
  void watchStage(bool on);
  // The stage watched, weakly: it may go before the lesson does.
  std::weak_ptr<platform::DisplayObject> watched_;
  int picture_ = 1;
  bool over_ = false;
};

}  // namespace modules::guide
