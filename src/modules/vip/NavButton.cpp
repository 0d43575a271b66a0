/*
 * Swaps the tab picture and the chosen flag together; it listens for no touches and leaves the
 * other tabs alone.
 */
#include "modules/vip/NavButton.h"

#include "modules/common/WidgetTextures.h"
#include "modules/vip/Vip.h"

namespace modules::vip {

namespace {
platform::TexturePtr own(const char* name) { return common::textureFrom(&Vip::assetManager(), name); }
}  // namespace

NavButton::NavButton(const platform::Value& obj) : _myData(obj) {
  setName("tab_" + obj["id"].toText());
  _bg = std::make_shared<platform::Image>(own("tab0"));
  addChild(_bg);
  // A picture without width still gives the label a width of 1. The label is 40 high and centred,
  // so a picture 60 high puts it at y 10.
  const double w = std::max(1.0, _bg->quadWidth());
  _idText = std::make_shared<common::GameText>(w, 40, obj["id"].toText(), 0, (_bg->quadHeight() - 40) / 2, false,
                                               "center", 30, false, 0xFFFFFF, false, "vip");
  _idText->setName("tabLevel");
  addChild(_idText);
}

void NavButton::setChose() {
  _bg->setTexture(own("tab1"));
  _choseStatus = true;
}

void NavButton::setUnChose() {
  _bg->setTexture(own("tab0"));
  _choseStatus = false;
}

}  // namespace modules::vip
