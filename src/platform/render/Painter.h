#pragma once
// Collects quads and draws them through SDL_RenderGeometry, one call per run of consecutive
// quads that share a texture, blend mode and smoothing. Also keeps the clip and blend stacks.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geom.h"

namespace platform {

class TextureSource;

class Painter {
 public:
  // Draws into the renderer's current target.
  explicit Painter(SDL_Renderer* renderer);
  // A painter that draws nothing and only sums up what it is asked to draw, so that an unchanged
  // frame can be told from a changed one without drawing it.
  struct Measure {};
  // One quad as measured: what it draws (its hash) and where (target pixels, clipped).
  struct Item {
    std::uint64_t hash;
    Rectangle bounds;
  };
  Painter(SDL_Renderer* renderer, Measure, std::vector<Item>* items = nullptr);
  std::uint64_t signature() const { return signature_; }
  // Only this rectangle of the target is drawn (the damaged part of a frame); clips intersect it.
  void setDamage(const Rectangle& targetRect);
  // Draw calls sent into render targets so far: their pixels change where no signature sees it.
  static std::uint64_t targetDraws();
  // The renderer's own target that keeps the frame between frames: draws into it are not counted.
  static void setKeptFrameTarget(SDL_Texture* texture);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // One quad: corners 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right in the object's space,
  // texture coordinates in 0..1 of the source. A null source draws the colour alone.
  void drawQuad(const Matrix& world, const Point pos[4], const Point uv[4], TextureSource* source,
                std::uint32_t rgb, double alpha, bool smoothing);
  void drawRect(const Matrix& world, const Rectangle& local, const Rectangle& uv, TextureSource* source,
                std::uint32_t rgb, double alpha, bool smoothing);

  // Clip rectangles are in target pixels; nested ones intersect.
  void pushClip(const Rectangle& targetRect);
  void popClip();
  bool clipIsEmpty() const { return clipEmpty_; }

  void pushBlendMode(BlendMode m);
  void popBlendMode();
  BlendMode blendMode() const { return blends_.empty() ? BlendMode::Normal : blends_.back(); }

  // Sends what is collected to SDL.
  void flush();
  int drawCalls() const { return drawCalls_; }
  int quads() const { return quads_; }

  // What a frame sent to the screen, run by run; a benchmark replays it straight through SDL as its
  // baseline. Null (the default) records nothing.
  struct Run {
    SDL_Texture* texture;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::uint64_t part;  // which damaged part it was drawn for (each setDamage starts one)
  };
  static void recordRuns(std::vector<Run>* into);
  // Damaged parts started so far (the part of the latest run recorded).
  static std::uint64_t parts();

  // A GPU texture is about to be destroyed: every painter still holding quads of it sends them
  // first, so no draw call refers to a freed texture.
  static void textureGoing(SDL_Texture* texture);

 private:
  void applyClip();
  void mix(const void* p, std::size_t n);
  static std::uint64_t mixed(std::uint64_t h, const void* p, std::size_t n);

  SDL_Renderer* renderer_;
  bool measuring_ = false;
  std::uint64_t signature_ = 1469598103934665603ull;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  BlendMode batchBlend_ = BlendMode::Normal;
  bool batchSmoothing_ = true;
  bool batchPremultiplied_ = false;
  // On SDL's software renderer big quads go in pieces, and turned ones split on the other diagonal.
  bool softwareTriangles_ = false;
  std::vector<Item>* items_ = nullptr;
  bool damaged_ = false;
  Rectangle damage_;
  bool clipEmpty_ = false;
  std::vector<Rectangle> clips_;
  std::vector<BlendMode> blends_;
  int drawCalls_ = 0;
  int quads_ = 0;
};

}  // namespace platform
