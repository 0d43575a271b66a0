/*
 * Runs filters over pixels on the CPU, either on a texture's kept pixels or on what an object
 * draws. filterTexture pads a copy of the pixels, filters it and frames the result.
 * FilteredSprite::render has its FilterCache draw the sprite into a render texture, read that
 * back, filter it and upload it, then shows the result on later draws until something resets the
 * cache.
 */
#include "platform/ui/Filters.h"

#include <SDL.h>

#include <cmath>

#include "platform/render/Painter.h"
#include "platform/texture/RenderTexture.h"
#include "platform/texture/TextureSource.h"
#include "platform/util/Trace.h"

namespace platform::ui {

using text::Pixels;

std::shared_ptr<GlowFilter> GlowFilter::make(std::uint32_t rgb, double strength, double blur, double alpha) {
  text::GlowStyle g;
  g.color = rgb;
  g.strength = strength;
  g.blurX = g.blurY = blur;
  g.alpha = alpha;
  return std::make_shared<GlowFilter>(g);
}

// Blurs of 6 and 4 give 6 + 2 = 8 pixels on each side.
int GlowFilter::padding() const {
  return static_cast<int>(std::ceil(std::max(glow_.blurX, glow_.blurY))) + 2;
}

Pixels texturePixels(const Texture& t) {
  TextureSource* src = t.source();
  if (!src || !src->surface()) return {};
  Pixels whole = Pixels::fromSurface(src->surface());
  const Rectangle& r = t.region();
  int rx = static_cast<int>(r.x), ry = static_cast<int>(r.y);
  Pixels out(static_cast<int>(r.width), static_cast<int>(r.height));
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.set(x, y, whole.at(rx + x, ry + y));
  return out;
}

TexturePtr filterTexture(const TexturePtr& source, const Filter& filter) {
  if (!source) return nullptr;
  Pixels p = texturePixels(*source);
  if (p.empty()) return nullptr;
  int pad = filter.padding();
  Pixels padded(p.width() + 2 * pad, p.height() + 2 * pad);
  padded.draw(p, pad, pad);
  filter.apply(padded);
  TexturePtr whole = Texture::fromPixels(padded.width(), padded.height(), padded.data());
  // A 10 by 10 source with padding 8 becomes a 26 by 26 texture whose frame is {8, 8, 10, 10}.
  if (!whole || pad == 0) return whole;
  // The frame puts the padded pixels back around the original size.
  return Texture::fromTexture(whole, {0, 0, double(padded.width()), double(padded.height())},
                              Rectangle{double(pad), double(pad), double(p.width()), double(p.height())});
}

void FilteredSprite::setFilter(std::shared_ptr<Filter> f) {
  filter_ = std::move(f);
  cache_.reset();
}

bool FilterCache::build(DisplayObject& obj, const Filter& filter, Painter& outer) {
  // Dropped first, so a build that fails leaves the cache invalid and the next draw tries again.
  texture_.reset();
  Rectangle b = obj.getBounds(&obj);
  int pad = filter.padding();
  int w = static_cast<int>(std::ceil(b.width)) + 2 * pad, h = static_cast<int>(std::ceil(b.height)) + 2 * pad;
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || obj.alpha() <= 0) return false;
  RenderTexturePtr target = RenderTexture::create(w, h);
  if (!target) return false;
  outer.flush();  // what was collected so far belongs to the outer target
  // Moves the top left of the bounds to (pad, pad): with b.x = -5 and pad 8 the shift is 13, and
  // -5 lands on 8.
  const Matrix shift = Matrix::translation(pad - b.x, pad - b.y);
  target->draw(obj, &shift, 1.0 / obj.alpha());  // the object's own alpha applies when shown
  SDL_Surface* s = target->readPixels();
  if (!s) return false;
  Pixels pixels = Pixels::fromSurface(s);
  SDL_FreeSurface(s);
  // Render targets hold colours multiplied by alpha.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      text::Rgba c = pixels.at(x, y);
      // Alpha 0 would divide by zero and alpha 255 changes nothing. Red 64 at alpha 128 becomes 64
      // * 255 / 128 = 127.
      if (c.a == 0 || c.a == 255) continue;
      pixels.set(x, y, {static_cast<std::uint8_t>(std::min(255, c.r * 255 / c.a)),
                        static_cast<std::uint8_t>(std::min(255, c.g * 255 / c.a)),
                        static_cast<std::uint8_t>(std::min(255, c.b * 255 / c.a)), c.a});
    }
  filter.apply(pixels);
  texture_ = Texture::fromPixels(w, h, pixels.data());
  rect_ = {b.x - pad, b.y - pad, double(w), double(h)};
  return texture_ != nullptr;
}

// The world matrix and alpha come in with each draw, so moving or fading the object needs no
// rebuild.
void FilterCache::draw(Painter& painter, const Matrix& world, double alpha) const {
  if (texture_ && texture_->source())
    painter.drawRect(world, rect_, texture_->uvRect(), texture_->source(), 0xFFFFFF, alpha, true);
}

void FilteredSprite::render(Painter& painter, const Matrix& world, double alpha) {
  if (!filter_ || building_) {
    Sprite::render(painter, world, alpha);
    return;
  }
  if (!cache_.valid()) {
    // Drawing into the render texture comes back to this method; the flag sends that inner call to
    // the plain Sprite drawing instead of into another build.
    building_ = true;
    bool ok = cache_.build(*this, *filter_, painter);
    building_ = false;
    if (!ok) {
      Sprite::render(painter, world, alpha);  // no GPU target: drawn unfiltered
      return;
    }
  }
  cache_.draw(painter, world, alpha);
}

void FilteredSprite::dispose() {
  cache_.reset();
  filter_.reset();
  Sprite::dispose();
}

}  // namespace platform::ui
