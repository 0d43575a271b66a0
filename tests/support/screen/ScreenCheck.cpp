#include "support/screen/ScreenCheck.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/Module.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/formats/Utf8.h"
#include "platform/text/HtmlText.h"
#include "platform/text/TextField.h"
#include "platform/texture/TextureSource.h"
#include "platform/ui/Button.h"
#include "support/display/RenderFixture.h"

namespace testsupport {

namespace {

using platform::DisplayObject;
using platform::Point;
using platform::Rectangle;

const Rectangle kDesign{0, 0, platform::Stage::DesignWidth, platform::Stage::DesignHeight};

std::string num(double v) {
  std::ostringstream o;
  o << std::round(v * 10) / 10;
  return o.str();
}

std::string boundsText(const Rectangle& r) {
  return "(" + num(r.x) + ", " + num(r.y) + ", " + num(r.width) + ", " + num(r.height) + ")";
}

bool meetsDesignSpace(const Rectangle& b) {
  return b.x < kDesign.right() && b.right() > 0 && b.y < kDesign.bottom() && b.bottom() > 0;
}

platform::Matrix toRoot(const DisplayObject& o) { return o.getTransformationMatrix(nullptr); }

// One object on screen: where it shows (cut by its ancestors' clipping) and how opaque.
struct Shown {
  DisplayObject* object = nullptr;
  Rectangle visible;  // stage space; for a text, its ink
  double alpha = 1;
  std::size_t order = 0;  // drawing order
};

std::string shownText(platform::TextField& t) {
  if (!t.isHtml()) return t.text();
  std::string plain;
  for (const auto& run : platform::text::parseHtml(t.text(), t.format())) plain += run.text;
  return plain;
}

std::string snameOf(const DisplayObject& o) {
  if (auto* b = dynamic_cast<const modules::common::ButtomItem*>(&o)) return b->sname;
  if (auto* t = dynamic_cast<const modules::common::GameText*>(&o)) return t->sname;
  return {};
}

bool named(const DisplayObject& o, const std::string& n) { return !n.empty() && (o.name() == n || snameOf(o) == n); }

std::string kindOf(const DisplayObject& o) {
  if (dynamic_cast<const modules::common::ButtomItem*>(&o)) return "button";
  if (dynamic_cast<const platform::TextField*>(&o)) return "text";
  if (dynamic_cast<const platform::Image*>(&o)) return "image";
  if (dynamic_cast<const platform::NineSliceImage*>(&o)) return "nine-slice";
  if (dynamic_cast<const platform::Quad*>(&o)) return "quad";
  if (dynamic_cast<const platform::Stage*>(&o)) return "the stage";
  return "sprite";
}

// How a problem line names an object: its sname or name, or its kind in its nearest named ancestor;
// a text adds what it shows.
std::string describe(DisplayObject& o) {
  std::string s;
  const std::string own = !snameOf(o).empty() ? snameOf(o) : o.name();
  if (auto* t = dynamic_cast<platform::TextField*>(&o)) {
    std::string shows;
    for (char c : shownText(*t)) shows += c == '\n' ? std::string("\\n") : std::string(1, c);
    s = "text \"" + shows + "\"";
    if (!own.empty()) s += " (" + own + ")";
    return s;
  }
  if (!own.empty()) return own;
  s = kindOf(o);
  if (dynamic_cast<platform::Stage*>(&o)) return s;
  for (DisplayObject* p = o.parent(); p; p = p->parent()) {
    const std::string pn = !snameOf(*p).empty() ? snameOf(*p) : p->name();
    if (!pn.empty()) return s + " in " + pn;
  }
  return s;
}

// The ancestors' clipping in stage space (the whole plane without any).
Rectangle clipOfAncestors(const DisplayObject& o) {
  Rectangle r{-1e9, -1e9, 2e9, 2e9};
  for (const platform::DisplayObjectContainer* p = o.parent(); p; p = p->parent())
    if (p->clipRect()) r = r.intersection(toRoot(*p).transformRect(*p->clipRect()));
  return r;
}

Rectangle visiblePart(DisplayObject& o) {
  Rectangle b = stageBounds(o);
  if (auto* t = dynamic_cast<platform::TextField*>(&o)) {
    Rectangle ink = t->textBounds();
    // A text that keeps its box is drawn moved along it.
    if (auto* g = dynamic_cast<const modules::common::GameText*>(t)) ink.x += g->boxOffset();
    // Nothing is drawn past the field's own box.
    const auto& r = t->rendered();
    double left = 0;
    if (auto* g = dynamic_cast<const modules::common::GameText*>(t)) left = g->boxOffset();
    ink = ink.intersection({left, 0, static_cast<double>(r.width), static_cast<double>(r.height)});
    if (!ink.isEmpty()) b = toRoot(o).transformRect(ink);
  }
  return b.intersection(clipOfAncestors(o));
}

// Every object on screen, in drawing order; invisible subtrees are skipped whole, as are objects
// a clip leaves nothing of.
void collectOnScreen(DisplayObject& o, double alpha, std::vector<Shown>& out) {
  if (!o.visible() || o.alpha() <= 0) return;
  alpha *= o.alpha();
  const Rectangle v = visiblePart(o);
  const bool isStage = dynamic_cast<platform::Stage*>(&o) != nullptr;
  if (isStage || (!v.isEmpty() && meetsDesignSpace(v))) out.push_back({&o, v, alpha, out.size()});
  if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o))
    for (const auto& child : c->children())
      if (child) collectOnScreen(*child, alpha, out);
}

