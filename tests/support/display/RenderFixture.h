#pragma once
// Headless rendering for tests: an offscreen renderer and stage of the design size, one read-back
// of the frame for many probes, solid and patterned textures, and the output folder for PNGs.
#include <SDL2/SDL.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/texture/Texture.h"

namespace testsupport {

// 0xAARRGGBB channels.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  static Rgba fromArgb(std::uint32_t p) {
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF), int(p >> 24)};
  }
  // Within tol on every colour channel of 0xRRGGBB.
  bool near(std::uint32_t rgb, int tol = 3) const;
  std::string text() const;
};

// The pixels of one frame.
class Snapshot {
 public:
  explicit Snapshot(SDL_Surface* s) : s_(s) {}
  ~Snapshot();
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  bool ok() const { return s_ != nullptr; }
  int width() const { return s_ ? s_->w : 0; }
  int height() const { return s_ ? s_->h : 0; }
  Rgba at(int x, int y) const;

 private:
  SDL_Surface* s_;
};

// Folder for PNGs written by tests (JH_TEST_OUTPUT, else a temporary folder); made on demand.
std::string outputPath(const std::string& fileName);

// A texture of w x h in one colour (0xRRGGBB, opaque).
platform::TexturePtr solidTexture(int w, int h, std::uint32_t rgb);
// A texture built from a per-pixel function returning 0xAARRGGBB.
template <class F>
platform::TexturePtr patternTexture(int w, int h, F f) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = f(x, y);
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = (c >> 16) & 0xFF;
      p[1] = (c >> 8) & 0xFF;
      p[2] = c & 0xFF;
      p[3] = c >> 24;
    }
  return platform::Texture::fromPixels(w, h, px.data());
}

class RenderFixture {
 public:
  explicit RenderFixture(int outW = 640, int outH = 960, bool software = false);
  // In a window (needs a display: under xvfb-run) instead of offscreen.
  struct InAWindow {};
  explicit RenderFixture(InAWindow);
  ~RenderFixture();
  platform::Renderer& renderer() { return *renderer_; }
  platform::Stage& stage() { return *stage_; }
  const platform::StagePtr& stagePtr() const { return stage_; }
  bool ok() const { return renderer_ != nullptr; }
  // Renders the stage and reads the frame back.
  std::unique_ptr<Snapshot> snap();

 private:
  std::unique_ptr<platform::Renderer> renderer_;
  platform::StagePtr stage_;
};

}  // namespace testsupport
