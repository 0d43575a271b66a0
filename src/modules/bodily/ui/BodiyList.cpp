/*
 * Draws one meridian page and turns touches on it into acupoint ids. The constructor stacks
 * background, line layer, name plate and point layer once; draw() fills only the two layers, and
 * openNextPos() empties and refills them when the number of opened acupoints changes. Each button
 * is recorded in tags_, which onTouch() consults while climbing from the touched object, before it
 * calls onPoint. Pulse, flame and tags belong to one drawing and have to be dropped before the
 * next.
 */
#include "modules/bodily/ui/BodiyList.h"

#include "modules/bodily/Bodily.h"
#include "modules/bodily/ui/AcupointTable.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/WidgetTextures.h"

namespace modules::bodily {

using platform::Value;

namespace {
constexpr double kPageW = 640, kPlateY = 10;
constexpr double kFlameFps = 8;
constexpr double kPulseStart = 1;
const std::vector<common::Twinkle::Leg> kPulseIntro = {{0.25, 1.3}};
const std::vector<common::Twinkle::Leg> kPulseLoop = {{0.5, 0.7}, {0.5, 1.3}};

platform::TexturePtr own(const std::string& name) { return common::textureFrom(&Bodily::assetManager(), name); }

// With the pivot in the middle, setPosition() places the centre of the object, not its corner.
void centrePivot(platform::DisplayObject& o, double w, double h) {
  o.setPivotX(w / 2);
  o.setPivotY(h / 2);
}
}  // namespace

BodiyList::BodiyList(int page, std::vector<Value> rows, int m) : page_(page), rows_(std::move(rows)) {
  setName("bodiyList" + std::to_string(page));
  auto bg = common::sharedImage("bodilyBg" + std::to_string(page));
  bg->setName("bodilyBg");
  bg->setTouchable(false);
  bg->setScale(2);
  // The width is doubled by hand to match the scale of 2: a 320-wide picture gives (640 - 640) / 2
  // = 0.
  bg->setX((kPageW - bg->quadWidth() * 2) / 2);
  addChild(bg);
  lineLayer_ = std::make_shared<platform::Sprite>();
  lineLayer_->setTouchable(false);
  addChild(lineLayer_);
  auto plate = std::make_shared<platform::Image>(own("bodilyName" + std::to_string(page)));
  plate->setName("bodilyName");
  plate->setTouchable(false);
  plate->setPosition((kPageW - plate->quadWidth()) / 2, kPlateY);
  addChild(plate);
  pointLayer_ = std::make_shared<platform::Sprite>();
  addChild(pointLayer_);
  pointLayer_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &BodiyList::onTouch));
  draw(m);
}

bool BodiyList::hasAcupoint(int id) const { return row(id) != nullptr; }

// The result points into rows_, which is not changed after construction, so it holds as long as
// the page lives. It is null for an id of another page.
const Value* BodiyList::row(int id) const {
  for (const auto& r : rows_)
    if (r["id"].toInt() == id) return &r;
  return nullptr;
}

platform::Point BodiyList::centreOf(int id) const {
  const auto p = AcupointTable::place(id);
  // An id without a place yields the origin, so callers that care have to check the id first.
  return p ? platform::Point{p->x, p->y} : platform::Point{0, 0};
}

platform::ImagePtr BodiyList::image(const std::string& name, double cx, double cy) {
  auto img = std::make_shared<platform::Image>(own(name));
  img->setName(name);
  img->setTouchable(false);
  centrePivot(*img, img->quadWidth(), img->quadHeight());
  img->setPosition(cx, cy);
  return img;
}