bool sameTexture(const platform::TexturePtr& shown, const platform::TexturePtr& wanted) {
  if (!shown || !wanted) return false;
  if (shown == wanted) return true;
  const Rectangle& a = shown->region();
  const Rectangle& b = wanted->region();
  return shown->source() && shown->source() == wanted->source() && a.x == b.x && a.y == b.y &&
         a.width == b.width && a.height == b.height;
}

platform::TexturePtr shownTexture(DisplayObject& o) {
  // MovieClip is an Image: its texture is the current frame's.
  if (auto* i = dynamic_cast<platform::Image*>(&o)) return i->texture();
  if (auto* n = dynamic_cast<platform::NineSliceImage*>(&o)) return n->texture();
  return nullptr;
}

bool isAncestorOf(const DisplayObject* a, const DisplayObject* b) {
  for (const DisplayObject* p = b->parent(); p; p = p->parent())
    if (p == a) return true;
  return false;
}

bool isOrIn(const DisplayObject* o, const DisplayObject* container) { return o == container || isAncestorOf(container, o); }

// The layers' veils have no display name: a step names them "alertVeil" and "navVeil".
bool isVeil(const DisplayObject& o, const std::string& v) {
  auto& layers = core::Layer3DManager::getInstance();
  if (v == "alertVeil") return layers.alertVeil().get() == &o;
  if (v == "navVeil") return layers.navVeil().get() == &o;
  return named(o, v);
}

bool inVeil(const DisplayObject* o, const std::vector<std::string>& veils) {
  for (; o; o = o->parent())
    for (const auto& v : veils)
      if (isVeil(*o, v)) return true;
  return false;
}

