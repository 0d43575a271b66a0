/*
 * Fills a fixed-size tab cell from its list data: the picture is made anew on each commit, while
 * the highlight is made once and then only shown or hidden.
 */
#include "modules/activity/menu/ActivityMenuItem.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "platform/display/Quad.h"

namespace modules::activity::menu {

namespace {
platform::TexturePtr tex(const std::string& name) { return core::Global::assetManager().getTexture(name); }
}  // namespace

ActivityMenuItem::ActivityMenuItem() {
  // The cell's size, whatever the pictures measure.
  auto area = std::make_shared<platform::Quad>(WIDTH, HEIGHT);
  area->setAlpha(0);
  addChild(area);
}

void ActivityMenuItem::commitData() {
  const std::string name = data()["name"].toText();
  // A cell can be given data again; without this the old picture would stay under the new one.
  if (btn) btn->removeFromParent();
  btn = std::make_shared<common::ButtomItem>(tex(name), true, WIDTH / 2, HEIGHT / 2);
  btn->sname = name;
  btn->setName(name);
  addChild(btn);
  if (!selectImg) {
    selectImg = std::make_shared<platform::Image>(tex("Ac_menuSelect"));
    selectImg->setName("Ac_menuSelect");
    selectImg->setTouchable(false);
  }
  // Added again on each commit, because the new picture has just been placed above it.
  addChild(selectImg);
  selectImg->setVisible(data()["select"].truthy());
}

}  // namespace modules::activity::menu
