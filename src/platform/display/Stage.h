#pragma once
// The root of the display list: the design space (640 x 960 by default) in its own colour.
// Touches are routed through its TouchProcessor; a point on the stage that hits nothing else
// hits the stage.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

class TouchProcessor;

class Stage : public DisplayObjectContainer {
 public:
  static constexpr double DesignWidth = 640;
  static constexpr double DesignHeight = 960;

  explicit Stage(double width = DesignWidth, double height = DesignHeight, std::uint32_t rgb = 0x000000);
  ~Stage() override;

  double stageWidth() const { return width_; }
  double stageHeight() const { return height_; }
  void setStageSize(double w, double h);
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFF; }

  Stage* asStage() override { return this; }
  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point local) override;
  void render(Painter& painter, const Matrix& world, double alpha) override;

  TouchProcessor& touches() { return *touches_; }

  // Draws the stage through the current renderer and writes that frame as a PNG.
  bool savePng(const std::string& path);

 private:
  double width_, height_;
  std::uint32_t color_;
  std::unique_ptr<TouchProcessor> touches_;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace platform
