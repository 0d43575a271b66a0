/*
 * Finds texts and controls lying under the HUD by comparing rectangles in stage space. It first
 * collects the visible part of each HUD picture, then walks the scene and UI layers and intersects
 * each text or control with those pieces. An object yields at most one result, naming the piece
 * that covers the largest area of it. The measure uses bounding boxes, so transparent areas inside
 * a picture count as covering. Nothing is changed on the stage, and a second function turns the
 * results into readable lines.
 */
#include "support/hud/HudCover.h"

#include <algorithm>
#include <sstream>
#include <typeinfo>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/ButtomItem.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/TextField.h"

namespace testsupport {

namespace {

using platform::DisplayObject;
using platform::Rectangle;

constexpr Rectangle kDesign{0, 0, 640, 960};

// Returns an empty rectangle when the two merely touch or lie apart. For example, (0, 0, 100, 100)
// and (60, 80, 100, 100) meet in (60, 80, 40, 20).
Rectangle meet(const Rectangle& a, const Rectangle& b) {
  const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
  const double r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
  if (r <= l || btm <= t) return {};
  return {l, t, r - l, btm - t};
}

// One hidden or fully transparent ancestor hides the object, so the whole parent chain is checked.
// The recursive walks below test just their own node, which is enough because they start from a
// root that passed this check.
bool seen(const DisplayObject& o) {
  for (const DisplayObject* p = &o; p; p = p->parent())
    if (!p->visible() || p->alpha() <= 0) return false;
  return true;
}

// The object's stage bounds cut by every clipping ancestor and the design space.
Rectangle visiblePart(const DisplayObject& o, platform::Stage& stage) {
  // Clip rectangles are in their container's own coordinates and are moved to stage space before
  // the cut. The walk starts at the parent, so a clip set on the object itself is not applied.
  Rectangle r = meet(o.getBounds(&stage), kDesign);
  for (const DisplayObject* p = o.parent(); p && r.width > 0; p = p->parent())
    if (const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(p); c && c->clipRect())
      r = meet(r, c->getTransformationMatrix(&stage).transformRect(*c->clipRect()));
  return r;
}

std::string textureName(const platform::Image& img) {
  auto& am = core::Global::assetManager();
  // Textures are matched by identity in the shared store. A picture whose texture is kept
  // elsewhere falls back to its display name, then to "picture".
  for (const auto& n : am.getTextureNames())
    if (am.getTexture(n) == img.texture()) return n;
  return img.name().empty() ? "picture" : img.name();
}

struct Piece {
  Rectangle r;
  std::string name;
};

void hudPieces(DisplayObject& o, platform::Stage& stage, std::vector<Piece>& out) {
  // Leaving here skips the whole branch, since children of a hidden container are not drawn
  // either.
  if (!o.visible() || o.alpha() <= 0) return;
  if (auto* img = dynamic_cast<platform::Image*>(&o)) {
    const auto r = visiblePart(*img, stage);
    if (r.width > 0 && img->texture()) out.push_back({r, textureName(*img)});
    return;
  }
  if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o))
    for (int i = 0; i < c->numChildren(); ++i) hudPieces(*c->getChildAt(i), stage, out);
}

// Buttons, and pictures or texts with a touch listener of their own. A container that listens
// (a list, a whole page) is not one control: its children are looked at instead.
bool isControl(const DisplayObject& o) {
  // A button counts even when it is not touchable, so a disabled one is still measured.
  if (dynamic_cast<const modules::common::ButtomItem*>(&o)) return true;
  return o.touchable() && o.hasEventListener(platform::TouchEvent::TOUCH) &&
         !dynamic_cast<const platform::DisplayObjectContainer*>(&o);
}

// The order matters: a text is named by its content even when it also listens for touches, and a
// button without an sname falls through to its display name. The last resort is the class name
// from typeid, whose spelling depends on the compiler.
std::string describe(DisplayObject& o) {
  if (auto* t = dynamic_cast<platform::TextField*>(&o)) return "text \"" + t->text() + "\"";
  if (auto* b = dynamic_cast<modules::common::ButtomItem*>(&o); b && !b->sname.empty())
    return "button " + b->sname + (o.name().empty() ? "" : " (" + o.name() + ")");
  if (!o.name().empty()) return "control " + o.name();
  return std::string("control of ") + typeid(o).name();
}

void screenObjects(DisplayObject& o, platform::Stage& stage, const std::vector<Piece>& pieces,
                   std::vector<HudCovering>& out) {
  if (!o.visible() || o.alpha() <= 0) return;
  auto* text = dynamic_cast<platform::TextField*>(&o);
  const bool control = isControl(o);
  if ((text && !text->text().empty()) || control) {
    auto part = visiblePart(o, stage);
    // A text's box holds a blank gutter round its ink.
    if (text) part = meet(part, {part.x + 2, part.y + 2, part.width - 4, part.height - 4});
    // A box no wider or higher than 4 points is empty after the gutter is taken off, and is
    // dropped here.
    if (part.width > 0 && part.height > 0) {
      HudCovering worst;
      for (const auto& p : pieces) {
        const auto m = meet(part, p.r);
        // Edges that only touch, or a sliver of a gutter, are not covering.
        if (m.width <= 2 || m.height <= 2) continue;
        // Keeps the largest single overlap; areas of several pieces are not added up. An overlap
        // of 30 by 2 was skipped above, while 30 by 3 counts as 90. The bounds reported are the
        // object's full ones, not the visible part that was measured.
        if (m.width * m.height > worst.area) worst = {describe(o), o.getBounds(&stage), p.name, m.width * m.height};
      }
      if (worst.area > 0) out.push_back(worst);
    }
  }
  // A button is one control: its own picture and caption are not looked at again.
  if (control && dynamic_cast<modules::common::ButtomItem*>(&o)) return;
  if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o))
    for (int i = 0; i < c->numChildren(); ++i) screenObjects(*c->getChildAt(i), stage, pieces, out);
}

}  // namespace

std::vector<HudCovering> hudCoverings(platform::Stage& stage) {
  std::vector<HudCovering> out;
  auto hud = modules::bottommenu::BottomMenu::current();
  // A HUD that exists but is detached or hidden covers nothing, so the result is empty, just as
  // when there is none.
  if (!hud || !hud->stage() || !seen(*hud)) return out;
  std::vector<Piece> pieces;
  hudPieces(*hud, stage, pieces);
  auto& layers = core::Layer3DManager::getInstance();
  // The pieces are collected once and used for both layers. A layer that is null or hidden is
  // skipped.
  for (const auto& layer : {layers.sceneLayer, layers.UILayer})
    if (layer && seen(*layer)) screenObjects(*layer, stage, pieces, out);
  return out;
}

std::vector<std::string> hudCoverLines(platform::Stage& stage, const std::string& screen) {
  std::vector<std::string> lines;
  for (const auto& c : hudCoverings(stage)) {
    std::ostringstream s;
    s << screen << ": " << c.object << " at (" << c.bounds.x << ", " << c.bounds.y << ", " << c.bounds.width << " x "
      << c.bounds.height << ") is under the HUD's \"" << c.piece << "\" (" << c.area << " points)";
    lines.push_back(s.str());
  }
  return lines;
}

}  // namespace testsupport
