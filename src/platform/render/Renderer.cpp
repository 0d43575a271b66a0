/*
 * Opens an SDL window, visible or hidden, and draws a display tree into it, repainting just the
 * parts that changed. create() makes the renderer current; frame() then measures the tree into a
 * list of quads, compares it with the list of the last frame, and either rests or passes damaged
 * rectangles to drawDamaged() and presents. Partial drawing relies on pixels that survive a
 * present, so keepFrame() settles whether the output or a canvas texture holds them. drawnOnce_
 * tells whether those pixels can be built upon; whatever spoils them clears it, which forces a
 * whole redraw. A GPU reset is noted by the event watch and handled at the next draw.
 */
#include "platform/render/Renderer.h"

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/Painter.h"
#include "platform/texture/TextureSource.h"
#include "platform/util/Trace.h"

namespace platform {

namespace {
Renderer* g_current = nullptr;
// Rises when a renderer is created and again when one is destroyed, so a number remembered under
// one renderer does not match under its successor.
std::uint64_t g_generation = 1;
bool g_restores = false;

// Built at first use and shared by all renderers, so listeners survive the replacement of a
// renderer.
std::vector<Callback<>>& restoreListeners() {
  static std::vector<Callback<>> listeners;
  return listeners;
}

// A variable that is set but empty counts as no display.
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
  // In Auto mode a named video driver decides alone: "x11" gives a window even without a display
  // variable, "offscreen" a hidden one. The display variables count only when no driver is named.
  if (o.mode == Mode::Auto) offscreen = forced ? std::string(forced) == "offscreen" : !hasDisplay();
  // Offscreen, present waits for the drawing, so a single rasteriser thread never runs beside
  // the frame thread: it only takes turns with it, two hand-offs a frame that a loaded machine
  // holds up. The frame thread rasterises itself instead, on the same one core. Only while the
  // driver starts: a later renderer in a window gets the thread asked for.
  struct OwnRaster {
    bool on = false;
    // Puts the setting back on each way out of create(), the early failures included.
    ~OwnRaster() {
      if (on) setenv("LP_NUM_THREADS", "1", 1);
    }
  } ownRaster;
  if (const char* n = std::getenv("LP_NUM_THREADS"); offscreen && !o.software && n && std::string(n) == "1") {
    ownRaster.on = true;
    setenv("LP_NUM_THREADS", "0", 1);
  }
  if (offscreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  } else if (forced && std::string(forced) == "offscreen") {
    // Reached only when a window was asked for explicitly, since Auto would have followed the
    // variable. An earlier offscreen create() leaves "offscreen" in the environment of this
    // process, and the window would inherit it.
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
      // This window was made for OpenGL; the software path below makes its own without that flag.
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
  // Matches by prefix, so "opengles2" counts as well as "opengl". In a window the pointer is not
  // looked up here, and present() skips the wait.
  if (offscreen && r->driver_.rfind("opengl", 0) == 0)
    r->glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  r->viewport_ = {0, 0, static_cast<double>(r->outputWidth()), static_cast<double>(r->outputHeight())};
  ++g_generation;
  g_current = r.get();
  // The watch keeps a raw pointer. Moving the unique_ptr leaves the object where it is, and the
  // destructor removes the watch before anything else.
  SDL_AddEventWatch(&Renderer::onSdlEvent, r.get());
  r->watching_ = true;
  JH_TRACE("render", "renderer ", r->driver_, " on ", r->video_, " ", r->outputWidth(), "x", r->outputHeight());
  return r;
}

Renderer::~Renderer() {
  if (watching_) SDL_DelEventWatch(&Renderer::onSdlEvent, this);
  // A newer renderer may already be current and must stay so.
  if (g_current == this) g_current = nullptr;
  ++g_generation;
  // The canvas goes before its renderer: SDL_DestroyRenderer frees the renderer's textures, so
  // destroying the canvas afterwards would touch freed memory.
  if (canvas_) {
    Painter::setKeptFrameTarget(nullptr);
    SDL_DestroyTexture(canvas_);
  }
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

// A design size of zero or less falls back to 640 x 960, so designToOutput() does not divide by
// zero.
void Renderer::setViewport(const Rectangle& rect, double designW, double designH) {
  viewport_ = rect;
  designW_ = designW > 0 ? designW : 640;
  designH_ = designH > 0 ? designH : 960;
}

// Scales, then shifts. With a viewport at (10, 0) of 320 x 480 and a design of 640 x 960 the scale
// is 0.5, so design point (100, 200) lands on output pixel (60, 100); outputToDesign() takes it
// back.
Matrix Renderer::designToOutput() const {
  return {viewport_.width / designW_, 0, 0, viewport_.height / designH_, viewport_.x, viewport_.y};
}

Point Renderer::outputToDesign(double px, double py) const { return designToOutput().inverted().transform(px, py); }

void Renderer::setRestoresLostTextures(bool on) { g_restores = on; }
bool Renderer::restoresLostTextures() { return g_restores; }

// Sweeps out dead listeners on the way, so the list does not grow with them. A listener already
// present keeps its place and is not added twice.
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
  // Until the flag is cleared, frame() takes no kept pixels for fresh, so it cannot rest past the
  // reset.
  r->resetPending_ = true;
  return 0;
}

int Renderer::restoreTextures() {
  // Cleared even when this renderer has been replaced; in that case nothing is restored.
  resetPending_ = false;
  if (g_current != this) return 0;
  // The kept frame went with the reset: it is made again and drawn whole.
  if (canvas_) {
    Painter::setKeptFrameTarget(nullptr);
    SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
  }
  drawnOnce_ = false;
  const auto result = TextureSource::restoreAll();
  JH_TRACE("render", "GPU reset: ", result.restored, " textures restored, ", result.failed, " failed");
  // Listeners may add or remove listeners while they are told.
  std::erase_if(restoreListeners(), [](const Callback<>& l) { return !l.alive(); });
  // Walks a copy, and asks alive() again before each call because one listener may end another.
  const auto listeners = restoreListeners();
  for (const auto& l : listeners)
    if (l.alive()) l();
  return result.restored;
}

// Draws the whole tree straight to the output without presenting it; that is left to the caller.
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
  // The kept output now holds this drawing, not the last frame's.
  if (keptRoute_ == KeptRoute::Output) drawnOnce_ = false;
}

void Renderer::draw(Painter& painter, DisplayObject& root) {
  // Written as a negated comparison so that an alpha of NaN is turned away too.
  if (!root.visible() || !(root.alpha() > 0)) return;
  const bool own = root.blendMode() != BlendMode::Auto;
  if (own) painter.pushBlendMode(root.blendMode());
  root.render(painter, root.transformationMatrix().followedBy(designToOutput()), root.alpha());
  if (own) painter.popBlendMode();
}

// Goes through the same draw() as real painting, so the quads measured are those that would be
// painted, in the same order.
std::uint64_t Renderer::measure(DisplayObject& root, std::vector<Painter::Item>& items) {
  Painter measuring(renderer_, Painter::Measure{}, &items);
  draw(measuring, root);
  return measuring.signature();
}

// Whether the output keeps its pixels from one present to the next (a swap that copies, or no
// swap at all offscreen). Two presents of colours one step apart from the bars' colour, then a
// read-back: the later one must still be there at both corners.
bool Renderer::probeKeptOutput() {
  const int w = outputWidth(), h = outputHeight();
  if (w <= 0 || h <= 0) return false;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // With a clear colour of 0x000000 these are 0x010101 and 0x000001: different from each other, so
  // a read-back of the earlier present is told from the later one, yet hardly visible.
  const std::uint32_t first = clearColor_ ^ 0x010101, second = clearColor_ ^ 0x000001;
  for (std::uint32_t c : {first, second}) {
    SDL_SetRenderDrawColor(renderer_, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
    SDL_RenderClear(renderer_);
    present();
  }
  // The mask drops alpha, which the output need not store.
  const bool kept = (pixel(0, 0) & 0xFFFFFF) == second && (pixel(w - 1, h - 1) & 0xFFFFFF) == second;
  JH_TRACE("render", kept ? "the output keeps its pixels: parts are redrawn on it"
                          : "the output loses its pixels at present: the frame is kept in a texture");
  return kept;
}

// Without a kept output the frame is kept in a target texture of the output's size and copied
// out; without either every frame is drawn whole.
bool Renderer::keepFrame() {
  // The answer is stored, so the probe does not run each frame. It leaves its test colour on the
  // output, which is why keepFrameInTexture() clears drawnOnce_ together with the route.
  if (keptRoute_ == KeptRoute::Unknown)
    keptRoute_ = !preferTexture_ && probeKeptOutput() ? KeptRoute::Output : KeptRoute::Texture;
  if (keptRoute_ == KeptRoute::Output) return true;
  const int w = outputWidth(), h = outputHeight();
  if (canvas_) {
    int cw = 0, ch = 0;
    // A canvas is reused as long as its size equals the output's; after a resize it is replaced.
    if (SDL_QueryTexture(canvas_, nullptr, nullptr, &cw, &ch) == 0 && cw == w && ch == h) return true;
    Painter::setKeptFrameTarget(nullptr);
    SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
  }
  if (canvasFailed_ || w <= 0 || h <= 0) return false;
  canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!canvas_) {
    JH_TRACE("render", "no target texture for the kept frame (", SDL_GetError(), "); frames are drawn whole");
    // Remembered so that a failing creation is not tried and traced again on each frame. An output
    // of zero size does not set it, so that case is tried again later.
    canvasFailed_ = true;
    return false;
  }
  Painter::setKeptFrameTarget(canvas_);
  // The copy to the output must replace pixels one for one, with neither blending nor filtering.
  SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
  // A new texture has no defined content, so the next drawing must cover all of it.
  drawnOnce_ = false;
  return true;
}

void Renderer::keepFrameInTexture(bool on) {
  preferTexture_ = on;
  keptRoute_ = KeptRoute::Unknown;
  drawnOnce_ = false;
}

void Renderer::drawDamaged(DisplayObject& root, std::vector<Rectangle> damage) {
  // Comes before keepFrame(), because restoring destroys the canvas and keepFrame() then makes a
  // new one.
  if (resetPending_) restoreTextures();
  const int w = outputWidth(), h = outputHeight();
  const Rectangle whole{0, 0, double(w), double(h)};
  if (!keepFrame()) {
    renderFrame(root);
    lastDamage_.assign(1, whole);
    lastDamagedArea_ = whole.width * whole.height;
    return;
  }
  // Must follow keepFrame(), which may just have made an empty canvas and cleared the flag.
  if (!drawnOnce_) damage.assign(1, whole);
  SDL_Texture* target = keptRoute_ == KeptRoute::Output ? nullptr : canvas_;
  int drawCalls = 0, quads = 0;
  for (std::size_t i = 0; i < damage.size(); ++i) {
    const Rectangle& part = damage[i];
    const std::uint64_t targetDraws = Painter::targetDraws();
    SDL_SetRenderTarget(renderer_, target);
    const SDL_Rect r{int(part.x), int(part.y), int(part.width), int(part.height)};
    SDL_RenderSetClipRect(renderer_, &r);
    // The fill has to replace the old pixels, whatever blend mode was left set.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, (clearColor_ >> 16) & 0xFF, (clearColor_ >> 8) & 0xFF, clearColor_ & 0xFF,
                           255);
    // A fill and not SDL_RenderClear, which ignores the clip and would wipe the parts that are to
    // be kept.
    SDL_RenderFillRect(renderer_, &r);
    {
      Painter painter(renderer_);
      painter.setDamage(part);
      draw(painter, root);
      painter.flush();
      drawCalls += painter.drawCalls();
      quads += painter.quads();
    }
    // A render texture drawn in the middle points the renderer back at the screen: draw it all again.
    if (Painter::targetDraws() != targetDraws && !(damage.size() == 1 && damage[0] == whole)) {
      // From here on, part refers to an overwritten element and must not be used. A pass over the
      // whole output is not repeated, so the loop ends.
      damage.assign(1, whole);
      // The loop's increment wraps this to 0, so the single whole part comes next.
      i = std::size_t(-1);
      drawCalls = quads = 0;
    }
  }
  lastDrawCalls_ = drawCalls;
  lastQuads_ = quads;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (target) SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
  lastDamage_ = std::move(damage);
  lastDamagedArea_ = areaOf(lastDamage_);
}

