#include "platform/texture/TextureSource.h"

#include <unordered_set>
#include <vector>

#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/util/Trace.h"

namespace platform {

namespace {
// Every live source, so that a GPU reset can reach them all. Sources live on the main thread.
std::unordered_set<TextureSource*>& liveSources() {
  static auto* sources = new std::unordered_set<TextureSource*>();  // outlives static textures
  return *sources;
}
}  // namespace

TextureSource::TextureSource() { liveSources().insert(this); }

std::shared_ptr<TextureSource> TextureSource::fromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  std::shared_ptr<TextureSource> s(new TextureSource());
  s->surface_ = surface;
  s->width_ = surface->w;
  s->height_ = surface->h;
  return s;
}

std::shared_ptr<TextureSource> TextureSource::renderTarget(int width, int height) {
  Renderer* r = Renderer::current();
  if (!r || width <= 0 || height <= 0) return nullptr;
  SDL_Texture* t =
      SDL_CreateTexture(r->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) {
    JH_TRACE("render", "render target ", width, "x", height, " failed: ", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  std::shared_ptr<TextureSource> s(new TextureSource());
  s->texture_ = t;
  s->generation_ = Renderer::generation();
  s->width_ = width;
  s->height_ = height;
  s->renderTarget_ = true;
  return s;
}

TextureSource::~TextureSource() {
  dispose();
  liveSources().erase(this);
}

bool TextureSource::restore() {
  releaseGpu();
  Renderer* r = Renderer::current();
  if (!r) return false;
  if (renderTarget_) {
    texture_ = SDL_CreateTexture(r->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!texture_) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    generation_ = Renderer::generation();
    return true;
  }
  return bind() != nullptr;
}

TextureSource::Restored TextureSource::restoreAll() {
  Restored out;
  const std::vector<TextureSource*> sources(liveSources().begin(), liveSources().end());
  for (TextureSource* s : sources) {
    if (s->disposed_) continue;
    if (s->restore()) {
      ++out.restored;
    } else {
      ++out.failed;
      JH_TRACE("render", "Texture restoration failed: ", SDL_GetError());
    }
  }
  return out;
}

void TextureSource::releaseGpu() {
  // A texture of a renderer that is gone was freed with it.
  if (texture_ && generation_ == Renderer::generation() && Renderer::current()) {
    Painter::textureGoing(texture_);
    SDL_DestroyTexture(texture_);
  }
  texture_ = nullptr;
}

SDL_Texture* TextureSource::bind() {
  if (disposed_) return nullptr;
  const std::uint64_t gen = Renderer::generation();
  if (texture_ && generation_ == gen) return texture_;
  texture_ = nullptr;
  Renderer* r = Renderer::current();
  if (!r || !surface_) return nullptr;
  texture_ = SDL_CreateTextureFromSurface(r->sdl(), surface_);
  if (!texture_) {
    JH_TRACE("render", "texture upload ", width_, "x", height_, " failed: ", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  generation_ = gen;
  return texture_;
}

void TextureSource::dispose() {
  releaseGpu();
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  disposed_ = true;
}

}  // namespace platform
