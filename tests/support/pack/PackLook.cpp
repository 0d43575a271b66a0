#include "support/pack/PackLook.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextField.h"

namespace testsupport {

namespace {

double luminance(std::uint32_t rgb) {
  auto lin = [](double v) {
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin((rgb >> 16) & 0xFF) + 0.7152 * lin((rgb >> 8) & 0xFF) + 0.0722 * lin(rgb & 0xFF);
}
double contrast(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

template <class F>
void walk(const platform::DisplayObjectPtr& o, const F& f) {
  if (!o || !o->visible() || !(o->alpha() > 0)) return;
  f(o);
  if (auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(o))
    for (int i = 0; i < c->numChildren(); ++i) walk(c->getChildAt(i), f);
}

platform::TexturePtr textureOf(const platform::DisplayObjectPtr& o) {
  if (auto img = std::dynamic_pointer_cast<platform::Image>(o)) return img->texture();
  if (auto nine = std::dynamic_pointer_cast<platform::NineSliceImage>(o)) return nine->texture();
  return nullptr;
}

// The face the generator writes its labels in.
std::string facePath() {
  const char* env = std::getenv("JIANGHU_TEXT_GAME_FACE_PATH");
  return env && *env ? env : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

// A name as the face draws it: the offsets of the pixels it covers at least half (on) and of the
// pixels it leaves bare (off), leaving out those a drop shadow one pixel down and right would
// touch; the two lists interleaved from their starts.
struct Glyphs {
  int w = 0, h = 0;
  std::vector<SDL_Point> on, off;
};

Glyphs glyphsOf(const std::string& text, int size) {
  Glyphs g;
  if (!TTF_WasInit() && TTF_Init() != 0) return g;
  TTF_Font* font = TTF_OpenFontIndex(facePath().c_str(), size, 0);
  if (!font) return g;
  SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_CloseFont(font);
  if (!raw) return g;
  SDL_Surface* t = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!t) return g;
  g.w = t->w, g.h = t->h;
  auto alpha = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= t->w || y >= t->h) return 0;
    Uint8 r, gg, b, a;
    SDL_GetRGBA(static_cast<const Uint32*>(t->pixels)[y * t->pitch / 4 + x], t->format, &r, &gg, &b, &a);
    return int(a);
  };
  for (int y = 0; y < t->h; ++y)
    for (int x = 0; x < t->w; ++x) {
      const int a = alpha(x, y);
      if (a >= 128) g.on.push_back({x, y});
      else if (a == 0 && alpha(x - 1, y - 1) == 0) g.off.push_back({x, y});
    }
  SDL_FreeSurface(t);
  return g;
}

const Glyphs& cachedGlyphs(const std::string& text, int size) {
  static std::map<std::pair<std::string, int>, Glyphs> cache;
  auto key = std::make_pair(text, size);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, glyphsOf(text, size)).first;
  return it->second;
}

// Frames are read as 0xAARRGGBB (asArgb).
std::uint32_t rgbAt(SDL_Surface* s, int x, int y) {
  return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF;
}
// The frame itself when it is 0xAARRGGBB already, else a copy that is (owned by holder).
SDL_Surface* asArgb(SDL_Surface* frame, std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>& holder) {
  if (frame->format->format == SDL_PIXELFORMAT_ARGB8888) return frame;
  holder.reset(SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_ARGB8888, 0));
  return holder.get();
}

int luma(std::uint32_t rgb) { return (2 * int(rgb >> 16) + 5 * int((rgb >> 8) & 0xFF) + int(rgb & 0xFF)) / 8; }

// The glyphs at (x, y): every pixel they cover clearly lighter (or every one clearly darker) than
// every pixel they leave bare, whatever the ink and the ground.
bool glyphsAt(SDL_Surface* s, const Glyphs& g, int x, int y) {
  constexpr int kMargin = 24;
  int minOn = 255, maxOn = 0, minOff = 255, maxOff = 0;
  const std::size_t n = std::max(g.on.size(), g.off.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (i < g.on.size()) {
      const int l = luma(rgbAt(s, x + g.on[i].x, y + g.on[i].y));
      minOn = std::min(minOn, l), maxOn = std::max(maxOn, l);
    }
    if (i < g.off.size()) {
      const int l = luma(rgbAt(s, x + g.off[i].x, y + g.off[i].y));
      minOff = std::min(minOff, l), maxOff = std::max(maxOff, l);
    }
    const bool light = minOn > maxOff + kMargin, dark = maxOn + kMargin < minOff;
    if (!light && !dark) return false;
  }
  return minOn > maxOff + kMargin || maxOn + kMargin < minOff;
}

