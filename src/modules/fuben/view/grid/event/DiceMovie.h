#pragma once
// The die: a looping clip of the "diceleft_" frames, put in a random order once when the die is
// made, and the face picture "dianshu_" + face that replaces it when it stops. Not touchable.
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"

namespace modules::fuben {

class DiceMovie : public platform::Sprite {
 public:
  static constexpr double FPS = 9, W = 120, H = 120;

  DiceMovie();
  // The slot rule: each frame in turn goes into the first empty slot at or after a slot drawn
  // uniformly from 0 to n - 1, wrapping to slot 0.
  static std::vector<platform::TexturePtr> shuffled(const std::vector<platform::TexturePtr>& frames);

  void start();
  void stop(int face);
  void dispose() override;

  // Null when the store holds no frames.
  const std::shared_ptr<platform::MovieClip>& clip() const { return clip_; }
  const platform::ImagePtr& faceImage() const { return face_; }
  // The face shown last; 0 before the first stop.
  int face() const { return faceNo_; }

 private:
  std::shared_ptr<platform::MovieClip> clip_;
  platform::ImagePtr face_;
  int faceNo_ = 0;
};

using DiceMoviePtr = std::shared_ptr<DiceMovie>;

}  // namespace modules::fuben
