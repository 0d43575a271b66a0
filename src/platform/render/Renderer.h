#pragma once
// The window (or SDL's offscreen video driver) and its SDL renderer: OpenGL where it works
// (llvmpipe when headless), the software renderer as the fallback. Maps the design space onto
// the output through a viewport rectangle and draws a display tree into it.
// One renderer at a time is current; textures upload to the current one.
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geom.h"
#include "platform/signal/Callback.h"
#include "platform/render/Painter.h"

namespace platform {

class DisplayObject;

class Renderer {
 public:
  enum class Mode { Auto, Offscreen, Window };
  struct Options {
    int width = 640;   // output (window) size in pixels
    int height = 960;
    std::string title = "Jianghu";
    // Auto: a window when a display exists (or SDL_VIDEODRIVER names a driver), offscreen otherwise.
    Mode mode = Mode::Auto;
    bool software = false;  // skip OpenGL
  };

  // Null (traced) when neither renderer can be made.
  static std::unique_ptr<Renderer> create(const Options& options);
  static std::unique_ptr<Renderer> create() { return create(Options{}); }
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  static Renderer* current();
  // Changes whenever a renderer is made or destroyed; GPU textures of an older one are gone.
  static std::uint64_t generation();

  SDL_Renderer* sdl() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  const std::string& driverName() const { return driver_; }
  const std::string& videoDriver() const { return video_; }
  bool offscreen() const { return offscreen_; }
  int outputWidth() const;
  int outputHeight() const;

  // The design space (designW x designH) is drawn into this rectangle of the output;
  // the default is the whole output.
  void setViewport(const Rectangle& outputRect, double designW = 640, double designH = 960);
  const Rectangle& viewport() const { return viewport_; }
  double designWidth() const { return designW_; }
  double designHeight() const { return designH_; }
  Matrix designToOutput() const;
  Point outputToDesign(double px, double py) const;
  // Outside the viewport (the bars).
  void setClearColor(std::uint32_t rgb) { clearColor_ = rgb; }

  // Clears the output and draws the tree (normally the stage) into it; nothing is presented.
  void renderFrame(DisplayObject& root);
  // Offscreen, it also waits until the drawing is done: with no swap to pace it, the rasteriser's
  // work would pile up over frames and be done in one burst at a later present.
  void present();
  // Rendering stops while the app is in the background.
  void setRendering(bool on) { rendering_ = on; }
  bool rendering() const { return rendering_; }
  // renderFrame and present, when rendering. An idle client rests: a frame that would draw
  // exactly what the last one drew is not drawn again (at least one a second is, all the same),
  // and a frame that changes a part of the output redraws only that part over the last frame,
  // kept on the output itself when it keeps its pixels across a present (tried once), else in a
  // target texture that is copied to the output.
  void frame(DisplayObject& root);
  void setRestWhenUnchanged(bool on) { rest_ = on; }
  // How old (wall-clock) the kept frame may be before a frame draws the whole output again.
  void setKeptFrameMaxAgeMs(std::uint64_t ms) { keptFrameMaxAgeMs_ = ms; }
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  std::uint64_t framesRested() const { return framesRested_; }
  // Output pixels redrawn by the latest frame that was drawn, and the rectangles they fill (each
  // cleared and drawn under its own clip).
  double lastDamagedArea() const { return lastDamagedArea_; }
  const std::vector<Rectangle>& lastDamage() const { return lastDamage_; }
  // The next frame redraws the whole output (the kept frame's pixels may be lost).
  void redrawAll() { drawnOnce_ = false; }
  // The kept frame's pixels (ARGB8888; null when frames are drawn whole); the caller frees it.
  SDL_Surface* readKeptFrame();
  // Keep the frame in a target texture even when the output keeps its pixels (for tests of
  // that route); off by default.
  void keepFrameInTexture(bool on);
  // Whether parts are redrawn on the output itself (known after the first frame).
  bool keepsFrameOnOutput() const { return keptRoute_ == KeptRoute::Output; }

  // GPU restore. When asked for (before the GPU stage is made), a device or targets reset that SDL
  // reports makes the next frame restore every live texture first, then tell the listeners;
  // without it the reset is only traced.
  static void setRestoresLostTextures(bool on);
  static bool restoresLostTextures();
  // Restores every live texture now; returns how many came back.
  int restoreTextures();
  // Heard after each restore (asset managers count their textures back).
  static void addRestoreListener(Callback<> listener);
  static void removeRestoreListener(const Callback<>& listener);

  int lastDrawCalls() const { return lastDrawCalls_; }
  int lastQuads() const { return lastQuads_; }

  // The latest frame's pixels (ARGB8888) before present; the caller frees the surface.
  SDL_Surface* readPixels() const;
  // One pixel of the latest frame as 0xAARRGGBB.
  std::uint32_t pixel(int x, int y) const;
  bool savePng(const std::string& path) const;

 private:
  Renderer() = default;
  void draw(Painter& painter, DisplayObject& root);
  static int onSdlEvent(void* self, SDL_Event* e);
  std::uint64_t measure(DisplayObject& root, std::vector<Painter::Item>& items);
  void drawDamaged(DisplayObject& root, std::vector<Rectangle> damage);
  bool keepFrame();
  bool probeKeptOutput();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string driver_, video_;
  bool offscreen_ = false;
  bool rendering_ = true;
  Rectangle viewport_;
  double designW_ = 640, designH_ = 960;
  std::uint32_t clearColor_ = 0x000000;
  int lastDrawCalls_ = 0, lastQuads_ = 0;
  bool rest_ = true;
  bool drawnOnce_ = false;
  std::uint64_t lastSignature_ = 0;
  std::uint64_t lastDrawnAt_ = 0;
  std::uint64_t keptFrameMaxAgeMs_ = 1000;
  std::uint64_t framesDrawn_ = 0, framesRested_ = 0;
  std::atomic<bool> resetPending_{false};
  bool watching_ = false;
  std::uint64_t lastFrameKey_ = 0;
  std::vector<Painter::Item> lastItems_;
  enum class KeptRoute { Unknown, Output, Texture };
  KeptRoute keptRoute_ = KeptRoute::Unknown;
  bool preferTexture_ = false;
  SDL_Texture* canvas_ = nullptr;
  bool canvasFailed_ = false;
  double lastDamagedArea_ = 0;
  void (*glFinish_)() = nullptr;  // offscreen on OpenGL
  std::vector<Rectangle> lastDamage_;
};

}  // namespace platform
