#pragma once
// What the four live lessons share: they stand on the nav layer above the HUD, lock and unlock it,
// lay walls, rings and tips as their pieces, and on every ending take the pieces down and leave the
// layer.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"

namespace modules::guide {

class Lesson : public platform::Sprite {
 public:
  // Puts the lesson on the nav layer (the HUD's layer) when that layer exists.
  void toNavLayer();

 protected:
  // A black quad; it takes touches at any alpha, so alpha 0 makes an invisible wall.
  platform::QuadPtr wall(double w, double h, double x, double y, double alpha);
  platform::DisplayObjectPtr ring(double x, double y);
  platform::DisplayObjectPtr tip(const std::string& text, const std::string& direction, double x, double y);
  // The last picture of every lesson: only the HUD's adventure entry stays open, ringed.
  void layBottomWall();
  // Removes and disposes every piece.
  void clearPieces();
  // Removes and disposes every piece, leaves the layer and unlocks the HUD.
  void takeDown();
};

}  // namespace modules::guide
