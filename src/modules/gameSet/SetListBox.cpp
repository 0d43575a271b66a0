/*
 * Builds one settings row in its constructor: the background comes first and fixes w_ and h_, then
 * the kind decides which labels, switch or button are laid out against that size. A link row
 * handles its own touch by opening contents_, while the switch and the button are left in public
 * members for the owner to listen to.
 */
#include "modules/gameSet/SetListBox.h"

#include "modules/common/WidgetTextures.h"
#include "modules/gameSet/GameSet.h"
#include "platform/device/Opener.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "utils/Utils.h"

namespace modules::gameSet {

SetListBox::SetListBox(const std::string& titleText, int kind, const std::string& contents, int url)
    : kind_(kind), contents_(contents) {
  if (auto t = common::textureFrom(&GameSet::assetManager(), "listBg")) {
    auto bg = std::make_shared<platform::Image>(t);
    // Replaces the fallback size that w_ and h_ start with; it has to happen before the parts
    // below are placed from them.
    w_ = bg->quadWidth();
    h_ = bg->quadHeight();
    addChild(bg);
  } else {
    addChild(std::make_shared<platform::Quad>(FALLBACK_W, FALLBACK_H, 0xD8C8A0));
  }
  // Needs the label's final height, so it runs after label() has set the text. A label 40 high in
  // a row 100 high gets y 15 + 15 = 30.
  auto centreY = [this](const std::shared_ptr<platform::ui::Label>& l) { l->setY((h_ - l->height()) / 2); };

  if (kind == 4) {
    title = label(TITLE_X, TITLE_SIZE, TITLE_COLOUR, "left", w_ - TITLE_X, titleText);
    // Raised above the middle to make space for the second line: with h_ 100 and a title 40 high
    // it stands at y 10, and the value at 10 + 40 + 10 = 60.
    title->setY((h_ - title->height()) / 2 - ENTRY_RISE);
    link_ = url != 0;
    value = label(ENTRY_X, ENTRY_SIZE, link_ ? LINK_COLOUR : TITLE_COLOUR, "left", w_ - ENTRY_X, contents);
    value->setY(title->y() + title->height() + ENTRY_GAP);
    if (link_) {
      value->setName("link");
      value->setUnderline(true);
      // label() turns touch off, so a link has to turn it on again to get its event.
      value->setTouchable(true);
      value->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SetListBox::onLinkTouch));
    }
    return;
  }

  title = label(TITLE_X, TITLE_SIZE, TITLE_COLOUR, "left", TITLE_W, titleText);
  centreY(title);
  if (kind == 0) {
    // Takes the width the title leaves: in a row 600 wide it starts at x 205 and is 395 wide.
    value = label(TITLE_X + TITLE_W, TITLE_SIZE, TITLE_COLOUR, "center", w_ - TITLE_X - TITLE_W, contents);
    centreY(value);
  } else if (kind == 1) {
    _switchBox = std::make_shared<common::ChoseBox>(1);
    _switchBox->setPosition(w_ - SWITCH_FROM_RIGHT, (h_ - _switchBox->height()) / 2);
    addChild(_switchBox);
  } else if (kind == 2 || kind == 3) {
    // The feedback row has no second label, so `value` stays null there, as it does in a switch
    // row.
    if (kind == 2) {
      value = label(ACCOUNT_X, TITLE_SIZE, TITLE_COLOUR, "center", ACCOUNT_W, contents);
      centreY(value);
    }
    _btn = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn2"), true, w_ - BUTTON_FROM_RIGHT,
                                                h_ / 2, kind == 2 ? "注销" : "进入");
    _btn->sname = kind == 2 ? "leave" : "inter";
    addChild(_btn);
  }
}

std::shared_ptr<platform::ui::Label> SetListBox::label(double x, int size, std::uint32_t colour, const char* align,
                                                       double width, const std::string& text) {
  auto l = utils::Utils::createLabelBy3D(static_cast<int>(x), 0, size, colour, false, align);
  l->setText(text);
  l->setWidth(width);
  l->setTouchable(false);
  addChild(l);
  return l;
}

void SetListBox::onLinkTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (te && te->getTouch(value.get(), platform::TouchPhase::Ended)) platform::device::openUrl(contents_);
}

}  // namespace modules::gameSet
