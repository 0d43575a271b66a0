/*
 * Builds a panel for one VIP level from its config record: the privileges text in a scroll box,
 * the gift items in a row, and a button below. The constructor does all the drawing once; giftsOf
 * turns the gift text into item rows and counts, which become item boxes with names under them.
 */
#include "modules/vip/VipShowBox.h"

#include "data/DataManager.h"
#include "modules/common/CommonBg.h"
#include "modules/common/KitSupport.h"
#include "modules/common/WidgetTextures.h"
#include "modules/vip/Vip.h"
#include "platform/display/NineSliceImage.h"
#include "platform/formats/Utf8.h"

namespace modules::vip {

using platform::Value;

namespace {
platform::ImagePtr own(const char* name) {
  auto img = std::make_shared<platform::Image>(common::textureFrom(&Vip::assetManager(), name));
  img->setName(name);
  return img;
}
}  // namespace

// Reads "id:count" pairs parted by semicolons and keeps their order, so "101:2;102:5" gives two of
// item 101 and five of item 102. Null text gives an empty list, and a repeated id gives a second
// entry rather than a sum.
std::vector<VipShowBox::Gift> VipShowBox::giftsOf(const Value& libao) {
  std::vector<Gift> out;
  const std::string text = libao.isNullish() ? std::string() : libao.toText();
  for (const auto& pair : platform::utf8::split(text, ";")) {
    const auto parts = platform::utf8::split(pair, ":");
    if (parts.size() < 2 || parts[0].empty()) continue;  // "0", "" and stray separators hold no item
    const Value row = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, Value(parts[0]));
    // An id without a row in the item table is left out, so it takes no place in the row of gifts.
    if (!row.isObject()) continue;
    out.push_back({row, Value(parts[1]).toInt()});
  }
  return out;
}

VipShowBox::VipShowBox(const Value& obj, bool hasGet) : _myData(obj), _hasGet(hasGet) {
  setName("vipShowBox");
  auto panel = own("vipPanel");
  addChild(panel);
  const std::string id = obj["id"].toText();
  addChild(std::make_shared<common::GameText>(W - 40, 36, "VIP" + id, 20, 12, false, "left", 28, false, 0xFFD040));

  _detailBox = std::make_shared<platform::ui::ScrollContainer>(DETAIL_W, DETAIL_H);
  _detailBox->setName("detailBox");
  _detailBox->setPosition(DETAIL_X, DETAIL_Y);
  _detailText = common::kit::text(DETAIL_W, DETAIL_H, obj["tq_detail"].isNullish() ? "" : obj["tq_detail"].toText(), 0,
                                  0, platform::text::HAlign::Left, 20, 0xFFFFFF);
  _detailText->setName("tq_detail");
  _detailBox->addContent(_detailText);
  addChild(_detailBox);

  addChild(std::make_shared<common::GameText>(W - 40, 30, "VIP" + id + "特权礼包", 20, GIFT_Y - 40, false, "left", 24,
                                              false, 0xFFD040));
  auto green = std::make_shared<platform::NineSliceImage>(common::CommonBg::greenScale9Bg());
  green->setName("giftPanel");
  green->setSize(GIFT_W, GIFT_H);
  green->setPosition(GIFT_X, GIFT_Y);
  addChild(green);
  if (hasGet) {
    _stamp = own("stamp");
    // The right edge of the stamp ends 20 short of the box width. It is added after the green
    // panel and so is drawn above it.
    _stamp->setPosition(W - 20 - _stamp->quadWidth(), GIFT_Y - 60);
    addChild(_stamp);
  }

  const auto gifts = giftsOf(obj["show_vip_libao"]);
  // One more gap than gifts spaces the centres evenly: three gifts sit at a quarter, half and
  // three quarters of the width. With no gifts the divisor is still 1.
  const double step = GIFT_W / static_cast<double>(gifts.size() + 1);
  for (std::size_t i = 0; i < gifts.size(); ++i) {
    // The count is set on a copy, which leaves the item's config row as it was for other readers.
    Value copy = gifts[i].row.clone();
    copy.set("num", Value(gifts[i].num));
    auto box = std::make_shared<common::ItemBox>(copy, true);
    const double cx = GIFT_X + step * static_cast<double>(i + 1);
    box->setPosition(cx - 45, GIFT_Y + 20);
    addChild(box);
    _items.push_back(box);
    // The name is 110 wide and starts 55 left of the centre, so it sits in the middle of its
    // gift's share.
    auto name = std::make_shared<common::GameText>(110, 26, copy["item_name"].toText(), cx - 55, GIFT_Y + 116, false,
                                                   "center", 18);
    name->setName("itemName");
    addChild(name);
    _itemNames.push_back(name);
  }

  _btn = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, W / 2, BTN_Y, "充值");
  _btn->sname = "buyBtn";
  _btn->setName("buyBtn");
  addChild(_btn);
}

}  // namespace modules::vip
