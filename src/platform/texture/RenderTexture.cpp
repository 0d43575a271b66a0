/*
 * Each operation points the current renderer at the texture through a TargetScope, works there,
 * and returns to the screen when the scope ends. Without a renderer, a source or a bindable
 * texture, clear() and draw() do nothing and readPixels() returns null. Operations that change the
 * pixels finish by touching the source.
 */
#include "platform/texture/RenderTexture.h"

#include "platform/display/DisplayObject.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/texture/TextureSource.h"

namespace platform {

namespace {
// Points the renderer at the texture for the scope and back at the screen afterwards.
class TargetScope {
 public:
  // ok_ records that the switch really happened, so the destructor leaves the target alone after a
  // failure. It returns to the screen, not to an earlier target, so scopes must not be nested.
  TargetScope(SDL_Renderer* r, SDL_Texture* t) : r_(r), ok_(r && t && SDL_SetRenderTarget(r, t) == 0) {}
  ~TargetScope() {
    if (ok_) SDL_SetRenderTarget(r_, nullptr);
  }
  bool ok() const { return ok_; }

 private:
  SDL_Renderer* r_;
  bool ok_;
};
}  // namespace

RenderTexturePtr RenderTexture::create(int width, int height) {
  auto src = TextureSource::renderTarget(width, height);
  if (!src) return nullptr;
  auto t = std::make_shared<RenderTexture>(src, Rectangle{0, 0, double(width), double(height)}, std::nullopt, nullptr);
  // SDL leaves the contents of a new target undefined, so it is made transparent before use.
  t->clear();
  return t;
}

void RenderTexture::clear(std::uint32_t rgb, double alpha) {
  Renderer* r = Renderer::current();
  if (!r || !source()) return;
  TargetScope scope(r->sdl(), source()->bind());
  if (!scope.ok()) return;
  // Rounded to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
  const Uint8 a = static_cast<Uint8>(alpha <= 0 ? 0 : alpha >= 1 ? 255 : alpha * 255 + 0.5);
  // Kept premultiplied, as drawing into the target leaves it.
  auto pm = [a](std::uint32_t c) { return static_cast<Uint8>((c & 0xFF) * a / 255); };
  SDL_SetRenderDrawColor(r->sdl(), pm(rgb >> 16), pm(rgb >> 8), pm(rgb), a);
  SDL_RenderClear(r->sdl());
  source()->touch();
}

void RenderTexture::draw(DisplayObject& object, const Matrix* matrix, double alpha) {
  Renderer* r = Renderer::current();
  if (!r || !source()) return;
  TargetScope scope(r->sdl(), source()->bind());
  if (!scope.ok()) return;
  Painter painter(r->sdl());
  // A given matrix replaces the object's own transformation; the two are not combined.
  const Matrix m = matrix ? *matrix : object.transformationMatrix();
  const bool own = object.blendMode() != BlendMode::Auto;
  if (own) painter.pushBlendMode(object.blendMode());
  if (object.visible()) object.render(painter, m, alpha * object.alpha());
  // Must come before the scope ends, or quads still waiting would be sent to the screen.
  painter.flush();
  source()->touch();
}

SDL_Surface* RenderTexture::readPixels() {
  Renderer* r = Renderer::current();
  if (!r || !source()) return nullptr;
  TargetScope scope(r->sdl(), source()->bind());
  if (!scope.ok()) return nullptr;
  const int w = source()->width(), h = source()->height();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s && SDL_RenderReadPixels(r->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

}  // namespace platform
