/*
 * Builds one list row in two layers: a base with frame, name, item box and texts, then the control
 * that the display type asks for. In a full build the base comes first, because the control reads
 * the row height, the item box and the name field it leaves behind. A change of type either swaps
 * the control alone or, for the types in _needClearTypes, empties the row and builds both layers
 * again. Bag rows (type 3) put this off and hold a transparent placeholder until they reach the
 * stage.
 */
#include "modules/common/ItemListBox.h"

#include "conf/GameConfig.h"
#include "modules/common/KitServices.h"
#include "modules/common/KitSupport.h"
#include "modules/common/StarBox.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"

namespace modules::common {

using platform::Value;
using platform::text::HAlign;

namespace {
bool inRange(int t, int lo, int hi) { return t >= lo && t <= hi; }
bool tapAreaType(int t) { return inRange(t, 9, 12) || inRange(t, 14, 21); }
// Display types with their own block for equipment (Parts of equipment work and gems).
bool ownEquipBlock(int t) { return inRange(t, 9, 15) || t == 18 || t == 19 || t == 21; }
}  // namespace

// Builds the row at once for every type but 3. A type 3 row leaves here with only its placeholder,
// so _itemBox, _nameText and _choseBtn are still null afterwards.
ItemListBox::ItemListBox(Value itemData, Value itemConfig, Value heroData, int type, int maxChoseNum)
    : _itemData(std::move(itemData)),
      _itemConfig(std::move(itemConfig)),
      _heroData(std::move(heroData)),
      _type(type),
      _maxChoseNum(maxChoseNum) {
  if (_type == 3) {
    // Bag rows are made for every record but built when first shown.
    placeholder_ = std::make_shared<platform::Quad>(ROW_W, PLACEHOLDER_H, 0x000000);
    // Nothing is drawn, yet the row already measures 612 x 121, so a list can lay it out before it
    // is built.
    placeholder_->setAlpha(0);
    placeholder_->setName("placeholder");
    addChild(placeholder_);
    addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &ItemListBox::onAddedToStage));
    return;
  }
  buildAll();
}

ItemListBox::~ItemListBox() = default;

void ItemListBox::onAddedToStage(platform::Event&) {
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &ItemListBox::onAddedToStage));
  if (built_) return;
  // changeStyle may already have given the unbuilt row a control; it would stay under the one
  // buildAll adds.
  removeControl();
  if (placeholder_) {
    placeholder_->removeFromParent(true);
    placeholder_ = nullptr;
  }
  buildAll();
}

void ItemListBox::buildAll() {
  built_ = true;
  buildBase();
  buildControl();
}

platform::DisplayObjectPtr ItemListBox::add(const platform::DisplayObjectPtr& obj) {
  addChild(obj);
  return obj;
}

// Records the part in control_ as well, so removeControl can take it off without touching the
// base. Parts put in with add or textAt are not recorded and stay.
platform::DisplayObjectPtr ItemListBox::addControl(const platform::DisplayObjectPtr& obj) {
  addChild(obj);
  control_.push_back(obj);
  return obj;
}

std::shared_ptr<platform::TextField> ItemListBox::textAt(double w, const std::string& s, double x, double y,
                                                         std::uint32_t color, int size, HAlign a,
                                                         const std::string& font) {
  auto t = kit::text(w, size + 6, s, x, y, a, size, color, font);
  addChild(t);
  return t;
}

void ItemListBox::stripe(double y, double w, double x) {
  auto q = std::make_shared<platform::Quad>(w, 20, 0x96895A);
  q->setAlpha(0.4);
  q->setTouchable(false);
  q->setPosition(x, y);
  addChild(q);
}

KitButtonPtr ItemListBox::button(const std::string& caption, const std::string& sname, double x, double y) {
  auto b = std::make_shared<KitButton>("globalBtn2", true, x, y, caption);
  b->sname = sname;
  return b;
}

double ItemListBox::frameHeight() const {
  switch (_type) {
    case 10: return 243;
    case 12: return 408;
    case 15: return 260;
    case 17:
    case 19:
    case 21: return 250;
    case 25: return 170;
    default: {
      auto t = kit::texture("choseBoxBg");
      return t ? t->height() : PLACEHOLDER_H;
    }
  }
}