// The contrast a text needs at the size it is drawn: 4.5, or 3 for large text (24 points and
// up, or 19 and up in bold: the contrast rule's 18 and 14 typographic points).
double neededContrast(const platform::TextField& t, platform::Stage& stage) {
  const auto own = t.getBounds(&t), shown = t.getBounds(&stage);
  const double scale = own.height > 0 ? shown.height / own.height : 1;
  const double size = t.format().size * scale;
  return size >= 24 || (t.format().bold && size >= 19) ? 3.0 : 4.5;
}

}  // namespace

double contrastOf(std::uint32_t rgb1, std::uint32_t rgb2) { return contrast(rgb1 & 0xFFFFFF, rgb2 & 0xFFFFFF); }

PackNames packNames(const std::vector<const platform::assets::AssetManager*>& managers) {
  PackNames names;
  for (const auto* m : managers)
    if (m)
      for (const auto& n : m->getTextureNames())
        if (auto t = m->getTexture(n)) names.emplace(t.get(), n);
  return names;
}

bool nameDrawnIn(SDL_Surface* frame, const SDL_Rect& area, const std::string& name, const std::vector<int>& sizes) {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> copy(nullptr, SDL_FreeSurface);
  frame = asArgb(frame, copy);
  if (!frame) return false;
  SDL_Rect a;
  const SDL_Rect whole{0, 0, frame->w, frame->h};
  if (!SDL_IntersectRect(&area, &whole, &a)) return false;
  // The generator cut long names to their first twelve letters.
  std::vector<std::string> forms{name};
  if (name.size() > 12) forms.push_back(name.substr(0, 12));
  for (const auto& form : forms)
    for (int size : sizes) {
      const Glyphs& g = cachedGlyphs(form, size);
      if (g.on.size() < 4 || g.off.size() < 4) continue;
      for (int y = a.y; y + g.h <= a.y + a.h; ++y)
        for (int x = a.x; x + g.w <= a.x + a.w; ++x)
          if (glyphsAt(frame, g, x, y)) return true;
    }
  return false;
}

