/*
 * Finds display objects by name and checks where a text's first line is drawn. inkOnStage takes
 * the field's own rendered layout, works out the line's box in local coordinates and maps it to
 * the stage. expectInkOn compares that box with an anchor the caller gives in stage space, and
 * both records a test failure and returns the verdict. The name searches return plain pointers
 * into the tree, which keeps ownership.
 */
#include "support/text/InkPlace.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/DisplayObjectContainer.h"

namespace testsupport {

platform::DisplayObject* findNamed(platform::DisplayObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&root))
    for (int i = 0; i < c->numChildren(); ++i)
      if (auto* hit = findNamed(*c->getChildAt(i), name)) return hit;
  return nullptr;
}

std::vector<platform::DisplayObject*> findAllNamed(platform::DisplayObject& root, const std::string& name) {
  std::vector<platform::DisplayObject*> out;
  if (root.name() == name) out.push_back(&root);
  if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&root))
    for (int i = 0; i < c->numChildren(); ++i)
      for (auto* hit : findAllNamed(*c->getChildAt(i), name)) out.push_back(hit);
  return out;
}

platform::Rectangle inkOnStage(platform::TextField& text) {
  const auto& r = text.rendered();
  if (r.layout.lines.empty()) return {};
  const auto& line = r.layout.lines.front();
  const int inner = r.width - 2 * r.textX;
  double off = 0;
  if (line.align == platform::text::HAlign::Center) off = (inner - line.width) / 2;
  else if (line.align == platform::text::HAlign::Right) off = inner - line.width;
  // getBounds carries any shift the field's class applies when drawing.
  const auto local = text.getBounds(&text);
  const auto m = text.getTransformationMatrix(nullptr);
  return m.transformRect({local.x + r.textX + off, local.y + r.textY, static_cast<double>(line.width),
                          static_cast<double>(line.height)});
}

bool expectInkOn(platform::TextField& text, const platform::Rectangle& anchor, InkAlign how,
                 const std::string& what, double inset) {
  const auto ink = inkOnStage(text);
  const std::string where = " (ink x " + std::to_string(ink.x) + " w " + std::to_string(ink.width) + ", anchor x " +
                            std::to_string(anchor.x) + " w " + std::to_string(anchor.width) + ")";
  // An empty text yields an empty rectangle, which could otherwise pass by chance against an
  // anchor near the origin.
  if (ink.width <= 0) {
    ADD_FAILURE() << what << ": nothing drawn";
    return false;
  }
  if (how == InkAlign::Centre) {
    const double d = (ink.x + ink.width / 2) - (anchor.x + anchor.width / 2);
    EXPECT_LE(std::abs(d), 2) << what << ": not centred" << where;
    return std::abs(d) <= 2;
  }
  // The inset counts here but not for Centre. An anchor ending at 300 with an inset of 10 accepts
  // ink ending from 288 to 292.
  const double d = ink.right() - (anchor.right() - inset);
  EXPECT_LE(std::abs(d), 2) << what << ": not right-aligned" << where;
  return std::abs(d) <= 2;
}

}  // namespace testsupport
