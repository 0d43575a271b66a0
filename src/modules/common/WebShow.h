#pragma once
// The web payment page with its close bar. There is no embedded browser: the bar is drawn as on
// the device (ends "side12" and "side11", "mid" repeated between, the "shadow" strip, the "close"
// button), and the page itself is opened in the system browser through the opener (http and https
// only). The close button releases the page, takes the bar away and sends "close".
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Geom.h"
#include "platform/display/Image.h"

namespace platform {
class NativeStage;
}

namespace modules::common {

class WebShow : public platform::Sprite {
 public:
  static constexpr const char* CLOSE = "close";
  static constexpr const char* close = "close";
  static constexpr const char* side11 = "side11";
  static constexpr const char* side12 = "side12";
  static constexpr const char* mid = "mid";
  static constexpr const char* shadow = "shadow";
  static constexpr double VIEW_TOP = 76;

  // w and h in device pixels.
  WebShow(double w, double h, platform::NativeStage& st, const std::string& url);

  // Where the page would stand on the device: x centred on the stage's full-screen width, from
  // y 76 to h.
  const platform::Rectangle& viewPort() const { return viewPort_; }
  bool pageOpen() const { return pageOpen_; }
  double barHeight() const { return barH_; }
  const platform::SpritePtr& closeButton() const { return closeBox_; }

 private:
  void onCloseTouch(platform::Event& e);
  platform::Rectangle viewPort_;
  platform::SpritePtr closeBox_;
  double barH_ = 0;
  bool pageOpen_ = false;
};

}  // namespace modules::common
