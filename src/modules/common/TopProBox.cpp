/*
 * Draws a resource bar whose labels start empty and are filled from a role record by setPro. The
 * constructor fixes the child order, with the plate first and so behind the rest, and setPro only
 * replaces text, so it can be called again for a new record.
 */
#include "modules/common/TopProBox.h"

#include "modules/common/WidgetTextures.h"

namespace modules::common {

TopProBox::TopProBox() {
  bg = sharedImage("top_bg");
  addChild(bg);
  auto text = [this](double x, double y, double w, const char* align, int size, std::uint32_t colour,
                     const char* font = "lishu_fonts") {
    auto t = std::make_shared<GameText>(w, 25, "", x, y, false, align, size, false, colour, false, font);
    addChild(t);
    return t;
  };
  nameText = text(20, 62, 110, "left", 20, 0x000000);
  vipIco = sharedImage("vip_ico");
  vipIco->setPosition(120, 62);
  addChild(vipIco);
  vipText = text(155, 61, 30, "left", 25, 0xFFFFFF, "vip");
  levelText = text(240, 62, 30, "center", 20, 0xFFFFFF);
  vouchersText = text(315, 62, 65, "left", 20, 0xFFFFFF);
  ybText = text(415, 62, 80, "left", 20, 0xFFFFFF);
  moneyText = text(530, 62, 110, "left", 20, 0xFFFFFF);
}

void TopProBox::setPro(const platform::Value& role) {
  // A nullish field becomes an empty string, which also wipes what an earlier record left in the
  // label.
  auto field = [&role](const char* key) {
    const platform::Value v = role[key];
    return v.isNullish() ? std::string() : v.toText();
  };
  nameText->setText(field("user_name"));
  levelText->setText(field("level"));
  vouchersText->setText(field("vouchers"));
  ybText->setText(field("yb"));
  moneyText->setText(field("money"));
  vipText->setText(field("vip_lv"));
}

}  // namespace modules::common
