/*
 * A source keeps an image in up to three forms, namely file bytes, decoded surface and GPU
 * texture, and makes the later ones from the earlier on demand. bind() uploads when no texture
 * exists for the current renderer generation, then frees the decoded surface if the file can bring
 * it back. Sources register in a global set so that restoreAll() can rebuild their textures after
 * a GPU reset. version_ rises when the pixels or the texture are replaced, and disposal is final.
 */
#include "platform/texture/TextureSource.h"

#include <unordered_set>
#include <vector>

#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/texture/Texture.h"
#include "platform/util/Trace.h"

namespace platform {

namespace {
// Every live source, so that a GPU reset can reach them all. Sources live on the main thread.
std::unordered_set<TextureSource*>& liveSources() {
  static auto* sources = new std::unordered_set<TextureSource*>();  // outlives static textures
  return *sources;
}
std::uint64_t g_nextId = 1;
}  // namespace

TextureSource::TextureSource() : id_(g_nextId++) { liveSources().insert(this); }

std::shared_ptr<TextureSource> TextureSource::fromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  std::shared_ptr<TextureSource> s(new TextureSource());
  s->surface_ = surface;
  s->width_ = surface->w;
  s->height_ = surface->h;
  return s;
}

std::shared_ptr<TextureSource> TextureSource::fromFile(SDL_Surface* decoded, std::shared_ptr<const Bytes> file) {
  auto s = fromSurface(decoded);
  // An empty file is not kept, because having file_ is what permits letDecodedGo() to free the
  // surface.
  if (s && file && !file->empty()) s->file_ = std::move(file);
  return s;
}

SDL_Surface* TextureSource::surface() const {
  // Decodes only when the surface was let go earlier. The source keeps ownership, and a later
  // bind() may free the surface again, so callers should not hold on to it.
  if (!surface_ && file_ && !disposed_) {
    surface_ = Texture::decode(*file_);
    if (!surface_) JH_TRACE("render", "texture ", width_, "x", height_, " could not be decoded again");
  }
  return surface_;
}

int TextureSource::decodedSurfacesAlive() {
  int n = 0;
  // Adds 1 for a source that has both a file and a surface; surfaces without a file are not
  // counted.
  for (const TextureSource* s : liveSources()) n += s->file_ && s->surface_;
  return n;
}

void TextureSource::letDecodedGo() {
  // Without a file the surface is the copy that later uploads need, so it stays.
  if (!file_ || !surface_) return;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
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
  // Ties the texture to its renderer: a differing generation later means the handle is dead.
  s->generation_ = Renderer::generation();
  s->width_ = width;
  s->height_ = height;
  s->renderTarget_ = true;
  return s;
}

TextureSource::~TextureSource() {
  dispose();
  // Without this, restoreAll() would follow a dangling pointer.
  liveSources().erase(this);
}

bool TextureSource::restore() {
  // Dropping the old texture first forces bind() below to upload anew instead of returning the one
  // it has.
  releaseGpu();
  Renderer* r = Renderer::current();
  if (!r) return false;
  if (renderTarget_) {
    texture_ = SDL_CreateTexture(r->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!texture_) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    generation_ = Renderer::generation();
    ++version_;  // it comes back empty
    return true;
  }
  return bind() != nullptr;
}

TextureSource::Restored TextureSource::restoreAll() {
  Restored out;
  // A copy, so the walk does not depend on the set staying unchanged during restoration.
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
    // The painter hears of it before the texture is destroyed, as it may still hold quads that use
    // it.
    Painter::textureGoing(texture_);
    SDL_DestroyTexture(texture_);
  }
  texture_ = nullptr;
}

SDL_Texture* TextureSource::bind() {
  if (disposed_) return nullptr;
  const std::uint64_t gen = Renderer::generation();
  if (texture_ && generation_ == gen) {
    letDecodedGo();  // decoded again for CPU work meanwhile
    return texture_;
  }
  // The handle is from an earlier renderer, which freed the texture itself, so it is forgotten and
  // not destroyed.
  texture_ = nullptr;
  Renderer* r = Renderer::current();
  // surface() also fills surface_, which the upload reads. A render target has neither file nor
  // surface, so after a renderer change this returns null until restore() creates a new texture.
  if (!r || !surface()) return nullptr;
  texture_ = SDL_CreateTextureFromSurface(r->sdl(), surface_);
  if (!texture_) {
    JH_TRACE("render", "texture upload ", width_, "x", height_, " failed: ", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  generation_ = gen;
  ++version_;
  letDecodedGo();
  return texture_;
}

bool TextureSource::replacePixels(SDL_Surface* surface) {
  if (!surface) return false;
  // The surface is taken over even when refused, so it is freed here and the caller must not use
  // it again.
  if (disposed_ || renderTarget_) {
    SDL_FreeSurface(surface);
    return false;
  }
  ++version_;
  // If file_ stayed, the next bind() could free the new surface and a later decode would bring
  // back the old image.
  file_.reset();  // the pixels are no longer the file's
  // Compared before width_ and height_ are overwritten below.
  const bool sameSize = surface->w == width_ && surface->h == height_;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = surface;
  width_ = surface->w;
  height_ = surface->h;
  if (!texture_ || generation_ != Renderer::generation()) return true;
  Uint32 format = 0;
  SDL_Surface* converted = nullptr;
  // An existing texture can be updated in place only at the same size, and SDL expects the pixels
  // in the texture's own format.
  if (sameSize && SDL_QueryTexture(texture_, &format, nullptr, nullptr, nullptr) == 0)
    converted = SDL_ConvertSurfaceFormat(surface, format, 0);
  // Quads of the old pixels still waiting in a painter are sent first.
  Painter::textureGoing(texture_);
  if (converted && SDL_UpdateTexture(texture_, nullptr, converted->pixels, converted->pitch) == 0) {
    SDL_FreeSurface(converted);
    return true;
  }
  if (converted) SDL_FreeSurface(converted);
  releaseGpu();  // a new size (or a refused update): uploaded again on the next bind
  return true;
}

void TextureSource::dispose() {
  // Counted once, so a repeated call, such as the destructor's after an explicit one, does not
  // raise the version again.
  if (!disposed_) ++version_;
  releaseGpu();
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  file_.reset();
  disposed_ = true;
}

}  // namespace platform
