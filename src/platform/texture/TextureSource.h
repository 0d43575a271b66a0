#pragma once
// The pixels behind one or more textures: a CPU surface kept for (re)upload, and the GPU texture
// of the current renderer, made on first use. A renderer that goes away takes its GPU textures
// with it; the next use uploads the surface again. Render targets have no surface. Pixels decoded
// from a file keep the file's bytes instead: the decoded surface goes once uploaded and is decoded
// again when the GPU copy is lost or CPU work (a filter, a font page) asks for the pixels.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>

#include "platform/formats/Bytes.h"

namespace platform {

class TextureSource {
 public:
  // Takes the surface (any format).
  static std::shared_ptr<TextureSource> fromSurface(SDL_Surface* surface);
  // Takes the surface decoded from the file's bytes (image or compressed-texture container).
  static std::shared_ptr<TextureSource> fromFile(SDL_Surface* decoded, std::shared_ptr<const Bytes> file);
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
  // The pixels for CPU work (null for render targets and after dispose). Pixels from a file are
  // decoded again when they were let go, and kept until the texture is next drawn.
  SDL_Surface* surface() const;
  // Whether the decoded pixels are in memory now.
  bool holdsSurface() const { return surface_ != nullptr; }
  // Sources from files that hold their decoded pixels now.
  static int decodedSurfacesAlive();

  // Never reused while the program runs, unlike an address: a source freed and another made in
  // its place is told apart from it.
  std::uint64_t id() const { return id_; }
  // Bumped by every change of the pixels: an upload, new pixels in place, a draw into a render
  // target, a restore, a dispose. The kept frame compares id and version, not addresses.
  std::uint64_t version() const { return version_; }
  // The GPU pixels were changed from outside (a draw into a render target).
  void touch() { ++version_; }
  // New pixels for the same source (any size; takes the surface): uploaded into the GPU texture
  // in place when the size is kept, else on the next bind. False (surface freed) when disposed or
  // a render target.
  bool replacePixels(SDL_Surface* surface);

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
  // A source from a file lets its decoded pixels go once they are on the GPU.
  void letDecodedGo();

  mutable SDL_Surface* surface_ = nullptr;
  std::shared_ptr<const Bytes> file_;
  SDL_Texture* texture_ = nullptr;
  std::uint64_t generation_ = 0;  // the renderer the GPU texture belongs to
  std::uint64_t id_ = 0;
  std::uint64_t version_ = 1;
  int width_ = 0, height_ = 0;
  bool renderTarget_ = false;
  bool disposed_ = false;
};

}  // namespace platform
