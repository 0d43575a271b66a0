#include "support/screen/ScreenCheck.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <unordered_map>

#include "core/ModuleManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/text/HtmlText.h"
#include "platform/text/TextField.h"
#include "support/display/RenderFixture.h"

namespace testsupport {

namespace {

using platform::DisplayObject;
using platform::Rectangle;

std::string boundsText(const Rectangle& r) {
  std::ostringstream o;
  o << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
  return o.str();
}

bool meetsDesignSpace(const Rectangle& b) {
  return b.x < platform::Stage::DesignWidth && b.right() > 0 && b.y < platform::Stage::DesignHeight &&
         b.bottom() > 0;
}

// Every object on screen, in drawing order; invisible subtrees are skipped whole.
void collectOnScreen(DisplayObject& o, std::vector<DisplayObject*>& out) {
  if (!o.visible() || o.alpha() <= 0) return;
  if (meetsDesignSpace(stageBounds(o))) out.push_back(&o);
  if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o))
    for (const auto& child : c->children())
      if (child) collectOnScreen(*child, out);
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

std::string shownText(platform::TextField& t) {
  if (!t.isHtml()) return t.text();
  std::string plain;
  for (const auto& run : platform::text::parseHtml(t.text(), t.format())) plain += run.text;
  return plain;
}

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

}  // namespace

Rectangle stageBounds(const DisplayObject& object) {
  // Off the stage this is the root's space: an object of a detached tree is never on screen.
  const DisplayObject* root = &object;
  while (root->parent()) root = root->parent();
  if (!dynamic_cast<const platform::Stage*>(root)) return Rectangle{-1e9, -1e9, 0, 0};
  return object.getBounds(root);
}

std::vector<std::string> screenProblems(platform::Renderer& renderer, platform::Stage& stage, const ScreenStep& step) {
  std::vector<std::string> problems;
  checkModules(step, problems);

  std::vector<DisplayObject*> onScreen;
  collectOnScreen(stage, onScreen);

  for (const auto& name : step.textures) {
    std::vector<platform::TexturePtr> candidates;
    for (const auto* m : step.managers)
      if (m)
        if (auto t = m->getTexture(name)) candidates.push_back(t);
    if (candidates.empty()) {
      problems.push_back("texture " + name + " is in none of the managers");
      continue;
    }
    const bool found = std::any_of(onScreen.begin(), onScreen.end(), [&](DisplayObject* o) {
      const auto shown = shownTexture(*o);
      return std::any_of(candidates.begin(), candidates.end(), [&](const auto& c) { return sameTexture(shown, c); });
    });
    if (!found) problems.push_back("texture " + name + " is not on screen");
  }

  std::vector<std::string> shownTexts;
  for (auto* o : onScreen)
    if (auto* t = dynamic_cast<platform::TextField*>(o)) shownTexts.push_back(shownText(*t));
  for (const auto& text : step.texts) {
    const bool found = std::any_of(shownTexts.begin(), shownTexts.end(),
                                   [&](const std::string& s) { return s.find(text) != std::string::npos; });
    if (!found) problems.push_back("text \"" + text + "\" is not on screen");
  }

  checkFrame(renderer, problems);
  return problems;
}

bool screenStep(platform::Renderer& renderer, platform::Stage& stage, const ScreenStep& step) {
  renderer.renderFrame(stage);
  std::vector<std::string> problems;
  if (!step.png.empty() && !renderer.savePng(outputPath(step.png)))
    problems.push_back("the PNG " + step.png + " could not be written");
  const auto more = screenProblems(renderer, stage, step);
  problems.insert(problems.end(), more.begin(), more.end());
  if (problems.empty()) return true;
  std::string message = "screen step " + (step.png.empty() ? step.module : step.png) + ":";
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

}  // namespace testsupport