// The alpha of a texture's kept pixels at a point of the texture (0 where there are none).
int textureAlpha(const platform::Texture& t, double tx, double ty) {
  const Rectangle& region = t.region();
  double px = tx, py = ty;
  if (t.frame()) px += t.frame()->x, py += t.frame()->y;
  if (px < 0 || py < 0 || px >= region.width || py >= region.height) return 0;
  SDL_Surface* s = t.source() ? t.source()->surface() : nullptr;
  if (!s) return 255;  // a render target: taken as filled
  const int x = static_cast<int>(region.x + px), y = static_cast<int>(region.y + py);
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return 255;
  const int bpp = s->format->BytesPerPixel;
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * bpp;
  std::uint32_t value = 0;
  switch (bpp) {
    case 1: value = *p; break;
    case 2: value = *reinterpret_cast<const std::uint16_t*>(p); break;
    case 3: value = p[0] | (p[1] << 8) | (p[2] << 16); break;
    default: value = *reinterpret_cast<const std::uint32_t*>(p); break;
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  std::uint8_t r, g, b, a;
  SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
  return a;
}

// Whether an opaque picture covers the stage point: a plain quad, or an image or nine-slice whose
// pixel there is at least half opaque, drawn at nearly full alpha.
bool coversAt(const Shown& s, Point p) {
  if (s.alpha < 0.9 || s.object->blendMode() == platform::BlendMode::Add) return false;
  if (!s.visible.contains(p)) return false;
  const Point local = toRoot(*s.object).inverted().transform(p);
  if (auto* i = dynamic_cast<platform::Image*>(s.object)) {
    const auto& t = i->texture();
    if (!t || i->quadWidth() <= 0 || i->quadHeight() <= 0) return false;
    return textureAlpha(*t, local.x / i->quadWidth() * t->width(), local.y / i->quadHeight() * t->height()) >= 128;
  }
  if (auto* n = dynamic_cast<platform::NineSliceImage*>(s.object)) {
    const auto& t = n->texture();
    if (!t || n->sliceWidth() <= 0 || n->sliceHeight() <= 0) return false;
    // The centre and edges stretch; sampled proportionally, corners included.
    return textureAlpha(*t, local.x / n->sliceWidth() * t->width(), local.y / n->sliceHeight() * t->height()) >= 128;
  }
  if (auto* q = dynamic_cast<platform::Quad*>(s.object)) {
    return local.x >= 0 && local.y >= 0 && local.x < q->quadWidth() && local.y < q->quadHeight();
  }
  return false;
}

bool isPicture(const DisplayObject* o) {
  return dynamic_cast<const platform::Quad*>(o) || dynamic_cast<const platform::NineSliceImage*>(o);
}

class Checker {
 public:
  Checker(platform::Stage& stage, const ScreenStep& step, std::vector<std::string>& problems)
      : stage_(stage), step_(step), problems_(problems) {
    collectOnScreen(stage, 1.0, shown_);
  }

  const std::vector<Shown>& shown() const { return shown_; }

  // The problems of one object the step names (inside, seen, and for controls reachable).
  std::vector<std::string> namedProblems(const Shown& s, bool control) const {
    std::vector<std::string> out;
    inside(s, out);
    seen(s, out, !control && !dynamic_cast<platform::TextField*>(s.object));
    if (control) reach(s, out);
    return out;
  }

  // Of several objects that show what the step names, the first without a problem passes it.
  void checkCandidates(const std::vector<const Shown*>& candidates, bool control) {
    std::vector<std::string> first;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      auto p = namedProblems(*candidates[i], control);
      if (p.empty()) return;
      if (i == 0) first = std::move(p);
    }
    for (auto& p : first) report(p);
  }

  void inside(const Shown& s, std::vector<std::string>& out) const {
    const Rectangle& v = s.visible;
    constexpr double eps = 0.5;
    std::vector<std::string> edges;
    if (v.x < -eps) edges.push_back("left");
    if (v.right() > kDesign.right() + eps) edges.push_back("right");
    if (v.y < -eps) edges.push_back("top");
    if (v.bottom() > kDesign.bottom() + eps) edges.push_back("bottom");
    if (edges.empty()) return;
    std::string e = edges[0];
    for (std::size_t i = 1; i < edges.size(); ++i) e += " and " + edges[i];
    out.push_back(describe(*s.object) + " at " + boundsText(v) + " runs past the " + e +
                  (edges.size() > 1 ? " edges" : " edge") + " of the design space");
  }

  // A plate (a texture the step names) carries what its container puts on it: only pictures from
  // elsewhere cover it. A text or a control is covered by any picture over it.
  void seen(const Shown& s, std::vector<std::string>& out, bool plate) const {
    const Rectangle area = s.visible.intersection(kDesign);
    if (area.isEmpty()) return;
    const DisplayObject* own = plate && s.object->parent() ? s.object->parent() : s.object;
    // Pictures drawn after the object, outside its own subtree and not part of an expected veil.
    std::vector<const Shown*> above;
    for (const auto& o : shown_)
      if (o.order > s.order && isPicture(o.object) && !isAncestorOf(own, o.object) &&
          !isAncestorOf(o.object, s.object) && !inVeil(o.object, step_.veils) && !o.visible.intersection(area).isEmpty())
        above.push_back(&o);
    if (above.empty()) return;
    constexpr int n = 8;
    int covered = 0;
    std::unordered_map<const Shown*, int> by;
    for (int iy = 0; iy < n; ++iy)
      for (int ix = 0; ix < n; ++ix) {
        const Point p{area.x + (ix + 0.5) * area.width / n, area.y + (iy + 0.5) * area.height / n};
        // The topmost picture over the point names the cover.
        for (auto it = above.rbegin(); it != above.rend(); ++it)
          if (coversAt(**it, p)) {
            ++covered;
            ++by[*it];
            break;
          }
      }
    if (covered * 4 <= n * n) return;
    const Shown* most = nullptr;
    for (const auto& [o, c] : by)
      if (!most || c > by.at(most) || (c == by.at(most) && o->order > most->order)) most = o;
    out.push_back(describe(*s.object) + " at " + boundsText(s.visible) + " is " + std::to_string(covered * 100 / (n * n)) +
                  "% covered by " + describe(*most->object) + " at " + boundsText(most->visible));
  }

  void reach(const Shown& s, std::vector<std::string>& out) const {
    const Rectangle area = s.visible.intersection(kDesign);
    if (area.isEmpty()) return;
    const Point p{area.x + area.width / 2, area.y + area.height / 2};
    DisplayObject* hit = stage_.hitTest(p);
    if (hit && isOrIn(hit, s.object)) return;
    if (hit && inVeil(hit, step_.veils)) return;
    out.push_back(describe(*s.object) + " at " + boundsText(s.visible) + " is not reached: a tap at (" + num(p.x) + ", " +
                  num(p.y) + ") lands on " +
                  (!hit || dynamic_cast<platform::Stage*>(hit) ? std::string("nothing")
                                                               : describe(*hit) + " at " + boundsText(visiblePart(*hit))));
  }

  // Buttons and objects with a touch listener of their own on the current screen.
  void reachScreens() {
    std::vector<DisplayObject*> roots;
    const auto addScreen = [&](const std::string& name) {
      auto m = std::dynamic_pointer_cast<core::Module>(core::ModuleManager::getModule(name, false));
      if (!m || !m->isShow()) return;
      if (auto v = std::dynamic_pointer_cast<DisplayObject>(m->screen())) roots.push_back(v.get());
    };
    if (auto current = core::ModuleManager::getCurrentModule()) addScreen(current->Name());
    for (const auto& n : step_.shown) addScreen(n);
    // A screen entered over another (a battle, a page) takes its place: only the one drawn last is
    // the player's.
    const Shown* top = nullptr;
    for (DisplayObject* r : roots)
      for (const auto& s : shown_)
        if (s.object == r && (!top || s.order > top->order)) top = &s;
    if (!top) return;
    for (const auto& s : shown_) {
      DisplayObject* o = s.object;
      if (!isOrIn(o, top->object)) continue;
      const bool button = dynamic_cast<modules::common::ButtomItem*>(o) || dynamic_cast<platform::ui::Button*>(o);
      if (!button && !o->hasEventListener(platform::TouchEvent::TOUCH)) continue;
      if (!touchableChain(o)) continue;
      // What a whole-screen layer drawn over the screen takes (a veil, a battle) is the state
      // of the step; only the step's own controls are asked of it.
      if (underWholeScreenLayer(s)) continue;
      std::vector<std::string> out;
      reach(s, out);
      // A container that listens for its children's touches (a list, the HUD) is reached when
      // some part it draws is, not only at the centre of the whole it spans.
      if (!out.empty() && !button && dynamic_cast<platform::DisplayObjectContainer*>(o) && somePartReached(o)) continue;
      for (auto& p : out) report(p);
    }
  }

  bool somePartReached(DisplayObject* container) const {
    for (const auto& part : shown_) {
      if (part.object == container || !isOrIn(part.object, container)) continue;
      const Rectangle area = part.visible.intersection(kDesign);
      if (area.isEmpty()) continue;
      DisplayObject* hit = stage_.hitTest({area.x + area.width / 2, area.y + area.height / 2});
      if (hit && isOrIn(hit, container)) return true;
    }
    return false;
  }

  bool underWholeScreenLayer(const Shown& s) const {
    const Rectangle area = s.visible.intersection(kDesign);
    if (area.isEmpty()) return false;
    DisplayObject* hit = stage_.hitTest({area.x + area.width / 2, area.y + area.height / 2});
    if (!hit || isOrIn(hit, s.object) || dynamic_cast<platform::Stage*>(hit)) return false;
    const auto whole = [](const Rectangle& r) {
      const Rectangle b = r.intersection(kDesign);
      return b.width >= kDesign.width - 0.5 && b.height >= kDesign.height - 0.5;
    };
    if (whole(visiblePart(*hit))) return true;
    // A dialog above its veil: the tap lands on the dialog, and the veil between it and the
    // control is the layer.
    std::size_t hitOrder = 0;
    for (const auto& o : shown_)
      if (o.object == hit) hitOrder = o.order;
    for (const auto& o : shown_)
      if (o.order > s.order && o.order < hitOrder && isPicture(o.object) && !isOrIn(o.object, s.object) && whole(o.visible))
        return true;
    return false;
  }

  // Whether a player sees two texts run into each other: over their common part, at most a quarter
  // may lie where either text is hidden by an opaque picture drawn above it (a dialog's plate over
  // a page's text shows the dialog's text alone).
  bool overlapSeen(const Shown& a, const Shown& b, const Rectangle& r) const {
    std::vector<const Shown*> above;
    const std::size_t lowest = std::min(a.order, b.order);
    for (const auto& o : shown_)
      if (o.order > lowest && isPicture(o.object) && !isAncestorOf(o.object, a.object) &&
          !isAncestorOf(o.object, b.object) && !o.visible.intersection(r).isEmpty())
        above.push_back(&o);
    if (above.empty()) return true;
    constexpr int n = 6;
    int hidden = 0;
    for (int iy = 0; iy < n; ++iy)
      for (int ix = 0; ix < n; ++ix) {
        const Point p{r.x + (ix + 0.5) * r.width / n, r.y + (iy + 0.5) * r.height / n};
        for (const Shown* o : above)
          if ((o->order > a.order || o->order > b.order) && coversAt(*o, p)) {
            ++hidden;
            break;
          }
      }
    return hidden * 4 <= n * n;
  }

  // No two texts overlap by more than 2 points; a text and its shadow (the same text in the same
  // container, or on the same spot) are drawn so by design.
  void apart() {
    std::vector<const Shown*> texts;
    for (const auto& s : shown_)
      if (auto* t = dynamic_cast<platform::TextField*>(s.object))
        if (!s.visible.isEmpty() && shownText(*t).find_first_not_of(" \t\n\r") != std::string::npos) texts.push_back(&s);
    for (std::size_t i = 0; i < texts.size(); ++i)
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        const Rectangle r = texts[i]->visible.intersection(texts[j]->visible);
        if (r.width <= 2 || r.height <= 2) continue;
        auto* a = static_cast<platform::TextField*>(texts[i]->object);
        auto* b = static_cast<platform::TextField*>(texts[j]->object);
        if (shownText(*a) == shownText(*b) &&
            (a->parent() == b->parent() || (std::abs(texts[i]->visible.x - texts[j]->visible.x) <= 3 &&
                                            std::abs(texts[i]->visible.y - texts[j]->visible.y) <= 3)))
          continue;
        if (!overlapSeen(*texts[i], *texts[j], r)) continue;
        report(describe(*a) + " at " + boundsText(texts[i]->visible) + " overlaps " + describe(*b) + " at " +
               boundsText(texts[j]->visible));
      }
  }

  // A bitmap face draws nothing for a character it lacks.
  void whole() {
    for (const auto& s : shown_) {
      auto* t = dynamic_cast<platform::TextField*>(s.object);
      if (!t || s.visible.isEmpty()) continue;
      std::string missing;
      std::unordered_set<char32_t> seenCp;
      for (const auto& line : t->rendered().layout.lines)
        for (const auto& seg : line.segments) {
          if (!seg.face || !seg.face->isBitmap()) continue;
          for (char32_t cp : platform::utf8::decode(seg.text)) {
            if (cp == U' ' || cp == U'\t' || cp == U'\n' || cp == U'\r') continue;
            if (!seg.face->provides(cp) && seenCp.insert(cp).second) missing += platform::utf8::encode(cp);
          }
        }
      if (!missing.empty())
        report(describe(*t) + " at " + boundsText(s.visible) + " draws no glyph for \"" + missing + "\"");
      // A field draws inside its own box: a line wider than the box, or one below its bottom, is
      // cut there.
      const auto& r = t->rendered();
      bool cut = false;
      const int box = r.width - 2 * r.textX;
      for (const auto& line : r.layout.lines) {
        if (line.width <= 0) continue;
        int x = r.textX;
        if (line.align == platform::text::HAlign::Center) x += (box - line.width) / 2;
        else if (line.align == platform::text::HAlign::Right) x += box - line.width;
        if (x < 0 || x + line.width > r.width || r.textY + line.y >= r.height) cut = true;
      }
      if (cut)
        report(describe(*t) + " at " + boundsText(s.visible) + " is cut by its own box of " + std::to_string(r.width) +
               " x " + std::to_string(r.height));
    }
  }

  void report(std::string line) { problems_.push_back(std::move(line)); }

 private:
  static bool touchableChain(const DisplayObject* o) {
    for (; o; o = o->parent())
      if (!o->touchable()) return false;
    return true;
  }

  platform::Stage& stage_;
  const ScreenStep& step_;
  std::vector<std::string>& problems_;
  std::vector<Shown> shown_;
};

