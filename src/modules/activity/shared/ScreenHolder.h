#pragma once
// The root views' ways with their screens: a screen dropped is forgotten before it is destroyed
// (its destroy may reach the holder again); a page opened over the ready screen goes on top and
// takes the ready screen off the display, kept, until the page closes.
#include <memory>

#include "core/View.h"

namespace modules::activity::shared {

template <class Screen>
void drop(std::shared_ptr<Screen>& screen) {
  if (!screen) return;
  auto s = std::move(screen);
  screen.reset();
  s->destroy();
}

template <class Page, class Ready>
void openOver(core::View& holder, std::shared_ptr<Page>& page, const std::shared_ptr<Ready>& ready) {
  if (!page) page = std::make_shared<Page>();
  holder.addChild(page);
  if (ready) ready->removeFromParent();
}

template <class Page, class Ready>
void closeOver(core::View& holder, const std::shared_ptr<Page>& page, const std::shared_ptr<Ready>& ready) {
  if (page) page->removeFromParent();
  if (ready) holder.addChild(ready);
}

}  // namespace modules::activity::shared
