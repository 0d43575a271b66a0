#pragma once
// The pixels behind one or more textures: a CPU surface kept for (re)upload, and the GPU texture
// of the current renderer, made on first use. A renderer that goes away takes its GPU textures
// with it; the next use uploads the surface again. Render targets have no surface.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>

namespace platform {

class TextureSource {
 public:
  // Takes the surface (any format).
  static std::shared_ptr<TextureSource> fromSurface(SDL_Surface* surface);
  // A GPU render target of the current renderer; null without a renderer.
  static std::shared_ptr<TextureSource> renderTarget(int width, int height);
  ~TextureSource();
  TextureSource(const TextureSource&) = delete;
  TextureSource& operator=(const TextureSource&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool isRenderTarget() const { return renderTarget_; }
  // Colours already multiplied by alpha: what drawing into a cleared render target leaves.
  bool premultiplied() const { return renderTarget_; }
  bool disposed() const { return disposed_; }
  // The kept pixels (null for render targets and after dispose).
  SDL_Surface* surface() const { return surface_; }

  // The GPU texture on the current renderer; null when disposed or when there is no renderer.
  SDL_Texture* bind();
  // Frees the pixels and the GPU texture; drawing it afterwards draws nothing.
  void dispose();

  // After the GPU lost its textures (device or targets reset): every live source makes its GPU
  // texture again on the current renderer, from its kept pixels (render targets come back empty).
  struct Restored {
    int restored = 0;
    int failed = 0;
  };
  static Restored restoreAll();

 private:
  TextureSource();
  bool restore();
  void releaseGpu();

  SDL_Surface* surface_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::uint64_t generation_ = 0;  // the renderer the GPU texture belongs to
  int width_ = 0, height_ = 0;
  bool renderTarget_ = false;
  bool disposed_ = false;
};

}  // namespace platform