void checkModules(const ScreenStep& step, std::vector<std::string>& problems) {
  using core::ModuleManager;
  const auto named = [](const std::vector<std::string>& list, const std::string& n) {
    return std::find(list.begin(), list.end(), n) != list.end();
  };
  const core::ModulePtr current = ModuleManager::getCurrentModule();
  if (!current) {
    problems.push_back("no current module (expected " + step.module + ")");
  } else if (current->Name() != step.module && ModuleManager::getModule(step.module, false) != current) {
    problems.push_back("the current module is " + current->Name() + ", not " + step.module);
  } else if (named(step.hidden, step.module)) {
    if (current->isShow()) problems.push_back("the current module " + step.module + " is shown, not hidden");
  } else if (!current->isShow()) {
    problems.push_back("the current module " + step.module + " is not shown");
  }
  for (const auto& n : step.shown) {
    const auto m = ModuleManager::getModule(n, false);
    if (!m) problems.push_back("module " + n + " is not registered");
    else if (!m->isShow()) problems.push_back("module " + n + " is hidden, not shown");
  }
  for (const auto& n : step.hidden) {
    if (n == step.module) continue;
    const auto m = ModuleManager::getModule(n, false);
    if (!m) problems.push_back("module " + n + " is not registered");
    else if (m->isShow()) problems.push_back("module " + n + " is shown, not hidden");
  }
}