// Also runs on a row that resetStyle has just emptied, so the pointers of the previous build are
// dropped first: a leftover _breakBox or _washLayer would pass the null checks in changeStyle and
// showWashRes although it is no longer in the row.
void ItemListBox::buildBase() {
  _itemBox = nullptr;
  _nameText = _hintText = _needGold = nullptr;
  _breakBox = nullptr;
  _washLayer = nullptr;
  _sliverWash = _goldWash = nullptr;
  goldPart_.clear();
  rowH_ = frameHeight();
  // Frame: two mirrored nine-slice halves.
  auto tex = kit::texture("choseBoxBg");
  const double halfW = tex ? tex->width() : ROW_W / 2;
  for (int i = 0; i < 2; ++i) {
    auto half = std::make_shared<platform::NineSliceImage>(tex, platform::Rectangle{20, 20, 285, 80}, true);
    half->setName("choseBoxBg");
    half->setSize(halfW, rowH_);
    // A scale of -1 makes the half extend to the left of its own x. Placed at twice halfW it fills
    // the right side: with 306, from 612 back to 306.
    if (i == 1) {
      half->setScaleX(-1);
      half->setX(halfW * 2);
    }
    addChild(half);
  }
  if (tapAreaType(_type)) {
    _tapArea = std::make_shared<platform::Image>(nullptr);
    _tapArea->setSize(halfW * 2, rowH_);
    _tapArea->setAlpha(0);
    _tapArea->setName("tapArea");
    addChild(_tapArea);
  } else {
    _tapArea = nullptr;
  }
  const bool shop = _type == 25;
  // Name.
  auto plate = kit::image("nameBg1");
  plate->setPosition(shop ? 10 : NAME_X - 10, 10);
  if (_type == 18 || _type == 19 || _type == 21) plate->setTouchable(false);
  addChild(plate);
  // buildCraft puts the stars right behind the name, so here the field follows the size of its
  // text instead of keeping a width of 200.
  if (_type == 14 || _type == 15) {
    _nameText = kit::text(200, 26, kit::field(_itemConfig, "item_name"), NAME_X, 14, HAlign::Left, 20);
    _nameText->setAutoSize(platform::text::AutoSize::BothDirections);
    addChild(_nameText);
  } else {
    _nameText = textAt(200, kit::field(_itemConfig, "item_name"), shop ? 20 : NAME_X, 14);
  }
  // Stripes behind the text lines.
  stripe(LINE1);
  stripe(LINE2);
  // Item box.
  Value boxRecord = _itemData;
  // Types 14, 15 and 22 to 25 draw the icon from the config row; the others use the item record,
  // and some of them add its count or level.
  bool num = false, lv = false;
  if (_type == 1 || _type == 2 || _type == 8) {
    num = lv = true;
  } else if (_type == 3 || _type == 4 || _type == 16 || _type == 17 || _type == 20) {
    num = true;
  } else if (_type == 14 || _type == 15 || inRange(_type, 22, 25)) {
    boxRecord = _itemConfig;
  }
  _itemBox = std::make_shared<ItemBox>(boxRecord, num, lv, false);
  // The height is capped at 121, so an open row keeps its box at the top: 243 counts as 121 and
  // gives y = 15.5, where plain centring would give 76.5.
  _itemBox->setPosition(15, shop ? 45 : (std::min(rowH_, PLACEHOLDER_H) - 90) / 2);
  addChild(_itemBox);
  // Item block by item type.
  buildItemBlock(_itemConfig.get("type").toInt());
  // Exchange rows of the sect: the price (and the level needed) on the first line.
  if (_type == 22 || _type == 23) {
    // Each label is given the width of its line, so it never wraps onto the description's.
    auto label = textAt(POINT_LABEL_W, "贡献：", TEXT_X, LINE1);
    auto val = textAt(80, kit::field(_itemData, "need_point"), TEXT_X + POINT_LABEL_W, LINE1, 0x0E6708);
    if (_type == 23) {
      textAt(LEVEL_LABEL_W, "需要 等级", TEXT_X + 150, LINE1);
      textAt(60, kit::field(_itemData, "need_level"), TEXT_X + 150 + LEVEL_LABEL_W, LINE1, 0x9F0219);
    }
  }
  // Wearer.
  if (!_heroData.isNullish()) {
    auto head = std::make_shared<TeamHeadBox>(_heroData, 4);
    head->setPosition(340, (rowH_ - head->height()) / 2);
    addChild(head);
  }
  // buildWash sets this flag and buildBase does not reset it, so the row stays closed to touches
  // through later rebuilds.
  if (_untouchable) setTouchable(false);
}

