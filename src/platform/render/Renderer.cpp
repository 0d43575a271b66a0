#include "platform/render/Renderer.h"

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/render/Painter.h"
#include "platform/texture/TextureSource.h"
#include "platform/util/Trace.h"

namespace platform {

namespace {
Renderer* g_current = nullptr;
std::uint64_t g_generation = 1;
bool g_restores = false;

std::vector<Callback<>>& restoreListeners() {
  static std::vector<Callback<>> listeners;
  return listeners;
}

bool hasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}
}  // namespace

Renderer* Renderer::current() { return g_current; }
std::uint64_t Renderer::generation() { return g_generation; }

std::unique_ptr<Renderer> Renderer::create(const Options& o) {
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  bool offscreen = o.mode == Mode::Offscreen;
  if (o.mode == Mode::Auto) offscreen = forced ? std::string(forced) == "offscreen" : !hasDisplay();
  if (offscreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  } else if (forced && std::string(forced) == "offscreen") {
    unsetenv("SDL_VIDEODRIVER");
  }
  // Naming a render driver turns SDL's own batching off unless asked for.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    JH_TRACE("render", "video init failed: ", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  r->offscreen_ = offscreen;
  r->video_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (offscreen) flags |= SDL_WINDOW_HIDDEN;
  if (!o.software) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    r->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                  o.height, flags);
    if (r->window_)
      r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r->renderer_) {
      JH_TRACE("render", "OpenGL renderer unavailable (", SDL_GetError(), "); using the software renderer");
      if (r->window_) SDL_DestroyWindow(r->window_);
      r->window_ = nullptr;
    }
  }
  if (!r->renderer_) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // A software renderer on a window would still present through OpenGL otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                  o.height, offscreen ? SDL_WINDOW_HIDDEN : 0);
    if (r->window_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) {
      JH_TRACE("render", "no renderer: ", SDL_GetError());
      if (r->window_) SDL_DestroyWindow(r->window_);
      r->window_ = nullptr;
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return nullptr;
    }
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r->renderer_, &info) == 0) r->driver_ = info.name;
  r->viewport_ = {0, 0, static_cast<double>(r->outputWidth()), static_cast<double>(r->outputHeight())};
  ++g_generation;
  g_current = r.get();
  SDL_AddEventWatch(&Renderer::onSdlEvent, r.get());
  r->watching_ = true;
  JH_TRACE("render", "renderer ", r->driver_, " on ", r->video_, " ", r->outputWidth(), "x", r->outputHeight());
  return r;
}

Renderer::~Renderer() {
  if (watching_) SDL_DelEventWatch(&Renderer::onSdlEvent, this);
  if (g_current == this) g_current = nullptr;
  ++g_generation;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Renderer::outputWidth() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Renderer::outputHeight() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void Renderer::setViewport(const Rectangle& rect, double designW, double designH) {
  viewport_ = rect;
  designW_ = designW > 0 ? designW : 640;
  designH_ = designH > 0 ? designH : 960;
}

Matrix Renderer::designToOutput() const {
  return {viewport_.width / designW_, 0, 0, viewport_.height / designH_, viewport_.x, viewport_.y};
}

Point Renderer::outputToDesign(double px, double py) const { return designToOutput().inverted().transform(px, py); }

void Renderer::setRestoresLostTextures(bool on) { g_restores = on; }
bool Renderer::restoresLostTextures() { return g_restores; }

void Renderer::addRestoreListener(Callback<> listener) {
  auto& list = restoreListeners();
  std::erase_if(list, [](const Callback<>& l) { return !l.alive(); });
  for (const auto& l : list)
    if (l.sameAs(listener)) return;
  list.push_back(std::move(listener));
}

void Renderer::removeRestoreListener(const Callback<>& listener) {
  std::erase_if(restoreListeners(), [&](const Callback<>& l) { return l.sameAs(listener); });
}

// SDL may report from inside its own drawing: the restore waits for the next frame.
int Renderer::onSdlEvent(void* self, SDL_Event* e) {
  if (e->type != SDL_RENDER_DEVICE_RESET && e->type != SDL_RENDER_TARGETS_RESET) return 0;
  auto* r = static_cast<Renderer*>(self);
  if (!g_restores) {
    JH_TRACE("render", "GPU reset: textures are not restored in this edition");
    return 0;
  }
  r->resetPending_ = true;
  return 0;
}

int Renderer::restoreTextures() {
  resetPending_ = false;
  if (g_current != this) return 0;
  const auto result = TextureSource::restoreAll();
  JH_TRACE("render", "GPU reset: ", result.restored, " textures restored, ", result.failed, " failed");
  // Listeners may add or remove listeners while they are told.
  std::erase_if(restoreListeners(), [](const Callback<>& l) { return !l.alive(); });
  const auto listeners = restoreListeners();
  for (const auto& l : listeners)
    if (l.alive()) l();
  return result.restored;
}

void Renderer::renderFrame(DisplayObject& root) {
  if (resetPending_) restoreTextures();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, (clearColor_ >> 16) & 0xFF, (clearColor_ >> 8) & 0xFF, clearColor_ & 0xFF,
                         255);
  SDL_RenderClear(renderer_);
  Painter painter(renderer_);
  draw(painter, root);
  painter.flush();
  lastDrawCalls_ = painter.drawCalls();
  lastQuads_ = painter.quads();
}

void Renderer::draw(Painter& painter, DisplayObject& root) {
  if (!root.visible() || !(root.alpha() > 0)) return;
  const bool own = root.blendMode() != BlendMode::Auto;
  if (own) painter.pushBlendMode(root.blendMode());
  root.render(painter, root.transformationMatrix().followedBy(designToOutput()), root.alpha());
  if (own) painter.popBlendMode();
}

bool Renderer::unchanged(DisplayObject& root) {
  std::uint64_t sig;
  {
    Painter measure(renderer_, Painter::Measure{});
    draw(measure, root);
    sig = measure.signature();
  }
  const double frame[7] = {viewport_.x, viewport_.y, viewport_.width, viewport_.height, double(outputWidth()),
                           double(outputHeight()), double(clearColor_)};
  for (double v : frame) sig = (sig ^ std::hash<double>{}(v)) * 1099511628211ull;
  sig = (sig ^ Painter::targetDraws()) * 1099511628211ull;
  const std::uint64_t now = SDL_GetTicks64();
  const bool same = drawnOnce_ && sig == lastSignature_ && now - lastDrawnAt_ < 1000;
  if (!same) {
    lastSignature_ = sig;
    lastDrawnAt_ = now;
    drawnOnce_ = true;
  }
  return same;
}

void Renderer::present() { SDL_RenderPresent(renderer_); }

void Renderer::frame(DisplayObject& root) {
  if (!rendering_) return;
  // After a GPU reset the screen holds nothing worth keeping: draw whatever the stage says.
  if (rest_ && !resetPending_ && unchanged(root)) {
    ++framesRested_;
    return;
  }
  renderFrame(root);
  present();
  ++framesDrawn_;
}

SDL_Surface* Renderer::readPixels() const {
  const int w = outputWidth(), h = outputHeight();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    JH_TRACE("render", "read pixels failed: ", SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

std::uint32_t Renderer::pixel(int x, int y) const {
  std::uint32_t px = 0;
  SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  return px;
}

bool Renderer::savePng(const std::string& path) const {
  SDL_Surface* s = readPixels();
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) JH_TRACE("render", "saving ", path, " failed: ", IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace platform