void checkFrame(platform::Renderer& renderer, std::vector<std::string>& problems) {
  SDL_Surface* s = renderer.readPixels();
  if (!s) {
    problems.push_back("the frame could not be read back");
    return;
  }
  std::unordered_map<std::uint32_t, std::size_t> counts;
  const auto pixel = [s](int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
  };
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) ++counts[pixel(x, y)];
  std::uint32_t common = 0;
  std::size_t most = 0;
  for (const auto& [c, n] : counts)
    if (n > most) most = n, common = c;
  std::size_t differing = 0;
  for (const auto& [c, n] : counts) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((c >> shift) & 0xFF) - int((common >> shift) & 0xFF)));
    if (d > 8) differing += n;
  }
  const std::size_t total = static_cast<std::size_t>(s->w) * s->h;
  SDL_FreeSurface(s);
  if (differing * 100 < total) {
    std::ostringstream o;
    o << "the frame is uniform: " << differing << " of " << total << " pixels differ from the most common colour";
    problems.push_back(o.str());
  }
}

// Whether the line contains the pattern, where "*" in the pattern stands for any run of text.
bool matches(const std::string& line, const std::string& pattern) {
  std::size_t at = 0, from = 0;
  while (from <= pattern.size()) {
    const std::size_t star = pattern.find('*', from);
    const std::string piece = pattern.substr(from, star == std::string::npos ? std::string::npos : star - from);
    if (!piece.empty()) {
      const std::size_t found = line.find(piece, at);
      if (found == std::string::npos) return false;
      at = found + piece.size();
    }
    if (star == std::string::npos) break;
    from = star + 1;
  }
  return true;
}

