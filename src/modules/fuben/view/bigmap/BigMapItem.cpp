/*
 * Shows one map as a building with a name plate, placed by the table row that its mapIco selects.
 * setData() builds the children and decides from the player's map records whether the map is
 * opened; an unopened one is grey, nameless and untouchable. On an opened one, hovering brings the
 * glow, and a touch that ends on the building or the plate asks the dungeon module for that map's
 * nodes.
 */
#include "modules/fuben/view/bigmap/BigMapItem.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/CustomAssetManager.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/FubenFilter.h"
#include "modules/fuben/IFuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "utils/Utils.h"

namespace modules::fuben {

namespace {
// Row n - 1 belongs to mapIco n: "1" takes map20 and "10" takes map02.
const BigMapItem::Slot kSlots[10] = {
    {"map20", 149, 537, -25, -30, -18, -20, true, 274, 629, -0.29},
    {"map18", 372, 504, 93, -25, 100, -15, true, 457, 541, -1.2},
    {"map16", 464, 336, 130, -22, 138, -13, true, 478, 395, -2.8},
    {"map14", 263, 219, 152, -22, 160, -13, true, 277, 309, -2.85},
    {"map12", 40, 106, 15, -5, 20, 5, false, 0, 0, 0},
    {"map10", 271, 562, 130, -30, 137, -20, true, 272, 629, -2.3},
    {"map08", 133, 440, -22, -25, -17, -15, true, 230, 506, -0.12},
    {"map06", 429, 393, 130, -22, 138, -13, true, 510, 390, -2.1},
    {"map04", 321, 193, 152, -22, 160, -13, true, 331, 253, -2.8},
    {"map02", 0, 118, 15, -5, 20, 5, false, 0, 0, 0},
};
}  // namespace

const BigMapItem::Slot* BigMapItem::slot(const std::string& mapIco) {
  // Letting through just one or two digits keeps std::stoi from throwing. "07" is read as 7, while
  // "0" and "11" pass here and fail the range check below.
  if (mapIco.empty() || mapIco.size() > 2 || mapIco.find_first_not_of("0123456789") != std::string::npos) return nullptr;
  const int n = std::stoi(mapIco);
  return n >= 1 && n <= 10 ? &kSlots[n - 1] : nullptr;
}

// Puts a line break between characters so the name reads downwards. The first byte of a UTF-8
// character gives its length, so none is cut apart: two three-byte characters, 6 bytes, become 7
// with one break between them.
std::string BigMapItem::vertical(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = 1;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    if (!out.empty()) out += '\n';
    out += text.substr(i, len);
    i += len;
  }
  return out;
}

BigMapItem::BigMapItem() {
  setName("bigMapItem");
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &BigMapItem::onTouch));
}

void BigMapItem::setData(std::shared_ptr<const FubenMapVo> vo) {
  mapVo = std::move(vo);
  // A repeated call starts from an empty item. It stays empty when there is no record or its
  // mapIco has no slot.
  removeChildren(0, -1, true);
  building_.reset();
  plate_.reset();
  name_.reset();
  const Slot* s = mapVo ? slot(mapVo->mapIco) : nullptr;
  if (!s) return;
  auto& am = Fuben::assetManager();
  if (auto t = am.getTexture(s->texture)) {
    building_ = std::make_shared<platform::Image>(t);
    building_->setName("building");
    addChild(building_);
  }
  if (auto t = am.getTexture("nameBg")) {
    plate_ = std::make_shared<platform::Image>(t);
    plate_->setName("nameBg");
    plate_->setPosition(s->plateX, s->plateY);
    addChild(plate_);
  }
  name_ = utils::Utils::createLabelBy3D(static_cast<int>(s->nameX), static_cast<int>(s->nameY), 28, 0xFFFFFF, true,
                                        "center");
  name_->setWidth(30);
  name_->setHeight(186);
  name_->setTouchable(false);
  name_->setText(vertical(mapVo->name));
  addChild(name_);
  setPosition(s->x, s->y);
  // A record under the map's id is enough to count as opened; its content isn't looked at.
  opened_ = FubenModel::getInstance().mapUserDB.has(std::to_string(mapVo->id));
  // The filter set below replaces any glow, so the flag must agree, or the next setGlow(true)
  // would return early and show nothing.
  glowing_ = false;
  if (plate_) plate_->setVisible(opened_);
  name_->setVisible(opened_);
  setTouchable(opened_);
  setFilter(opened_ ? nullptr : std::shared_ptr<platform::ui::Filter>(FubenFilter::getGrayFilter()));
}

void BigMapItem::setGlow(bool on) {
  // Repeated hover events don't set the filter again. Turning the glow off clears the filter
  // altogether, which suits opened maps only, as a grey one would lose its grey; onTouch() returns
  // early for those.
  if (on == glowing_) return;
  glowing_ = on;
  setFilter(on ? std::shared_ptr<platform::ui::Filter>(FubenFilter::getGlowFliter()) : nullptr);
}

bool BigMapItem::endsOn(const platform::DisplayObjectPtr& part, const platform::Touch& t) const {
  if (!part || !part->visible()) return false;
  // The point is compared in the part's own coordinates. The right and lower edges lie outside: in
  // a part 100 wide starting at 0, 99 hits and 100 misses.
  const auto p = part->globalToLocal({t.globalX, t.globalY});
  const auto b = part->getBounds(part.get());
  return p.x >= b.x && p.y >= b.y && p.x < b.x + b.width && p.y < b.y + b.height;
}

void BigMapItem::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !opened_) return;
  if (const auto* hover = te->getTouch(this, platform::TouchPhase::Hover)) {
    setGlow(true);
    (void)hover;
    return;
  }
  const platform::Touch* t = te->getTouch(this, platform::TouchPhase::Ended);
  if (!t) {
    // A touch still in another phase, such as a press or a move, leaves the glow as it is.
    if (!te->getTouch(this)) setGlow(false);  // the hover left
    return;
  }
  // A finger that slides off and lifts elsewhere opens nothing.
  if (!endsOn(building_, *t) && !endsOn(plate_, *t)) return;
  auto self = shared_from_this();  // the node map may replace this screen
  // If the module is absent or isn't an IFuben, the cast gives null and the tap has no effect.
  if (auto fb = std::dynamic_pointer_cast<IFuben>(core::ModuleManager::getModule(core::ModuleName::FUBEN, false)))
    fb->openNpcMap(mapVo->id);
}

void BigMapItem::dispose() {
  setFilter(nullptr);
  building_.reset();
  plate_.reset();
  name_.reset();
  platform::ui::FilteredSprite::dispose();
}

}  // namespace modules::fuben