// Within one acupoint the order of adding is the stacking order: glow, red disc, point, icon, lit
// image, flame. With m = 12, ids up to 12 are drawn as opened, 13 gets the glow and 14 onwards
// only the point and its icon.
void BodiyList::draw(int m) {
  for (const auto& r : rows_) {
    const int k = r["id"].toInt();
    const auto place = AcupointTable::place(k);
    if (!place) continue;
    const double cx = place->x, cy = place->y;
    const int ico = r["merodian_ico"].toInt();
    auto button = [&](const std::string& name, double x, double y) {
      auto b = std::make_shared<common::ButtomItem>(own(name), false, x, y);
      b->setName(name);
      b->sname = std::to_string(k);
      // The key is a bare pointer, valid only while the button stays in pointLayer_; openNextPos()
      // therefore clears the map before it removes the buttons.
      tags_[b.get()] = k;
      pointLayer_->addChild(b);
      return b;
    };
    if (k == m + 1) {
      flashBg = image("flash", cx, cy);
      pointLayer_->addChild(flashBg);
      twinkle_ = common::Twinkle::start(flashBg, kPulseStart, kPulseIntro, kPulseLoop, lifeToken());
    }
    if (k <= m) {
      pointLayer_->addChild(image("redBg", cx, cy));
      if (place->lineLength > 0)
        lineLayer_->addChild(common::nodeLine(own("line"), place->lineLength, place->lineTurn, place->lineX, place->lineY));
    }
    button("point", cx, cy);
    // The icon and the lit image lie on the point and share its tag: the tap passes through them
    // to the point, so the point is what a finger reaches.
    if (ico != 0) button("smSkill" + std::to_string(ico), cx - 1, cy + 1)->setTouchable(false);
    if (k <= m) {
      // An opened point with an icon gets that icon a second time on top; a plain one gets the
      // light image instead.
      auto lit = ico != 0 ? button("smSkill" + std::to_string(ico), cx - 1, cy + 1) : button("light", cx, cy);
      lit->setTouchable(false);
      // Only the last opened acupoint can burn, and only if it has no icon.
      if (k == m && ico == 0) {
        flame_ = common::FlameClip::make(
            {own("fire1"), own("fire2"), own("fire3"), own("fire4"), own("fire5"), own("fire6")}, kFlameFps);
        if (flame_) {
          const double litH = lit->_bg->quadHeight();
          // Centres the flame across the point and puts its lower edge at cy + 1.5 * litH. With
          // litH 40 and a flame 100 high, the top is at cy - 40 and the bottom at cy + 60.
          flame_->setPosition(cx - flame_->quadWidth() / 2, cy + 1.5 * litH - flame_->quadHeight());
          pointLayer_->addChild(flame_);
        }
      }
    }
  }
}

// Can be called repeatedly, since each pointer is reset. The glow image itself stays in
// pointLayer_ until the layer is emptied.
void BodiyList::stopEffects() {
  if (twinkle_) twinkle_->stop();
  twinkle_.reset();
  if (flame_) flame_->removeFromParent(true);
  flame_.reset();
  flashBg.reset();
}

void BodiyList::openNextPos(int m) {
  // The pulse has to stop before its image is disposed with the other children below.
  stopEffects();
  tags_.clear();
  lineLayer_->removeChildren(0, -1, true);
  pointLayer_->removeChildren(0, -1, true);
  draw(m);
}

void BodiyList::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !onPoint) return;
  // At most one phase is reported per event, with Began tried first; moves are ignored.
  for (auto phase : {platform::TouchPhase::Began, platform::TouchPhase::Ended}) {
    const auto* t = te->getTouch(pointLayer_.get(), phase);
    if (!t) continue;
    // The target may be a part inside the button, so the search climbs through the parents to the
    // first tagged object.
    for (const platform::DisplayObject* o = t->target; o; o = o->parent()) {
      auto it = tags_.find(o);
      if (it == tags_.end()) continue;
      // The handler may redraw this page; keep what it needs.
      auto keep = onPoint;
      keep(it->second, phase);
      return;
    }
  }
}

void BodiyList::destroy() {
  stopEffects();
  removeFromParent(true);
}

void BodiyList::dispose() {
  // Also covers a page disposed by its container without destroy(); after destroy() it finds
  // nothing left to stop.
  stopEffects();
  Sprite::dispose();
}

}  // namespace modules::bodily