// Takes out the problems the step allows, noting each with its reason; an allowance without a
// reason is itself a problem, and one that matched nothing is noted.
// Road allowances that never matched in this run, noted when it ends.
struct UnusedRoadAllowances {
  std::map<std::string, std::string> unused;  // what -> reason
  std::set<std::string> used;
  ~UnusedRoadAllowances() {
    for (const auto& [what, reason] : unused)
      if (!used.count(what)) std::printf("screen check: the road allowance \"%s\" matched no problem (%s)\n", what.c_str(), reason.c_str());
  }
};
UnusedRoadAllowances& roadAllowances() {
  static UnusedRoadAllowances r;
  return r;
}

void applyAllowances(const ScreenStep& step, std::vector<std::string>& problems, std::vector<std::string>& notes) {
  std::vector<Allow> all = step.allow;
  all.insert(all.end(), step.roadAllow.begin(), step.roadAllow.end());
  const std::size_t own = step.allow.size();
  for (const auto& a : step.roadAllow)
    if (!a.what.empty() && !a.reason.empty()) roadAllowances().unused.emplace(a.what, a.reason);
  std::vector<bool> used(all.size(), false);
  std::vector<std::string> kept;
  for (auto& p : problems) {
    bool allowed = false;
    for (std::size_t i = 0; i < all.size() && !allowed; ++i) {
      const Allow& a = all[i];
      if (a.what.empty() || a.reason.empty() || !matches(p, a.what)) continue;
      used[i] = allowed = true;
      notes.push_back("allowed: " + p + " (" + a.reason + ")");
    }
    if (!allowed) kept.push_back(std::move(p));
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Allow& a = all[i];
    if (a.what.empty()) kept.push_back("an allowance names no problem (reason: " + a.reason + ")");
    else if (a.reason.empty()) kept.push_back("the allowance \"" + a.what + "\" has no reason");
    else if (used[i] && i >= own) roadAllowances().used.insert(a.what);
    else if (!used[i] && i < own) notes.push_back("the allowance \"" + a.what + "\" matched no problem (" + a.reason + ")");
  }
  problems = std::move(kept);
}

}  // namespace