void Renderer::present() {
  SDL_RenderPresent(renderer_);
  if (glFinish_) glFinish_();
}

void Renderer::frame(DisplayObject& root) {
  if (!rendering_) return;
  std::vector<Painter::Item> items;
  items.reserve(lastItems_.size());
  const std::uint64_t sig = measure(root, items);
  // What changes pixels without changing a quad.
  std::uint64_t key = 1469598103934665603ull;
  const double whole[7] = {viewport_.x, viewport_.y, viewport_.width, viewport_.height, double(outputWidth()),
                           double(outputHeight()), double(clearColor_)};
  for (double v : whole) key = (key ^ std::hash<double>{}(v)) * 1099511628211ull;
  // A render texture redrawn in place keeps the same quads but shows other pixels, which the
  // signature cannot see.
  key = (key ^ Painter::targetDraws()) * 1099511628211ull;
  const std::uint64_t now = SDL_GetTicks64();
  // With an age limit of 1000 ms, a frame drawn 999 ms ago is still fresh and one drawn 1000 ms
  // ago is not.
  const bool fresh = !resetPending_ && drawnOnce_ && now - lastDrawnAt_ < keptFrameMaxAgeMs_ && key == lastFrameKey_;
  // Resting leaves lastDrawnAt_ alone, so a still scene is nevertheless drawn whole again once the
  // age limit is reached.
  if (rest_ && fresh && sig == lastSignature_) {
    ++framesRested_;
    return;
  }
  std::vector<Rectangle> damage{{0, 0, double(outputWidth()), double(outputHeight())}};
  if (rest_ && fresh) {
    damage = damageBetween(lastItems_, items, outputWidth(), outputHeight());
    if (damage.empty()) {  // what changed draws no pixel (a clip with nothing in it)
      // The new list becomes the base of the next comparison, and the new signature lets an
      // identical frame rest without a diff.
      lastSignature_ = sig;
      lastItems_ = std::move(items);
      ++framesRested_;
      return;
    }
  }
  // Drawing a part needs the kept frame; the first frame, a stale one or resting off draws it all.
  if (!rest_ || !fresh) drawnOnce_ = false;
  drawDamaged(root, std::move(damage));
  present();
  drawnOnce_ = true;
  lastSignature_ = sig;
  // The key was taken before drawing. If the drawing itself drew into a render texture, the next
  // key differs and the next frame is drawn whole.
  lastFrameKey_ = key;
  lastDrawnAt_ = now;
  lastItems_ = std::move(items);
  ++framesDrawn_;
}

// Reads whichever target is set at the moment. The caller owns the surface and must free it; null
// means failure.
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

// Null while the frame is kept in a texture that does not exist yet. Otherwise the target is
// pointed at the canvas for the read and then back at the output, even if the read fails.
SDL_Surface* Renderer::readKeptFrame() {
  if (keptRoute_ == KeptRoute::Output) return readPixels();
  if (!canvas_) return nullptr;
  SDL_SetRenderTarget(renderer_, canvas_);
  SDL_Surface* s = readPixels();
  SDL_SetRenderTarget(renderer_, nullptr);
  return s;
}

std::uint32_t Renderer::pixel(int x, int y) const {
  // Stays 0 when the read fails, for instance outside the output.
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
