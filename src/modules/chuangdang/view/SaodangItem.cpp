/*
 * Draws the two kinds of list cell used by the sweep window: a text row for one run and a boxed
 * item for the running total. Both constructors set up the fixed parts, and commitData then copies
 * in the values that SaodangPage::onReply packed under the same key names, so a key renamed there
 * must be renamed here.
 */
#include "modules/chuangdang/view/SaodangItem.h"

#include "modules/chuangdang/Chuangdang.h"
#include "modules/common/ItemBox.h"
#include "platform/display/Quad.h"
#include "utils/Utils.h"

namespace modules::chuangdang {

namespace {
platform::ImagePtr image(const std::string& name, double x, double y) {
  auto i = std::make_shared<platform::Image>(Chuangdang::assetManager().getTexture(name));
  i->readjustSize();
  i->setPosition(x, y);
  return i;
}
std::shared_ptr<platform::TextField> label(int size, std::uint32_t colour, double x, double y, double w, double h) {
  auto t = utils::Utils::createLabel(size, colour, false, "left", false, "lishu_fonts");
  t->setWidth(w);
  t->setHeight(h);
  t->setPosition(x, y);
  return t;
}
}  // namespace

SaodangItem::SaodangItem() {
  // The row's own size, whatever its pictures.
  auto area = std::make_shared<platform::Quad>(WIDTH, HEIGHT, 0x000000);
  // Invisible, but still a child with a width and height.
  area->setAlpha(0);
  addChild(area);
  auto bar = image("gateDetailTitle", 15, 0);
  // Stretched to the width of the title label, which is centred over it.
  bar->setWidth(270);
  addChild(bar);
  title = label(22, 0xFFE38F, 15, 2, 270, 32);
  title->setHAlign(platform::text::HAlign::Center);
  addChild(title);
  addChild(image("cdDetailExp", 20, 36));
  exp = label(20, 0xFFFFFF, 54, 36, 90, 28);
  addChild(exp);
  addChild(image("cdDetailMoney", 150, 36));
  money = label(20, 0xFFFFFF, 184, 36, 100, 28);
  addChild(money);
  props = label(18, 0xFFFFFF, 22, 64, 255, 50);
  // The item lines arrive as one text with line breaks, one line per item.
  props->setWordWrap(true);
  addChild(props);
}

void SaodangItem::commitData() {
  title->setText("第" + data()["nowTimes"].toText() + "场战斗");
  exp->setText(data()["exp"].toText());
  money->setText(data()["money"].toText());
  props->setText(data()["props"].toText());
}

SaodangPropsItem::SaodangPropsItem() {
  auto area = std::make_shared<platform::Quad>(WIDTH, HEIGHT, 0x000000);
  area->setAlpha(0);
  addChild(area);
}

void SaodangPropsItem::commitData() {
  // A cell can be given new data, so the previous box goes before the new one is added.
  if (box_) box_->removeFromParent(true);
  auto box = std::make_shared<common::ItemBox>(data()["item"], true);
  box->changeNum(data()["count"].toInt());
  box->setScale(0.92);
  box->setPosition(5, 10);
  box_ = box;
  addChild(box);
  // Kept apart from the box so that shownCount and shownItem can answer without asking it.
  shown_ = data()["count"].toInt();
  item_ = data()["item"]["id"].toInt();
}

}  // namespace modules::chuangdang
