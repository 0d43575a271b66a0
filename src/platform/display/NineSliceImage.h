#pragma once
// An image cut into nine parts by a centre rectangle (the grid, in texture points): corners keep
// their size, edges stretch along their side, the centre stretches, or repeats at its own size
// when tiled. Setting width or height resizes it (it does not scale).
#include "platform/display/DisplayObject.h"
#include "platform/texture/Texture.h"

namespace platform {

// A texture and its centre rectangle, as screens pass them around.
struct NineSliceTextures {
  TexturePtr texture;
  Rectangle grid;
};

class NineSliceImage : public DisplayObject {
 public:
  NineSliceImage(TexturePtr texture, const Rectangle& grid, bool tiledCentre = false);
  NineSliceImage(const NineSliceTextures& t, bool tiledCentre = false)
      : NineSliceImage(t.texture, t.grid, tiledCentre) {}

  const TexturePtr& texture() const { return texture_; }
  void setTexture(TexturePtr t) { texture_ = std::move(t); }
  const Rectangle& grid() const { return grid_; }
  void setGrid(const Rectangle& g) { grid_ = g; }
  bool tiledCentre() const { return tiled_; }
  void setTiledCentre(bool on) { tiled_ = on; }
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool on) { smoothing_ = on; }

  void setSize(double w, double h);
  void setWidth(double w) override;
  void setHeight(double h) override;
  double sliceWidth() const { return w_; }
  double sliceHeight() const { return h_; }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  void render(Painter& painter, const Matrix& world, double alpha) override;
  void dispose() override;

 private:
  TexturePtr texture_;
  Rectangle grid_;
  bool tiled_;
  double w_ = 0, h_ = 0;
  std::uint32_t color_ = 0xFFFFFF;
  bool smoothing_ = true;
};

}  // namespace platform