void ItemListBox::buildItemBlock(int itemType) {
  const double descY = (_type == 22 || _type == 23) ? LINE2 : LINE1;
  // In the exchange rows the first line holds the price: the slot line goes one lower.
  auto slotLine = [&](const std::string& kind) {
    textAt(60, kind, TEXT_X, descY);
    textAt(100, "+" + kit::field(_itemData, "attri_val"), TEXT_X + 60, descY, 0xE60012);
  };
  const std::string detail = kit::field(_itemConfig, "detail");
  // Shop rows end here: they show the wrapped description for every item type and never a slot
  // line. Only item type 6 has its text cut, at 45.
  if (_type == 25) {
    const std::string shown = itemType == 6 ? kit::cut(detail, 45) : detail;
    auto d = kit::text(340, 60, shown, 120, 50, HAlign::Left, 18, 0x5E1109);
    d->setWordWrap(true);
    addChild(d);
    return;
  }
  switch (itemType) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8: {
      const std::size_t n = (_type == 22 || _type == 23) ? 10 : 30;
      auto d = textAt(320, kit::cut(detail, n), TEXT_X, descY);
      // The name lets the type 7 control find this text among the children and move it down.
      d->setName("desc");
      break;
    }
    case 2:
      // These rows write their own lines in the same place, and a slot line would lie across them.
      if (ownEquipBlock(_type)) break;
      slotLine(std::string(conf::GameConfig::lookup(conf::GameConfig::EQUIP_POS_TO_NAME,
                                                    _itemData.get("equ_type").toInt64(), std::string_view())));
      break;
    case 4:
      // Closed merge rows (type 16) write this text themselves, one line lower, because their
      // first line holds the count.
      if (_type == 3 || _type == 20) textAt(320, kit::cut(detail, 35), TEXT_X, LINE1)->setName("desc");
      break;
    case 6:
      slotLine(std::string(conf::GameConfig::lookup(conf::GameConfig::GEST_POS_TO_NAME,
                                                    _itemData.get("equ_type").toInt64(), std::string_view())));
      break;
    default:
      break;
  }
}

// Takes off what addControl recorded, plus _sellText, and leaves the base standing. _choseBtn must
// be cleared too: some types set none, and buildControl would then try to move the old, removed
// one to the top.
void ItemListBox::removeControl() {
  for (auto& c : control_) c->removeFromParent(true);
  control_.clear();
  if (_sellText) _sellText->removeFromParent(true);
  _sellText = nullptr;
  _choseBtn = nullptr;
}