Rectangle stageBounds(const DisplayObject& object) {
  // Off the stage this is the root's space: an object of a detached tree is never on screen.
  const DisplayObject* root = &object;
  while (root->parent()) root = root->parent();
  if (!dynamic_cast<const platform::Stage*>(root)) return Rectangle{-1e9, -1e9, 0, 0};
  return object.getBounds(root);
}

std::vector<std::string> screenProblems(platform::Renderer& renderer, platform::Stage& stage, const ScreenStep& step,
                                        std::vector<std::string>* notes) {
  std::vector<std::string> problems;
  checkModules(step, problems);

  Checker check(stage, step, problems);
  const auto& onScreen = check.shown();

  for (const auto& name : step.textures) {
    std::vector<platform::TexturePtr> candidates;
    for (const auto* m : step.managers)
      if (m)
        if (auto t = m->getTexture(name)) candidates.push_back(t);
    if (candidates.empty()) {
      problems.push_back("texture " + name + " is in none of the managers");
      continue;
    }
    std::vector<const Shown*> showing;
    for (const auto& s : onScreen) {
      const auto shown = shownTexture(*s.object);
      if (std::any_of(candidates.begin(), candidates.end(), [&](const auto& c) { return sameTexture(shown, c); }))
        showing.push_back(&s);
    }
    if (showing.empty()) problems.push_back("texture " + name + " is not on screen");
    else check.checkCandidates(showing, false);
  }

  for (const auto& text : step.texts) {
    std::vector<const Shown*> showing;
    for (const auto& s : onScreen)
      if (auto* t = dynamic_cast<platform::TextField*>(s.object))
        if (shownText(*t).find(text) != std::string::npos) showing.push_back(&s);
    if (showing.empty()) problems.push_back("text \"" + text + "\" is not on screen");
    else check.checkCandidates(showing, false);
  }

  for (const auto& name : step.controls) {
    std::vector<const Shown*> showing;
    for (const auto& s : onScreen)
      if (named(*s.object, name)) showing.push_back(&s);
    if (showing.empty()) problems.push_back("control " + name + " is not on screen");
    else check.checkCandidates(showing, true);
  }

  for (const auto& o : step.uses) {
    if (!o) {
      problems.push_back("a control the step uses is missing");
      continue;
    }
    const auto it = std::find_if(onScreen.begin(), onScreen.end(), [&](const Shown& s) { return s.object == o.get(); });
    if (it == onScreen.end()) problems.push_back("control " + describe(*o) + " is not on screen");
    else check.checkCandidates({&*it}, true);
  }

  check.reachScreens();
  check.apart();
  check.whole();
  checkFrame(renderer, problems);

  // One line per problem, however many rules found it.
  std::vector<std::string> unique;
  for (auto& p : problems)
    if (std::find(unique.begin(), unique.end(), p) == unique.end()) unique.push_back(std::move(p));
  std::vector<std::string> ownNotes;
  applyAllowances(step, unique, notes ? *notes : ownNotes);
  return unique;
}