WhiteInk whiteInkIn(SDL_Surface* picture, const SDL_Rect& area) {
  WhiteInk ink;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> copy(nullptr, SDL_FreeSurface);
  if (picture) picture = asArgb(picture, copy);
  SDL_Rect a;
  const SDL_Rect whole{0, 0, picture ? picture->w : 0, picture ? picture->h : 0};
  if (!picture || !SDL_IntersectRect(&area, &whole, &a)) return ink;
  int x0 = a.x + a.w, y0 = a.y + a.h, x1 = -1, y1 = -1;
  for (int y = a.y; y < a.y + a.h; ++y)
    for (int x = a.x; x < a.x + a.w; ++x) {
      const std::uint32_t p = static_cast<const std::uint32_t*>(picture->pixels)[y * picture->pitch / 4 + x];
      const bool white = (p >> 24) == 0xFF && ((p >> 16) & 0xFF) >= 235 && ((p >> 8) & 0xFF) >= 235 && (p & 0xFF) >= 235;
      if (!white) continue;
      ++ink.pixels;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  if (ink.pixels) ink.box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return ink;
}

std::vector<std::string> fileNamesDrawn(SDL_Surface* frame, platform::Stage& stage, const PackNames& names) {
  std::vector<std::string> out;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> copy(nullptr, SDL_FreeSurface);
  frame = asArgb(frame, copy);
  if (!frame) return out;
  walk(stage.shared_from_this(), [&](const platform::DisplayObjectPtr& o) {
    auto tex = textureOf(o);
    if (!tex) return;
    auto it = names.find(tex.get());
    if (it == names.end() || it->second.size() < 3) return;
    const auto b = o->getBounds(&stage);
    const SDL_Rect area{int(std::floor(b.x)), int(std::floor(b.y)), int(std::ceil(b.width)) + 1,
                        int(std::ceil(b.height)) + 1};
    if (nameDrawnIn(frame, area, it->second)) {
      std::ostringstream s;
      s << "the picture \"" << it->second << "\" at (" << area.x << ", " << area.y << ") shows its file name";
      out.push_back(s.str());
    }
  });
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<std::string> textsCutByTheirBox(const platform::DisplayObjectPtr& root) {
  std::vector<std::string> out;
  walk(root, [&](const platform::DisplayObjectPtr& o) {
    auto t = std::dynamic_pointer_cast<platform::TextField>(o);
    if (!t || t->text().empty() || t->wordWrap()) return;
    const auto lines = t->textBounds();
    if (lines.x >= -0.5 && lines.x + lines.width <= t->boxWidth() + 0.5) return;
    std::ostringstream s;
    s << "\"" << t->text().substr(0, 24) << "\" (letters from x " << lines.x << " to " << lines.x + lines.width << ", box "
      << t->boxWidth() << " wide)";
    out.push_back(s.str());
  });
  return out;
}

std::string pictureAt(platform::Stage& stage, const PackNames& names, double x, double y) {
  std::string top = "no pack picture";
  walk(stage.shared_from_this(), [&](const platform::DisplayObjectPtr& o) {
    auto img = std::dynamic_pointer_cast<platform::Image>(o);
    if (!img || !img->texture() || !img->getBounds(&stage).contains(x, y)) return;
    if (auto it = names.find(img->texture().get()); it != names.end()) top = it->second;
  });
  return top;
}

std::vector<std::string> unreadableTexts(platform::Renderer& renderer, platform::Stage& stage,
                                         const platform::DisplayObjectPtr& root, const PackNames& names) {
  std::vector<std::shared_ptr<platform::TextField>> texts;
  // Translucent covers (a dialog's or a lesson's veil), in drawing order with the texts: a text
  // under one is dimmed on purpose and is not for reading at this step.
  std::vector<std::pair<std::size_t, platform::Rectangle>> veils;
  walk(root, [&](const platform::DisplayObjectPtr& o) {
    auto t = std::dynamic_pointer_cast<platform::TextField>(o);
    // The pack's bitmap faces draw each glyph with its own dark outline: they read on anything.
    if (t && !t->text().empty() && !t->isHtml() && !platform::text::Fonts::instance().isBitmapFont(t->format().font))
      texts.push_back(t);
    if (std::dynamic_pointer_cast<platform::Quad>(o) && o->alpha() < 1) {
      const auto b = o->getBounds(&stage);
      if (b.width * b.height >= 640 * 480) veils.emplace_back(texts.size(), b);
    }
  });
  std::vector<std::string> out;
  using Frame = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
  auto frame = [&] {
    renderer.renderFrame(stage);
    return Frame(renderer.readPixels(), SDL_FreeSurface);
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto& t = texts[i];
    const auto box = t->getBounds(&stage).intersection({0, 0, 640, 960});
    if (box.isEmpty()) continue;
    const bool veiled = std::any_of(veils.begin(), veils.end(), [&](const auto& v) {
      return v.first > i && v.second.contains(box.x + box.width / 2, box.y + box.height / 2);
    });
    if (veiled) continue;
    // Where the letters show: the pixels that differ between the text written in white and in
    // black. None means the text is hidden (clipped away, or under a picture drawn over it).
    const auto format = t->format();
    auto inked = [&](std::uint32_t ink) {
      auto f = format;
      f.color = ink;
      t->setFormat(f);
      return frame();
    };
    Frame white = inked(0xFFFFFF), black = inked(0x000000);
    t->setFormat(format);
    t->setVisible(false);
    Frame hidden = frame();
    t->setVisible(true);
    SDL_Surface* shot = hidden.get();
    if (!shot || !white || !black || white->w != shot->w || black->w != shot->w || white->h != shot->h ||
        black->h != shot->h)
      continue;
    // The body is the commonest colour under the letters, near shades counted together so that
    // a gradient is one body: a line that crosses the box, or a flat picture beside the letters,
    // does not stand for what they are read on.
    std::map<std::uint32_t, std::map<std::uint32_t, int>> counts;
    for (int y = std::max(0, int(box.y)); y < int(box.y + box.height) && y < shot->h; ++y)
      for (int x = std::max(0, int(box.x)); x < int(box.x + box.width) && x < shot->w; ++x) {
        if (rgbAt(white.get(), x, y) == rgbAt(black.get(), x, y)) continue;
        const std::uint32_t under = rgbAt(shot, x, y);
        ++counts[(under >> 3) & 0x1F1F1F][under];
      }
    if (counts.empty()) continue;
    auto total = [](const std::map<std::uint32_t, int>& m) {
      int n = 0;
      for (const auto& [c, k] : m) n += k;
      return n;
    };
    const auto& shades = std::max_element(counts.begin(), counts.end(), [&](auto& a, auto& b) {
                           return total(a.second) < total(b.second);
                         })->second;
    const auto body =
        std::max_element(shades.begin(), shades.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const std::uint32_t ink = t->format().color & 0xFFFFFF;
    const double ratio = contrast(ink, body);
    if (ratio < neededContrast(*t, stage)) {
      std::ostringstream s;
      s << "\"" << t->text().substr(0, 24) << "\" " << std::hex << ink << " on " << body << std::dec << " (" << ratio
        << ") of " << pictureAt(stage, names, box.x + box.width / 2, box.y + box.height / 2);
      out.push_back(s.str());
    }
  }
  return out;
}

}  // namespace testsupport
