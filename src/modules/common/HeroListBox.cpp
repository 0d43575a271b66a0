/*
 * Builds one hero row whose texts, head and buttons are chosen by a type number from 1 to 15. The
 * constructor lays down the background, name plate and bar once; build adds what depends on the
 * record, and reSetData clears that part and builds it again. Texts and head live in _content,
 * while the buttons are children of the row itself, so clearing has to deal with both.
 */
#include "modules/common/HeroListBox.h"

#include "conf/GameConfig.h"
#include "data/DataManager.h"
#include "modules/common/KitServices.h"
#include "modules/common/KitSupport.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"

namespace modules::common {

using platform::Value;
using platform::text::HAlign;

HeroListBox::HeroListBox(Value heroData, int type) : _heroData(std::move(heroData)), _type(type) {
  auto tex = kit::texture("choseBoxBg");
  // Without a texture the row still gets a size, 612 by 121, which the placement of head and chat
  // button relies on.
  const double halfW = tex ? tex->width() : 306, h = tex ? tex->height() : 121;
  rowW_ = halfW * 2;
  rowH_ = h;
  for (int i = 0; i < 2; ++i) {
    auto half = std::make_shared<platform::NineSliceImage>(tex, platform::Rectangle{20, 20, 285, 80});
    half->setName("choseBoxBg");
    half->setSize(halfW, h);
    if (i == 1) {
      // The mirrored half extends leftwards from its x, so it is anchored at the row's right edge.
      half->setScaleX(-1);
      half->setX(halfW * 2);
    }
    addChild(half);
  }
  auto plate = kit::image("nameBg1");
  plate->setPosition(110, 13);
  if (plate->texture()) plate->setSize(plate->width(), 30);
  addChild(plate);
  auto bar = std::make_shared<platform::Quad>(320, 20, 0x96895A);
  bar->setAlpha(0.4);
  bar->setTouchable(false);
  bar->setPosition(120, 55);
  addChild(bar);
  _content = std::make_shared<platform::Sprite>();
  addChild(_content);
  build();
}

// Reads parts of the form key:number:rest, split by ';', and returns the number of "lw_point", or
// else that of the first part. "a:12:3;lw_point:40:9" gives "40", "a:12:3" alone gives "12", and a
// text without any colon gives "0".
std::string HeroListBox::comprehension(const std::string& lw) {
  if (Value(lw).toInt() == 0 && lw.find(':') == std::string::npos) return "0";
  std::string first;
  bool seenFirst = false;
  std::size_t start = 0;
  while (start <= lw.size()) {
    std::size_t end = lw.find(';', start);
    if (end == std::string::npos) end = lw.size();
    const std::string part = lw.substr(start, end - start);
    const std::size_t colon = part.find(':');
    if (colon != std::string::npos) {
      const std::string key = part.substr(0, colon), val = part.substr(colon + 1);
      const std::string num = val.substr(0, val.find(':'));
      if (key == "lw_point") return num;
      if (!seenFirst) first = num;
    }
    // Set even when the part had no colon, so a later part never becomes the fallback.
    seenFirst = true;
    start = end + 1;
  }
  return first.empty() ? "0" : first;
}

// Only makes the button; build has to add it to the row.
KitButtonPtr HeroListBox::addButton(const std::string& caption, double x, const std::string& sname) {
  auto b = std::make_shared<KitButton>("globalBtn2", true, x, 60, caption);
  b->sname = sname;
  return b;
}

void HeroListBox::clearContent() {
  kit::clear(*_content);
  // These are not in _content, so clearing that layer does not reach them. They are set to null
  // because build makes the second and chat buttons for some types only.
  for (auto* b : {&_choseBtn, &_secondBtn, &_chatBtn}) {
    if (*b) (*b)->removeFromParent(true);
    *b = nullptr;
  }
  _head = nullptr;
  _nameText = nullptr;
}

void HeroListBox::reSetData(Value heroData) {
  _heroData = std::move(heroData);
  clearContent();
  build();
}

void HeroListBox::build() {
  _nameText = kit::text(200, 25, kit::field(_heroData, "hero_name"), 130, 15, HAlign::Left, 20);
  _content->addChild(_nameText);
  // Outside this range the row shows just the name. The check also keeps the caption lookup by
  // _type within its 16 entries.
  if (_type < 1 || _type > 15) return;

  auto text = [&](double w, const std::string& s, double x, double y, int size, std::uint32_t color,
                  HAlign a = HAlign::Left) {
    auto t = kit::text(w, 20, s, x, y, a, size, color);
    _content->addChild(t);
    return t;
  };
  // Head.
  int headType = 8;
  if (_type <= 3) headType = 5;
  if (_type == 8) headType = 7;
  if (_type >= 4 && _type <= 9) {
    const Value row = data::DataManager::getConfigDataById(data::DataManager::T_HERO, _heroData.get("hero_id"));
    // Has to come before the head box is made, since that is built from this record. A hero
    // without a table row keeps the record as it came.
    if (!row.isNullish() && _heroData.isObject()) _heroData.set("hero_ico", row.get("hero_ico"));
  }
  _head = std::make_shared<TeamHeadBox>(_heroData, headType);
  const double headH = _head->height();
  // Centred on the row's height, 5 lower from type 11 on: a row of 121 and a head of 91 give 15,
  // or 20.
  _head->setPosition(8, (rowH_ - headH) / 2 + (_type >= 11 ? 5 : 0));
  _head->setTouchable(_type >= 4);
  _content->addChild(_head);

  // Content by type.
  if (_type <= 3) {
    const bool power = _type != 2;
    text(50, power ? "战力" : "领悟", 130, 52, 18, 0x000000);
    text(100, power ? kit::field(_heroData, "fighting") : comprehension(kit::field(_heroData, "lw")), 180, 52, 18,
         0xE60012)
        ->setName("value");
    // The text is made even when the hero is not fighting, so "fightLine" exists in both cases.
    if (power)
      text(100, _heroData.get("is_fight").toInt() == 1 ? "已上阵" : "", 130, 80, 18, 0x000000)->setName("fightLine");
  } else if (_type <= 9) {
    text(150,
         std::string(conf::GameConfig::lookup(conf::GameConfig::STUDENT_ID_TO_NAME,
                                              _heroData.get("user_status").toInt64(), std::string_view())),
         130, 54, 18, 0x000000)
        ->setName("status");
  } else if (_type == 10) {
    // A fragment's name runs to seven characters: the box takes the room up to the button so it
    // keeps to one line.
    text(320, kit::field(_heroData, "item_name"), 130, 54, 20, 0x971610);
  } else if (_type <= 13) {
    static const char* kLabel[] = {"等级:", "战力:", "声望:"};
    static const char* kField[] = {"hero_lv", "fighting", "popularity"};
    // Types 11 to 13 index both tables from 0: type 12 takes "战力:" and "fighting".
    text(150, kLabel[_type - 11], 130, 54, 20, 0x000000);
    text(150, kit::field(_heroData, kField[_type - 11]), 190, 54, 20, 0x950000, HAlign::Right)->setName("value");
    auto badge = kit::image("topSign");
    badge->setPosition(-7, 0);
    _content->addChild(badge);
    // The floor of 0 keeps the width from going negative when the badge is narrower than 10.
    auto top = kit::text(std::max(badge->width() - 10, 0.0), 30, kit::field(_heroData, "top"), -7,
                         (badge->height() - 30) / 2 - 5, HAlign::Center, 25, 0xFDEB24);
    top->setName("top");
    _content->addChild(top);
  }

  // Buttons.
  static const char* kMain[] = {"", "选择", "选择", "突破", "争夺", "解救", "出师", "加速", "授业", "孝敬",
                                "抢夺", "查看", "查看", "查看", "删除", "羞辱"};
  static const char* kSecond[] = {"验收", "教训", "捣蛋"};
  const bool twoButtons = _type >= 7 && _type <= 9;
  std::string sname;
  if (twoButtons || (_type >= 10 && _type <= 13)) sname = "type1";
  if (_type == 14) sname = "delBtn";
  if (_type == 15) sname = "fightBtn";
  // A lone button sits at 530; with two, the main one moves to 380 and leaves 530 to the second.
  _choseBtn = addButton(kMain[_type], twoButtons ? 380 : 530, sname);
  if (twoButtons) {
    _secondBtn = addButton(kSecond[_type - 7], 530, "type2");
    addChild(_secondBtn);
  }
  if (_type >= 14) {
    _chatBtn = std::make_shared<KitButton>("chatBtn", true, 400, rowH_ / 2, "", services::friendAssets);
    _chatBtn->sname = "chatBtn";
    addChild(_chatBtn);
  }
  addChild(_choseBtn);
}

}  // namespace modules::common
