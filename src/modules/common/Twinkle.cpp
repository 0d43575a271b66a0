/*
 * Scales a target through timed legs, driven by the main juggler. start registers the pulse,
 * advanceTime uses up the elapsed time leg by leg, and isComplete reports the end once the pulse
 * is stopped or its target or owner is gone. Both are held weakly, so the pulse keeps neither
 * alive.
 */
#include "modules/common/Twinkle.h"

#include "platform/anim/Juggler.h"

namespace modules::common {

std::shared_ptr<Twinkle> Twinkle::start(const platform::DisplayObjectPtr& target, double startScale,
                                        std::vector<Leg> intro, std::vector<Leg> loop,
                                        const platform::LifeToken& owner) {
  std::shared_ptr<Twinkle> t(new Twinkle());
  t->target_ = target;
  t->owner_ = owner.watch();
  t->intro_ = std::move(intro);
  t->loop_ = std::move(loop);
  t->from_ = startScale;
  t->inLoop_ = t->intro_.empty();
  if (target) target->setScale(startScale);
  platform::Juggler::main().add(t);
  return t;
}

void Twinkle::stop() {
  if (stopped_) return;
  stopped_ = true;
  platform::Juggler::main().remove(this);
}

bool Twinkle::isComplete() const {
  if (stopped_ || owner_.expired()) return true;
  auto t = target_.lock();
  return !t || t->isDisposed();
}

void Twinkle::advanceTime(double seconds) {
  auto target = target_.lock();
  if (isComplete() || !target) return;
  time_ += seconds;
  // Several short legs may pass in one long step; a loop of zero length would never end.
  for (int guard = 0; guard < 1000; ++guard) {
    const auto& legs = inLoop_ ? loop_ : intro_;
    // An empty loop leaves the target at the intro's last scale.
    if (legs.empty()) return;
    const Leg& leg = legs[leg_];
    if (time_ < leg.seconds) {
      target->setScale(from_ + (leg.scale - from_) * (time_ / leg.seconds));
      return;
    }
    // The surplus carries into the next leg: with legs of 0.2 s, a step of 0.5 s finishes two and
    // leaves 0.1 s, so the third is half done.
    time_ -= leg.seconds;
    from_ = leg.scale;
    target->setScale(from_);
    if (++leg_ >= legs.size()) {
      leg_ = 0;
      inLoop_ = true;
    }
  }
}

}  // namespace modules::common
