#pragma once
// The common road of the frame kinds: a clip from the cache on the request's layer, advanced on the
// frame clock until the kind's end, then back into the cache, one callback, and the pool.
#include <memory>
#include <string>

#include "modules/fight/effect/ClipDriver.h"
#include "modules/fight/effect/Effects.h"

namespace modules::fight {

class FrameEffect : public Effects {
 public:
  const std::shared_ptr<core::animation::ScriptClip>& clip() const { return clip_; }
  bool isPlaying() const { return playing_; }

 protected:
  // Takes the clip of the resource at the row's rate and puts it on top of the layer; false (after
  // calling back) when the resource has no frames.
  bool begin(const EffectRequest& request, const std::string& resource);
  // The end trigger on frame n - 1; a single frame ends after its own duration instead.
  void endOnNextToLast();
  // begin with the row's own resource, ending on frame n - 1; false (after calling back) when the
  // request has no row or the resource no frames.
  bool beginRow(const EffectRequest& request);
  // The clip's pivot, scale (upside down when flipped) and position.
  void placeClip(double pivotX, double pivotY, double scale, bool flip, double x, double y);
  void startClock();
  // Removes the clip, caches it, calls back with no arguments and returns to the kind's pool.
  // A second call does nothing.
  void finish();
  virtual void restore() {}
  virtual void toPool() = 0;

  EffectRequest request_;
  std::string resource_;
  std::shared_ptr<core::animation::ScriptClip> clip_;
  std::shared_ptr<ClipDriver> driver_;
  bool playing_ = false;
};

}  // namespace modules::fight
