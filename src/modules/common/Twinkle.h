#pragma once
// A pulsing glow: linear scale legs on the main juggler, the intro once and the loop for ever.
// It ends when its target or its owner dies, or when stopped; stop() also takes it off the clock
// at once, so a disposed page leaves nothing behind on the juggler.
#include <memory>
#include <vector>

#include "platform/anim/IAnimatable.h"
#include "platform/anim/IFinite.h"
#include "platform/display/DisplayObject.h"
#include "platform/signal/Callback.h"

namespace modules::common {

class Twinkle : public platform::IAnimatable, public platform::IFinite {
 public:
  struct Leg {
    double seconds;
    double scale;
  };

  // Sets the target to startScale and puts the pulse on the main juggler.
  static std::shared_ptr<Twinkle> start(const platform::DisplayObjectPtr& target, double startScale,
                                        std::vector<Leg> intro, std::vector<Leg> loop,
                                        const platform::LifeToken& owner);

  void stop();
  bool isComplete() const override;
  void advanceTime(double seconds) override;

 private:
  Twinkle() = default;
  std::weak_ptr<platform::DisplayObject> target_;
  std::weak_ptr<const void> owner_;
  std::vector<Leg> intro_, loop_;
  double from_ = 1;
  std::size_t leg_ = 0;
  bool inLoop_ = false, stopped_ = false;
  double time_ = 0;
};

using TwinklePtr = std::shared_ptr<Twinkle>;

}  // namespace modules::common
