#pragma once
// A texture that display objects are drawn into (a GPU render target of the current renderer).
// Its pixels live only on the GPU: a new renderer starts it empty. They hold colours multiplied by
// alpha (what blending into a cleared target gives); the painter draws it with matching blending.
#include "platform/texture/Texture.h"

namespace platform {

class DisplayObject;
class RenderTexture;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

class RenderTexture : public Texture {
 public:
  // Null without a renderer or for a size not above 0.
  static RenderTexturePtr create(int width, int height);
  using Texture::Texture;

  void clear(std::uint32_t rgb = 0x000000, double alpha = 0);
  // Draws the object with its own transformation (or the given matrix) into the texture.
  void draw(DisplayObject& object, const Matrix* matrix = nullptr, double alpha = 1.0);
  // The texture's pixels (ARGB8888); the caller frees the surface.
  SDL_Surface* readPixels();
};

}  // namespace platform