// Expects a row without a control, so removeControl or a full clear has to come first. Types
// without a main button or choice box leave _choseBtn null.
void ItemListBox::buildControl() {
  const double midY = rowH_ / 2;
  switch (_type) {
    case 1: {
      auto stars = std::make_shared<StarBox>(_itemConfig.get("star").toInt(), false);
      stars->setPosition(TEXT_X, LINE2 + 4);
      addControl(stars);
      _choseBtn = addControl(button("选择", "", BTN_X, midY));
      break;
    }
    case 2:
    case 4: {
      // A sell price of 0 means the item cannot be sold: type 4 then says so and passes false to
      // its box, while type 2 passes true whatever the price.
      const bool sellable = _itemConfig.get("sell_price").toInt() != 0;
      if (_type == 4) {
        _sellText = kit::text(120, 26, sellable ? kit::field(_itemConfig, "sell_price") + "银币" : "不可出售",
                              NAME_X + 210, 14, HAlign::Left, 20);
        addChild(_sellText);
      }
      auto box = std::make_shared<ChoseBox>(_maxChoseNum, _type == 2 || sellable);
      box->setPosition(BTN_X - 20, 15);
      _choseBtn = addControl(box);
      break;
    }
    case 3: {
      const int t = _itemData.get("type").toInt();
      if (t == 1 || t == 2) _choseBtn = addControl(button("使用", "equipBtn", BTN_X, midY));
      if (t == 3) _choseBtn = addControl(button("打造", "makeBtn", BTN_X, midY));
      if (t == 4) _choseBtn = addControl(button("镶嵌", "gemInlayBtn", BTN_X, midY));
      break;
    }
    case 7: {
      // The description moves one line down; the exchange's image and count take its place.
      for (const auto& c : children())
        if (c->name() == "desc") c->setY(LINE1 + 30);
      // The description now stands at y = 78, the same as LINE2. That is an absolute position, so
      // building the control again does not push it further down.
      auto img = kit::image(kit::field(_itemData, "img"));
      img->setPosition(TEXT_X, LINE1);
      addControl(img);
      addControl(kit::text(100, 26, kit::field(_itemData, "needNum"), TEXT_X + img->width() + 4, LINE1,
                           HAlign::Left, 20));
      _choseBtn = addControl(button("兑换", "", BTN_X, midY));
      break;
    }
    case 8: {
      auto d = kit::text(320, 26, kit::field(_itemData, "desc"), TEXT_X, LINE2, HAlign::Left, 20);
      addControl(d);
      _choseBtn = addControl(button("兑换", "", BTN_X, midY));
      break;
    }
    case 9: buildStrength(false); break;
    case 10: buildStrength(true); break;
    case 11: buildWash(false); break;
    case 12: buildWash(true); break;
    case 13: buildGemEquip(); break;
    case 14: buildCraft(false); break;
    case 15: buildCraft(true); break;
    case 16: buildGemMerge(false); break;
    case 17: buildGemMerge(true); break;
    case 18:
    case 19:
    case 21: buildGemInlay(_type); break;
    case 20: buildGemChoice(); break;
    case 22:
    case 23: _choseBtn = addControl(button("兑换", "backBtn", BTN_X, midY)); break;
    case 25: {
      // Any difference between the two prices counts as a sale: 100 against 80 does, 100 against
      // 100 does not.
      const bool sale = _itemData.get("sale_price").toInt() != _itemData.get("price").toInt();
      auto gold = kit::image("gold");
      gold->setPosition(120, 120);
      addControl(gold);
      auto price = kit::text(80, 26, kit::field(_itemData, "price"), 120 + std::max(gold->width(), 30.0), 122,
                             HAlign::Left, 20, 0x1D651C);
      addControl(price);
      if (sale) {
        auto reduce = services::mallAssets ? kit::imageFrom(services::mallAssets, "reduce") : kit::imageFrom(nullptr, "reduce");
        reduce->setPosition(_itemBox->x(), _itemBox->y());
        reduce->setTouchable(false);
        addControl(reduce);
        // Added after the price and at the same position, so it is drawn over the old number; the
        // sale price follows further right.
        auto hide = kit::imageFrom(services::mallAssets, "hide");
        hide->setPosition(price->x(), price->y());
        hide->setTouchable(false);
        addControl(hide);
        auto gold2 = kit::image("gold");
        gold2->setPosition(240, 120);
        addControl(gold2);
        addControl(kit::text(80, 26, kit::field(_itemData, "sale_price"), 240 + std::max(gold2->width(), 30.0), 122,
                             HAlign::Left, 20, 0x1D651C));
      }
      if (_itemData.get("max_buy_number").toInt() != -1) {
        addControl(kit::text(90, 20,
                             kit::field(_itemData, "buy_number") + "/" + kit::field(_itemData, "max_buy_number"), 15,
                             140, HAlign::Right, 20, 0xFFFFFF, kit::OUTLINE));
      }
      _choseBtn = addControl(button("购买", "backBtn", BTN_X, rowH_ / 2));
      break;
    }
    default:
      break;  // 24 and undefined types: no control
  }
  // Buttons stand on top of everything else of the row.
  if (_choseBtn) setChildIndex(_choseBtn.get(), numChildren() - 1);
}

// Stores the new type before rebuilding, since resetStyle and buildControl go by _type. With an
// unchanged type nothing is rebuilt, but ext still takes effect.
void ItemListBox::changeStyle(int type, int ext) {
  if (type != _type) {
    _type = type;
    if (!built_) {
      // An unbuilt bag row makes only the new control; the first showing builds it whole.
      removeControl();
      buildControl();
    } else {
      resetStyle();
    }
  }
  // ext 1 shows the strengthening row with breakthrough already chosen. _breakBox exists only when
  // the piece's level has reached the role's; otherwise ext changes nothing.
  if (type == 10 && ext == 1 && _breakBox) {
    _breakBox->setChose();
    // Brings the button and the gold cost in line with the box. A repeated call adds nothing
    // twice, as setBreak first removes its earlier parts.
    setBreak(true);
  }
}

// Goes by the new type, which changeStyle has already stored. Types in _needClearTypes get a fresh
// base as well; for the others only the control is replaced.
void ItemListBox::resetStyle() {
  if (built_ && _needClearTypes.count(_type)) {
    // The list is emptied without removing each part, because the whole row is cleared next.
    control_.clear();
    _sellText = nullptr;
    _choseBtn = nullptr;
    kit::clear(*this);
    buildBase();
  } else {
    removeControl();
  }
  buildControl();
}

// Reverses the names buildGemInlay gives its sockets: gemBox12 gives 12, while gemBox alone or
// gemBox1a gives nothing. At most three digits are taken, so the value stays at 999 or below and
// cannot overflow.
std::optional<int> ItemListBox::socketIndex(const std::string& name) {
  static constexpr std::string_view kPrefix = "gemBox";
  if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
  const std::string digits = name.substr(kPrefix.size());
  if (digits.size() > 3) return std::nullopt;
  int v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace modules::common