bool screenStep(platform::Renderer& renderer, platform::Stage& stage, const ScreenStep& step) {
  renderer.renderFrame(stage);
  std::vector<std::string> problems;
  if (!step.png.empty() && !renderer.savePng(outputPath(step.png)))
    problems.push_back("the PNG " + step.png + " could not be written");
  std::vector<std::string> notes;
  const auto more = screenProblems(renderer, stage, step, &notes);
  problems.insert(problems.end(), more.begin(), more.end());
  const std::string title = "screen step " + (step.png.empty() ? step.module : step.png) + ":";
  if (!notes.empty()) {
    std::string text = title;
    for (const auto& n : notes) text += "\n  " + n;
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
  }
  if (problems.empty()) return true;
  std::string message = title;
  for (const auto& p : problems) message += "\n  " + p;
  ADD_FAILURE() << message;
  return false;
}

bool expectInside(const DisplayObject& object, const Rectangle& r) {
  constexpr double eps = 1e-6;
  const Rectangle b = stageBounds(object);
  const bool inside = b.x >= r.x - eps && b.y >= r.y - eps && b.right() <= r.right() + eps && b.bottom() <= r.bottom() + eps;
  if (!inside)
    ADD_FAILURE() << "object " << (object.name().empty() ? "(unnamed)" : object.name()) << " at " << boundsText(b)
                  << " is not inside " << boundsText(r);
  return inside;
}

bool expectReachable(platform::Stage& stage, const DisplayObject& object) {
  auto& o = const_cast<DisplayObject&>(object);
  std::vector<std::string> problems;
  ScreenStep none;
  Checker check(stage, none, problems);
  const auto& shown = check.shown();
  const auto it = std::find_if(shown.begin(), shown.end(), [&](const Shown& s) { return s.object == &o; });
  if (it == shown.end()) {
    ADD_FAILURE() << describe(o) << " at " << boundsText(stageBounds(o)) << " is not on screen";
    return false;
  }
  std::vector<std::string> out;
  check.reach(*it, out);
  for (const auto& p : out) ADD_FAILURE() << p;
  return out.empty();
}

ScreenStep allowing(ScreenStep step, const std::vector<Allow>& allow) {
  step.roadAllow.insert(step.roadAllow.end(), allow.begin(), allow.end());
  return step;
}

}  // namespace testsupport
