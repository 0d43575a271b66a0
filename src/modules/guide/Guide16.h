#pragma once
// A recruitment tour's live step. So far only what the watcher and the logout reach: its step,
// the live instance and its end; the tour itself fills it.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::guide {

class Guide16 : public platform::Sprite {
 public:
  Guide16();
  // Ends the tour and takes it off the screen.
  void distroy(const platform::Value& data = platform::Value());

  static inline int step = 0;
  // The live tour; none once it has ended.
  static inline std::shared_ptr<Guide16> mySp;
};

}  // namespace modules::guide
