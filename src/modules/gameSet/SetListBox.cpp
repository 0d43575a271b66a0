#include "modules/gameSet/SetListBox.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "modules/gameSet/GameSet.h"
#include "platform/device/Opener.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "utils/Utils.h"

namespace modules::gameSet {

SetListBox::SetListBox(const std::string& titleText, int kind, const std::string& contents, int url)
    : kind_(kind), contents_(contents) {
  if (auto t = GameSet::assetManager().getTexture("listBg")) addChild(std::make_shared<platform::Image>(t));
  else addChild(std::make_shared<platform::Quad>(ROW_W, ROW_H, 0xD8C8A0));
  title = utils::Utils::createLabelBy3D(25, 25, 40, 0x4A2A10, false, "left");
  title->setText(titleText);
  title->setTouchable(false);
  addChild(title);
  if (kind == 0 || kind == 2) {
    value = utils::Utils::createLabelBy3D(kind == 0 ? 200 : 120, 25, 40, 0x4A2A10, false, "center");
    value->setText(contents);
    value->setTouchable(false);
    addChild(value);
  }
  if (kind == 1) {
    _switchBox = std::make_shared<common::ChoseBox>(1);
    _switchBox->setPosition(ROW_W - 130, 30);
    addChild(_switchBox);
  }
  if (kind == 2 || kind == 3) {
    _btn = std::make_shared<common::ButtomItem>(core::Global::assetManager().getTexture("globalBtn2"), true,
                                                ROW_W - 100, ROW_H / 2, kind == 2 ? "注销" : "进入");
    _btn->sname = kind == 2 ? "leave" : "inter";
    addChild(_btn);
  }
  if (kind == 4) {
    title->setY(5);
    value = utils::Utils::createLabelBy3D(45, 55, 20, url ? 0x0000FF : 0x4A2A10, false, "left");
    value->setText(contents);
    addChild(value);
    if (url) {
      value->setName("link");
      value->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SetListBox::onLinkTouch));
    } else {
      value->setTouchable(false);
    }
  }
}

void SetListBox::onLinkTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (te && te->getTouch(value.get(), platform::TouchPhase::Ended)) platform::device::openUrl(contents_);
}

}  // namespace modules::gameSet
