/*
 * Shows one item at a time in a framed window and tells the host when to take it away. The panel
 * and close button are built at once, the item's own parts on the first setShowItem, and later
 * calls only refill them. The close button listens only while the window is on stage; a click
 * leaves as CLOSE, and the window does not remove itself.
 */
#include "modules/common/InfoBox.h"

#include "modules/common/KitSupport.h"
#include "platform/display/TouchEvent.h"

namespace modules::common {

using platform::text::HAlign;

InfoBox::InfoBox() {
  panel_ = std::make_shared<Panel>(static_cast<int>(PANEL_W), static_cast<int>(PANEL_H));
  panel_->setTitle("物品信息");
  addChild(panel_);
  auto plate = kit::image("nameBg1");
  plate->setPosition(170, 110);
  addChild(plate);
  auto line = kit::image("yellowLine");
  line->setPosition((panelW() - line->width()) / 2, 260 - line->height() / 2);
  addChild(line);
  _closeBtn = std::make_shared<KitButton>("globalBtn1", true, PANEL_W / 2, 0, "关闭");
  _closeBtn->sname = "closeBtn";
  _closeBtn->setX(panelW() / 2);
  // Measured from the bottom in button heights: on a 530 panel a button 50 high stands at 530 - 65
  // = 465.
  _closeBtn->setY(panelH() - 1.3 * _closeBtn->_bg->height());
  addChild(_closeBtn);
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &InfoBox::onStage));
  addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &InfoBox::offStage));
}

// A panel that reports no size falls back to the nominal one, so positions still come out
// sensible.
double InfoBox::panelW() const { return panel_->panelWidth() > 0 ? panel_->panelWidth() : PANEL_W; }
double InfoBox::panelH() const { return panel_->panelHeight() > 0 ? panel_->panelHeight() : PANEL_H; }

void InfoBox::onStage(platform::Event&) {
  _closeBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &InfoBox::onClose));
}

void InfoBox::offStage(platform::Event&) {
  _closeBtn->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &InfoBox::onClose));
}

void InfoBox::onClose(platform::Event& e) {
  auto* te = platform::TouchEvent::cast(e);
  if (te && te->getTouch(_closeBtn.get(), platform::TouchPhase::Ended)) dispatchEventWith(CLOSE);
}

void InfoBox::setShowItem(const platform::Value& record, const platform::Value& configRow) {
  _itemData = record;
  // `_itemBox` stands for all three parts: they are made together, so if it is set the texts exist
  // too.
  if (!_itemBox) {
    _itemBox = std::make_shared<ItemBox>(record);
    _itemBox->setPosition(70, 120);
    addChild(_itemBox);
    _nameText = kit::text(250, 20, kit::field(configRow, "item_name"), (panelW() - 200) / 2 + 10, 115, HAlign::Left, 22);
    addChild(_nameText);
    _descText = kit::text(450, 100, kit::field(configRow, "detail"), 57, 290, HAlign::Left, 20);
    addChild(_descText);
    return;
  }
  _itemBox->changeData(record);
  _nameText->setText(kit::field(configRow, "item_name"));
  _descText->setText(kit::field(configRow, "detail"));
}

void InfoBox::dispose() {
  _itemBox = nullptr;
  _nameText = _descText = nullptr;
  _closeBtn = nullptr;
  platform::Sprite::dispose();
}

}  // namespace modules::common
