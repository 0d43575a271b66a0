#pragma once
// Filters that work on cached textures: the colour matrix (the luminance grey of locked things)
// and the outer glow. A filtered texture is a new texture of its own, computed once from the
// kept pixels of the original; a FilteredSprite draws its children once into a texture and
// shows that through its filter until the cache is invalidated.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/PixelFilters.h"
#include "platform/texture/Texture.h"

namespace platform::ui {

class Filter {
 public:
  virtual ~Filter() = default;
  virtual void apply(text::Pixels& p) const = 0;
  // Room the filter needs around the original pixels.
  virtual int padding() const { return 0; }
};

class ColorMatrixFilter : public Filter {
 public:
  explicit ColorMatrixFilter(const text::ColorMatrix& m) : matrix_(m) {}
  static std::shared_ptr<ColorMatrixFilter> grey() { return std::make_shared<ColorMatrixFilter>(text::greyMatrix()); }
  const text::ColorMatrix& matrix() const { return matrix_; }
  void apply(text::Pixels& p) const override { text::applyColorMatrix(p, matrix_); }

 private:
  text::ColorMatrix matrix_;
};

class GlowFilter : public Filter {
 public:
  explicit GlowFilter(const text::GlowStyle& g) : glow_(g) {}
  // Colour, strength and blur as filter settings give them.
  static std::shared_ptr<GlowFilter> make(std::uint32_t rgb, double strength, double blur, double alpha = 1.0);
  const text::GlowStyle& glow() const { return glow_; }
  void apply(text::Pixels& p) const override { text::applyGlow(p, glow_); }
  int padding() const override;

 private:
  text::GlowStyle glow_;
};

// The pixels of a texture's region, from the kept surface of its source (empty when none).
text::Pixels texturePixels(const Texture& t);
// The texture drawn through the filter; a padded result keeps the original's size through its
// frame, so an image shows it where the original stood. Null for a texture without pixels.
TexturePtr filterTexture(const TexturePtr& source, const Filter& filter);

// Any display object drawn once through a filter: its own drawing (in its own space, without
// its own alpha) goes into a render texture, is read back and filtered, and the result is shown
// in its place until reset. A display list that gives objects a filter property draws filtered
// objects through one of these.
class FilterCache {
 public:
  // False without a renderer or for an empty or oversized object (nothing is cached then).
  bool build(DisplayObject& obj, const Filter& filter, Painter& outer);
  void draw(Painter& painter, const Matrix& world, double alpha) const;
  bool valid() const { return texture_ != nullptr; }
  void reset() { texture_.reset(); }
  const TexturePtr& texture() const { return texture_; }

 private:
  TexturePtr texture_;
  Rectangle rect_;
};

// A container drawn through a filter. Its children are drawn into a texture the first time it is
// drawn after setFilter or invalidateCache; changes to the children show after invalidateCache.
class FilteredSprite : public Sprite {
 public:
  void setFilter(std::shared_ptr<Filter> f);
  const std::shared_ptr<Filter>& filter() const { return filter_; }
  void invalidateCache() { cache_.reset(); }
  const TexturePtr& cachedTexture() const { return cache_.texture(); }
  void render(Painter& painter, const Matrix& world, double alpha) override;
  void dispose() override;

 private:
  std::shared_ptr<Filter> filter_;
  FilterCache cache_;
  bool building_ = false;
};

using FilteredSpritePtr = std::shared_ptr<FilteredSprite>;

}  // namespace platform::ui
