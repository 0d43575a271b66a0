/*
 * Draws one event tab and swaps its skin between the plain and the chosen texture. It knows
 * nothing of the other tabs: ActiveUI::chose keeps a single one chosen and reads `_choseStatus` to
 * ignore a repeated choice.
 */
#include "modules/active/ui/NavButtom.h"

#include "modules/active/Active.h"
#include "modules/common/KitSupport.h"
#include "modules/common/WidgetTextures.h"

namespace modules::active {

namespace kit = common::kit;

// The argument has been moved from, so the body reads the member.
NavButtom::NavButtom(platform::Value activeData) : _activeData(std::move(activeData)) {
  setName("activeTab");
  skin_ = kit::imageFrom(&Active::assetManager(), "tab0");
  skin_->setName("tabSkin");
  addChild(skin_);
  addChild(kit::text(WIDTH, 34, kit::field(_activeData, "ac_title"), 0, 10, platform::text::HAlign::Center, 24,
                     0xFFFFFF));
  addChild(kit::text(WIDTH, 24, kit::field(_activeData, "ac_title1"), 0, 46, platform::text::HAlign::Center, 16,
                     0xF2F0BF));
}

void NavButtom::setChose() {
  _choseStatus = true;
  // If the texture is not available the old skin stays, while the status still changes.
  if (auto t = common::textureFrom(&Active::assetManager(), "tab1")) skin_->setTexture(t);
}

void NavButtom::setUnChose() {
  _choseStatus = false;
  if (auto t = common::textureFrom(&Active::assetManager(), "tab0")) skin_->setTexture(t);
}

}  // namespace modules::active
