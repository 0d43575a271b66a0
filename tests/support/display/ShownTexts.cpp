/*
 * Collects text by walking the display tree depth first in child order, so results follow drawing
 * order.
 */
#include "support/display/ShownTexts.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"

namespace testsupport {

std::vector<std::string> shownTexts(const platform::DisplayObject& root) {
  std::vector<std::string> out;
  // A hidden node ends its whole branch. Only visible() is tested, so transparent, covered or
  // off-stage text still counts, and hidden parents above root go unnoticed.
  if (!root.visible()) return out;
  if (const auto* t = dynamic_cast<const platform::TextField*>(&root)) {
    if (!t->text().empty()) out.push_back(t->text());
    return out;
  }
  if (const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&root))
    for (int i = 0; i < c->numChildren(); ++i) {
      auto more = shownTexts(*c->getChildAt(i));
      out.insert(out.end(), more.begin(), more.end());
    }
  return out;
}

// Unlike shownTexts, this keeps empty strings, so the result has one entry per text field.
std::vector<std::string> allTexts(const platform::DisplayObject& root) {
  std::vector<std::string> out;
  if (const auto* t = dynamic_cast<const platform::TextField*>(&root)) out.push_back(t->text());
  if (const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&root))
    for (int i = 0; i < c->numChildren(); ++i) {
      auto more = allTexts(*c->getChildAt(i));
      out.insert(out.end(), more.begin(), more.end());
    }
  return out;
}

}  // namespace testsupport
