/*
 * Gathers quads into one batch of vertices and indices and sends it when something that holds for
 * a whole draw call changes. drawQuad does the central work: it transforms the corners, then
 * either hashes them (measuring) or appends triangles, and flush draws the batch. Because the clip
 * is renderer state, clip and damage changes flush first and only then call applyClip. The list of
 * live painters, the counters and the recording pointers are shared by all painters and have no
 * lock.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/texture/TextureSource.h"

namespace platform {

namespace {
SDL_BlendMode sdlBlend(BlendMode m) {
  switch (m) {
    case BlendMode::Add:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MOD;
    case BlendMode::None:
      return SDL_BLENDMODE_NONE;
    default:
      return SDL_BLENDMODE_BLEND;
  }
}

// Blending for premultiplied colours (render targets); some renderers refuse custom modes.
SDL_BlendMode premultipliedBlend(BlendMode m) {
  switch (m) {
    case BlendMode::Add:
      return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    case BlendMode::Multiply:
    case BlendMode::None:
      return sdlBlend(m);
    default:
      // The colour already contains its alpha, so its factor is one; multiplying by alpha again
      // would darken translucent pixels.
      return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                        SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  }
}

// Painters alive now (one per frame, plus one per render-texture draw inside it).
std::vector<Painter*>& livePainters() {
  // Holds drawing painters only; the measuring constructor does not register itself.
  static std::vector<Painter*> all;
  return all;
}

std::uint64_t g_targetDraws = 0;
// Only compared with the current target in flush; nothing here draws with it or frees it.
SDL_Texture* g_keptFrame = nullptr;
std::vector<Painter::Run>* g_runs = nullptr;
std::uint64_t g_parts = 0;

Uint8 channel(double v) {
  // Written as a negation so that NaN gives 0 too. Halves round up: 0.5 is 127.5 and becomes 128.
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  return static_cast<Uint8>(std::lround(v * 255.0));
}
}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  softwareTriangles_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
  // Room for 256 undivided quads, with four vertices and six indices each. flush clears the
  // vectors but keeps their capacity for the next batch.
  vertices_.reserve(4 * 256);
  indices_.reserve(6 * 256);
  livePainters().push_back(this);
}

std::uint64_t Painter::targetDraws() { return g_targetDraws; }

void Painter::setKeptFrameTarget(SDL_Texture* texture) { g_keptFrame = texture; }
void Painter::recordRuns(std::vector<Run>* into) { g_runs = into; }
std::uint64_t Painter::parts() { return g_parts; }

// The renderer is never drawn to here, yet it must not be null, or drawQuad returns before
// measuring. The items list is optional and has to outlive the drawing.
Painter::Painter(SDL_Renderer* renderer, Measure, std::vector<Item>* items)
    : renderer_(renderer), measuring_(true), items_(items) {}

// Continues from h, so sums can be chained, and multiplies after each byte so that the order of
// the bytes counts as well as their values.
std::uint64_t Painter::mixed(std::uint64_t h, const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

void Painter::mix(const void* p, std::size_t n) { signature_ = mixed(signature_, p, n); }

void Painter::setDamage(const Rectangle& r) {
  // The quads held so far belong to the previous clip and the previous part number, so they go out
  // before either changes.
  flush();
  ++g_parts;
  damaged_ = true;
  damage_ = r;
  applyClip();
}

Painter::~Painter() {
  // A measuring painter has set nothing on the renderer and is not in the live list, so it has
  // nothing to undo.
  if (measuring_) return;
  flush();
  // Comes after the flush, since the last quads still need the clip. It is reset only when this
  // painter left one set.
  if ((damaged_ || !clips_.empty()) && renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
  auto& all = livePainters();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// The texture must still be alive during this call, as flush draws with it and may set its modes.
// Clearing batchTexture_ leaves no pointer to it behind.
void Painter::textureGoing(SDL_Texture* texture) {
  if (!texture) return;
  for (Painter* p : livePainters())  // measuring painters hold nothing

    if (p->batchTexture_ == texture) {
      p->flush();
      p->batchTexture_ = nullptr;
    }
}

void Painter::drawRect(const Matrix& world, const Rectangle& r, const Rectangle& uv, TextureSource* source,
                       std::uint32_t rgb, double alpha, bool smoothing) {
  // Corners run row by row, not round the outline; the triangle indices in drawQuad count on that
  // order.
  const Point pos[4] = {{r.x, r.y}, {r.right(), r.y}, {r.x, r.bottom()}, {r.right(), r.bottom()}};
  const Point tex[4] = {{uv.x, uv.y}, {uv.right(), uv.y}, {uv.x, uv.bottom()}, {uv.right(), uv.bottom()}};
  drawQuad(world, pos, tex, source, rgb, alpha, smoothing);
}

void Painter::drawQuad(const Matrix& world, const Point pos[4], const Point uv[4], TextureSource* source,
                       std::uint32_t rgb, double alpha, bool smoothing) {
  // Under an empty clip nothing is bound or measured. In measuring mode the clip itself still
  // reaches the signature through applyClip.
  if (!renderer_ || alpha <= 0 || clipIsEmpty()) return;
  SDL_Texture* tex = nullptr;
  if (source) {
    tex = source->bind();
    if (!tex) return;  // disposed or not uploadable: nothing to draw
  }
  const BlendMode blend = blendMode();
  // Smoothing splits a batch only when there is a texture, because flush applies it as the
  // texture's scale mode.
  if (!vertices_.empty() &&
      (tex != batchTexture_ || blend != batchBlend_ || (tex && smoothing != batchSmoothing_)))
    flush();
  batchTexture_ = tex;
  batchBlend_ = blend;
  batchSmoothing_ = smoothing;
  batchPremultiplied_ = source && source->premultiplied();

  // Premultiplied texels take premultiplied vertex colours.
  const double k = batchPremultiplied_ ? alpha : 1.0;
  // Full red at alpha 0.5 gives red 128, alpha 128 for premultiplied texels, and red 255, alpha
  // 128 otherwise.
  const SDL_Color color{channel(((rgb >> 16) & 0xFF) / 255.0 * k), channel(((rgb >> 8) & 0xFF) / 255.0 * k),
                        channel((rgb & 0xFF) / 255.0 * k), channel(alpha)};
  if (measuring_) {
    // The quad's own hash carries its clip, so a clip that moves changes the quads under it.
    // The source by its id and pixel version: an address is reused once freed, and pixels change
    // in place.
    std::uint64_t h = 1469598103934665603ull;
    const std::uint64_t id[2] = {source ? source->id() : 0, source ? source->version() : 0};
    h = mixed(h, id, sizeof id);
    h = mixed(h, &blend, sizeof blend);
    h = mixed(h, &smoothing, sizeof smoothing);
    h = mixed(h, &color, sizeof color);
    double l = 0, t = 0, r = 0, b = 0;
    for (int i = 0; i < 4; ++i) {
      const Point p = world.transform(pos[i]);
      // Hashed as floats, the precision SDL's vertices have, so a move too small for a float
      // counts as no change. The box keeps the doubles.
      const float v[4] = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(uv[i].x),
                          static_cast<float>(uv[i].y)};
      h = mixed(h, v, sizeof v);
      l = i ? std::min(l, p.x) : p.x;
      t = i ? std::min(t, p.y) : p.y;
      r = i ? std::max(r, p.x) : p.x;
      b = i ? std::max(b, p.y) : p.y;
    }
    Rectangle box{l, t, r - l, b - t};
    if (!clips_.empty()) {
      h = mixed(h, &clips_.back(), sizeof(Rectangle));
      box = box.intersection(clips_.back());
    }
    // The painter's signature takes in the finished quad hashes one after another, so a change in
    // drawing order alone changes it too.
    mix(&h, sizeof h);
    // The item is added even if the clip left its box empty; damageBetween skips such boxes.
    if (items_) items_->push_back({h, box});
    ++quads_;
    return;
  }
  Point at[4];
  for (int i = 0; i < 4; ++i) at[i] = world.transform(pos[i]);
  if (damaged_ || !clips_.empty()) {
    // Wholly outside the damage or the clip (a scrolled list's rows off its view): the scissor
    // would drop every pixel of it anyway.
    const double l = std::min({at[0].x, at[1].x, at[2].x, at[3].x}), r = std::max({at[0].x, at[1].x, at[2].x, at[3].x});
    const double t = std::min({at[0].y, at[1].y, at[2].y, at[3].y}), b = std::max({at[0].y, at[1].y, at[2].y, at[3].y});
    const auto outside = [&](const Rectangle& c) { return r < c.x || l > c.right() || b < c.y || t > c.bottom(); };
    if (damaged_ && outside(damage_)) return;
    if (!clips_.empty() && outside(clips_.back())) return;
  }
  // SDL's software triangles (2.26) work out texture coordinates in 32-bit products of a
  // triangle's area and its texel coordinates: a big quad over a big picture overflows and reads
  // outside the picture. There a quad is drawn as a grid of pieces small enough for both.
  int nx = 1, ny = 1;
  int texW = 0, texH = 0;
  if (softwareTriangles_ && tex && SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH) == 0) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const double texels = std::max({1.0, std::max({uv[0].x, uv[1].x, uv[2].x, uv[3].x}) * texW,
                                    std::max({uv[0].y, uv[1].y, uv[2].y, uv[3].y}) * texH});
    // Chosen so that side * side * texels stays within 1 << 26, but never below 8: a texture
    // coordinate of 1024 texels gives pieces of 256, and a quad 600 pixels wide is cut into 3
    // columns.
    const double side = std::max(8.0, std::floor(std::sqrt(double(1 << 26) / texels)));
    // The longer of two opposite edges counts, as a transformed quad may be skewed. The renderer's
    // scale is applied below because the pieces are sized in final pixels.
    const double w = std::max(std::hypot(at[1].x - at[0].x, at[1].y - at[0].y), std::hypot(at[3].x - at[2].x, at[3].y - at[2].y));
    const double h = std::max(std::hypot(at[2].x - at[0].x, at[2].y - at[0].y), std::hypot(at[3].x - at[1].x, at[3].y - at[1].y));
    nx = std::clamp(static_cast<int>(std::ceil(w * sx / side)), 1, 64);
    ny = std::clamp(static_cast<int>(std::ceil(h * sy / side)), 1, 64);
  }
  // Indices count from the start of the batch, so this quad's are shifted past the vertices
  // already in it.
  const int base = static_cast<int>(vertices_.size());
  const auto vertex = [&](const Point& p, const Point& t) {
    vertices_.push_back(SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)},
                                   color,
                                   {static_cast<float>(t.x), static_cast<float>(t.y)}});
  };
  if (nx == 1 && ny == 1) {
    for (int i = 0; i < 4; ++i) vertex(at[i], uv[i]);
  } else {
    // Neighbouring pieces share their corners: 3 columns and 1 row take 4 * 2 = 8 vertices.
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) {
        const double fx = double(i) / nx, fy = double(j) / ny;
        // Finds the points at fx on the top and bottom edges, then goes fy of the way between
        // them. Positions and texture coordinates use the same fractions, which keeps the picture
        // in place across the pieces.
        const auto mixOf = [&](const Point* q) {
          const Point top{q[0].x + (q[1].x - q[0].x) * fx, q[0].y + (q[1].y - q[0].y) * fx};
          const Point bottom{q[2].x + (q[3].x - q[2].x) * fx, q[2].y + (q[3].y - q[2].y) * fx};
          return Point{top.x + (bottom.x - top.x) * fy, top.y + (bottom.y - top.y) * fy};
        };
        vertex(mixOf(at), mixOf(uv));
      }
  }
  // The software renderer takes two triangles that share the diagonal from the second to the third
  // corner for a rectangle blit, and blits a turned quad as if it were mirrored; split on the
  // other diagonal it draws the triangles as they are.
  const bool turned = softwareTriangles_ && (std::abs(at[1].y - at[0].y) > 1e-6 || std::abs(at[2].x - at[0].x) > 1e-6);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      // A row has nx + 1 vertices, so c lies directly below a. For an undivided quad a to d are
      // base to base + 3, the four corners in order.
      const int a = base + j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
      const int straight[6] = {a, b, c, b, d, c}, other[6] = {a, b, d, a, d, c};
      const int* idx = turned ? other : straight;
      indices_.insert(indices_.end(), idx, idx + 6);
    }
  ++quads_;
}

void Painter::flush() {
  if (measuring_ || vertices_.empty() || !renderer_) return;
  const SDL_BlendMode mode = batchPremultiplied_ ? premultipliedBlend(batchBlend_) : sdlBlend(batchBlend_);
  if (batchTexture_) {
    SDL_BlendMode current;
    if (SDL_GetTextureBlendMode(batchTexture_, &current) != 0 || current != mode) {
      // If the renderer refuses the composed mode, the plain SDL mode for the same blend is set
      // instead, so the texture does not keep one left from another batch.
      if (SDL_SetTextureBlendMode(batchTexture_, mode) != 0) SDL_SetTextureBlendMode(batchTexture_, sdlBlend(batchBlend_));
    }
    SDL_ScaleMode scale;
    const SDL_ScaleMode wanted = batchSmoothing_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(batchTexture_, &scale) != 0 || scale != wanted) {
      // Some back ends apply the scale mode at once, also to draws still queued.
      SDL_RenderFlush(renderer_);
      SDL_SetTextureScaleMode(batchTexture_, wanted);
    }
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
  SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  // Draws into other render targets are only counted. Those to the screen (a null target) or the
  // kept frame are recorded if asked for, as copies taken before the vectors are cleared below.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (target && target != g_keptFrame)
    ++g_targetDraws;
  else if (g_runs)
    g_runs->push_back(Run{batchTexture_, vertices_, indices_, g_parts});
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

void Painter::pushClip(const Rectangle& r) {
  flush();
  Rectangle c = r;
  // The stack stores rectangles already intersected, so its top alone is the clip in force and a
  // pop brings back the outer one without recomputing.
  if (!clips_.empty()) c = clips_.back().intersection(c);
  clips_.push_back(c);
  applyClip();
}

void Painter::popClip() {
  // A pop without a matching push does nothing and does not split the batch.
  if (clips_.empty()) return;
  flush();
  clips_.pop_back();
  applyClip();
}

void Painter::applyClip() {
  if (measuring_) {
    // Stands for having no clip, so that taking the last clip off enters the signature as well.
    const Rectangle none{-1, -1, -1, -1};
    const Rectangle& c = clips_.empty() ? none : clips_.back();
    mix(&c, sizeof c);
    clipEmpty_ = !clips_.empty() && c.isEmpty();
    return;
  }
  if (clips_.empty() && !damaged_) {
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // The clip stack never includes the damage; the two are combined here each time, so setDamage
  // can change it while clips are pushed.
  Rectangle c = clips_.empty() ? damage_ : clips_.back();
  if (damaged_ && !clips_.empty()) c = c.intersection(damage_);
  clipEmpty_ = c.isEmpty();
  // Rounds the edges and not the width, so that clips sharing an edge also meet in pixels: x 0.4
  // with width 10.2 runs from 0 to 11, and a neighbour starting at 10.6 begins at 11.
  const int l = static_cast<int>(std::lround(c.x)), t = static_cast<int>(std::lround(c.y));
  const int r = static_cast<int>(std::lround(c.right())), b = static_cast<int>(std::lround(c.bottom()));
  SDL_Rect rect{l, t, r > l ? r - l : 0, b > t ? b - t : 0};
  SDL_RenderSetClipRect(renderer_, &rect);
}

// Auto repeats the mode in force, so that every push still has an entry for its pop. Neither call
// flushes, as drawQuad compares the mode with the batch's own.
void Painter::pushBlendMode(BlendMode m) { blends_.push_back(m == BlendMode::Auto ? blendMode() : m); }

void Painter::popBlendMode() {
  if (!blends_.empty()) blends_.pop_back();
}

}  // namespace platform
