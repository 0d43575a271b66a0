#pragma once
// Pieces of the paged node screens (meridians, divine weapon): the joining line, the looping
// flame and the node tooltip.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/texture/Texture.h"

namespace modules::common {

// An upright image stretched to `length`, turned clockwise by `radians` about its centre and
// centred on (cx, cy). Without a texture it has no size and draws nothing.
platform::ImagePtr nodeLine(platform::TexturePtr texture, double length, double radians, double cx, double cy);
// The turn that makes an upright line run from one point to the other, within (-pi/2, pi/2].
double lineTurn(double x1, double y1, double x2, double y2);

// A looping frame clip on the main juggler that leaves the juggler when it is disposed.
class FlameClip : public platform::MovieClip {
 public:
  // Null when no frame texture exists.
  static std::shared_ptr<FlameClip> make(const std::vector<platform::TexturePtr>& frames, double fps);
  using MovieClip::MovieClip;
  void dispose() override;
};

// The tooltip of a held node: a black 300 x 100 box at alpha 0.7 with the text in green.
class NodeTip : public platform::Sprite {
 public:
  static constexpr double W = 300, H = 100;
  explicit NodeTip(const std::string& text);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace modules::common
