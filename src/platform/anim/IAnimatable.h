#pragma once
// Anything the frame clock ("juggler") advances each pass: tweens, clips, delayed calls.
namespace platform {

class IAnimatable {
 public:
  virtual ~IAnimatable() = default;
  virtual void advanceTime(double seconds) = 0;
};

}  // namespace platform
