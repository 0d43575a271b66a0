#pragma once
// Advances one effect's clip on the frame clock. A clip disposed under it (its layer went with the
// battle) would never reach its end trigger, so the driver reports it instead.
#include <functional>
#include <memory>

#include "core/animation/ScriptClip.h"
#include "platform/anim/IAnimatable.h"

namespace modules::fight {

class ClipDriver : public platform::IAnimatable {
 public:
  ClipDriver(std::shared_ptr<core::animation::ScriptClip> clip, std::function<void()> onLost)
      : clip_(std::move(clip)), onLost_(std::move(onLost)) {}

  void advanceTime(double seconds) override {
    if (!clip_) return;
    if (clip_->isDisposed()) {
      auto lost = std::move(onLost_);
      clip_ = nullptr;
      if (lost) lost();
      return;
    }
    auto hold = clip_;
    hold->advanceTime(seconds);
  }
  // Drops the clip and the report; the juggler lets go of the driver separately.
  void detach() {
    clip_ = nullptr;
    onLost_ = nullptr;
  }

 private:
  std::shared_ptr<core::animation::ScriptClip> clip_;
  std::function<void()> onLost_;
};

}  // namespace modules::fight
