/*
 * Builds one hero card in two stages: the constructor makes an empty plane and starts loading the
 * body picture, and draw fills in the rest once onLoaded finds it. The body comes from a store
 * owned by the card, the frame and marks from the page's shared store. draw also decides the
 * status mark and sets _getStatus, which the page reads to refuse a second recruit. A "can" mark
 * is kept moving by pulse and onPulseDone calling each other until onRemoved ends the chain.
 */
#include "modules/heroVisit/ui/HeroVisitBox.h"

#include "core/Config.h"
#include "core/ResourceManager.h"
#include "data/DataManager.h"
#include "modules/common/GameText.h"
#include "modules/common/StarBox.h"
#include "modules/common/WidgetTextures.h"
#include "modules/heroTemple/TempleKit.h"
#include "modules/heroVisit/HeroVisit.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "platform/display/Quad.h"

namespace modules::heroVisit {

using heroTemple::TempleKit;
using platform::Value;

namespace {

platform::ImagePtr visitImage(const std::string& name) {
  return std::make_shared<platform::Image>(HeroVisit::assetManager().getTexture(name));
}

// Compares whole entries of the comma-separated list, so 2 is not found in "1,12". For "12" in
// "101,12" the first piece, 0 to 3, fails and the second, 4 to 6, matches. An empty id matches
// nothing, even an empty entry.
bool ownsHero(const Value& role, const Value& heroId) {
  const std::string id = heroId.toText();
  const std::string ids = role["hero_ids"].toText();
  std::size_t start = 0;
  while (start <= ids.size()) {
    const std::size_t end = std::min(ids.find(',', start), ids.size());
    if (!id.empty() && ids.compare(start, end - start, id) == 0 && end - start == id.size()) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

HeroVisitBox::HeroVisitBox(const Value& entry, const Value& role)
    : _heroData(entry["heroData"]), _recruitData(entry["recruitData"]), role_(role),
      store_(std::make_unique<platform::assets::AssetManager>()), plane_(std::make_shared<platform::Sprite>()) {
  setName("heroVisitBox");
  plane_->setScale(PLANE_SCALE);
  auto area = std::make_shared<platform::Quad>(PLANE_W, PLANE_H, 0x000000);
  area->setAlpha(0);
  plane_->addChild(area);
  addChild(plane_);
  setPivotX(CARD_W / 2);
  addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &HeroVisitBox::onRemoved));
  const auto path = core::ResourceManager::pathWithId(core::Config::RES_PATH + "common/heroBody/b", _heroData["hero_ico"], ".jpg");
  // Without a picture path nothing is loaded and draw is not reached, so the card stays an empty
  // area.
  if (!path) return;
  store_->enqueueWithName(*path, "body");
  store_->loadQueue([cb = platform::Callback<double>(this, &HeroVisitBox::onLoaded)](double r) { cb(r); });
}

HeroVisitBox::~HeroVisitBox() = default;

// Ranks outside 2 to 4 get black.
std::uint32_t HeroVisitBox::levelColour(int rank) {
  switch (rank) {
    case 2: return 0xADE0E3;
    case 3: return 0xFBA5F6;
    case 4: return 0xFAB184;
    default: return 0x000000;
  }
}

void HeroVisitBox::onLoaded(double ratio) {
  // Progress below 1 is ignored, and drawn_ keeps a repeated final call from adding the contents
  // twice.
  if (ratio < 1 || drawn_) return;
  if (store_->getTexture("body")) draw();
}

// Children are added from back to front: body, frame, plates and texts, then the mark on top. All
// positions are in plane units, before the 0.8 scale.
void HeroVisitBox::draw() {
  drawn_ = true;
  auto body = std::make_shared<platform::Image>(store_->getTexture("body"));
  body->setPosition(10, 10);
  body->setWidth(PLANE_W - 20);
  body->setHeight(PLANE_H - 20);
  plane_->addChild(body);

  const int rank = _heroData["rank"].toInt();
  // Ranks 0 and 1 share the first frame; rank 3 gives 2, hence "border2_1" and the plate "d2".
  const int f = rank <= 1 ? 0 : rank - 1;
  const std::string prefix = "border" + std::to_string(f) + "_";
  // Top, middle and bottom: each a left piece and its mirror on the right.
  const auto top = HeroVisit::assetManager().getTexture(prefix + "1");
  const auto mid = HeroVisit::assetManager().getTexture(prefix + "2");
  const auto bottom = HeroVisit::assetManager().getTexture(prefix + "3");
  const double topH = top ? top->height() : 0, bottomH = bottom ? bottom->height() : 0;
  for (int side = 0; side < 2; ++side) {
    // A scale of -1 draws leftwards from x, so the mirrored piece starts at the right edge, 308,
    // and covers the right half of the frame.
    const double sx = side == 0 ? 1 : -1, x = side == 0 ? 0 : PLANE_W;
    auto t = std::make_shared<platform::Image>(top);
    t->setScaleX(sx);
    t->setX(x);
    auto m = std::make_shared<platform::Image>(mid);
    // The middle piece is stretched over what the others leave: with a top of 60 and a bottom of
    // 80 it becomes 312 high. The bound stops a negative height if the two exceed the plane.
    if (mid) m->setHeight(std::max(0.0, PLANE_H - topH - bottomH));
    m->setScaleX(sx);
    m->setPosition(x, topH);
    auto b = std::make_shared<platform::Image>(bottom);
    b->setScaleX(sx);
    b->setPosition(x, PLANE_H - bottomH);
    plane_->addChild(t);
    plane_->addChild(m);
    plane_->addChild(b);
  }
  auto plate = visitImage("d" + std::to_string(f));
  plate->setPosition(14, 14);
  plane_->addChild(plate);
  auto show = visitImage("show");
  show->setPosition((PLANE_W - show->width()) / 2, PLANE_H - show->height() - 14);
  plane_->addChild(show);
  auto iconBg = common::sharedImage("icon_bg");
  iconBg->setPosition(PLANE_W - iconBg->width() - 16, 16);
  plane_->addChild(iconBg);
  auto pos = common::sharedImage("icon_pos_" + _heroData["position"].toText());
  pos->setPosition(iconBg->x() + (iconBg->width() - pos->width()) / 2, iconBg->y() + (iconBg->height() - pos->height()) / 2);
  plane_->addChild(pos);

  const std::uint32_t colour = levelColour(rank);
  auto level = std::make_shared<common::GameText>(90, 64, _recruitData["recruit_need_lv"].toText(), 16, 20, false, "right",
                                                  60, false, colour, false, "outline");
  plane_->addChild(level);
  auto ji = std::make_shared<common::GameText>(50, 44, "级", 106, 38, false, "left", 40, false, colour, false, "outline");
  plane_->addChild(ji);

  auto nameBg = common::sharedImage("titleBtn");
  nameBg->setPosition((PLANE_W - nameBg->width()) / 2, PLANE_H - 110);
  nameBg->setName("namePlate");
  plane_->addChild(nameBg);
  auto name = std::make_shared<common::GameText>(PLANE_W, 32, _heroData["hero_name"].toText(), 0, nameBg->y() + 8, false,
                                                 "center", 26);
  name->setName("heroName");
  name->keepBox();
  plane_->addChild(name);
  if (_heroData["main_attr"].toInt() != 0) {
    auto attr = common::sharedImage("main_attr_" + _heroData["main_attr"].toText());
    attr->setPosition(16, 100);
    plane_->addChild(attr);
  }
  auto stars = std::make_shared<common::StarBox>(_heroData["star"].toInt());
  stars->setPosition(30, PLANE_H - 60);
  plane_->addChild(stars);

  // The status mark.
  const int kind = TempleKit::tokenNumber(_recruitData["item_id"]);
  // Souls and tokens count together towards sum_number, as they do in the page's recruit check.
  const std::int64_t have =
      data::DataManager::getBagNumByItemId(_recruitData["soul_item_id"]) + TempleKit::tokenCount(kind);
  // Ownership is tested first, so an owned hero shows "get" even when the player could also pay
  // for it.
  if (ownsHero(role_, _heroData["id"])) {
    _getStatus = 1;
    mark_ = visitImage("get");
  } else if (role_["level"].toInt() >= _recruitData["recruit_need_lv"].toInt() &&
             _recruitData["sum_number"].toInt64() <= have) {
    mark_ = visitImage("can");
  }
  if (!mark_) return;
  // A central pivot makes the pulse swell about the middle of the mark instead of its corner.
  mark_->setPivotX(mark_->width() / 2);
  mark_->setPivotY(mark_->height() / 2);
  mark_->setPosition(PLANE_W / 2, PLANE_H / 2);
  plane_->addChild(mark_);
  if (_getStatus == 0) pulse(1.2, 1);
}

// Reads scaleX as the starting value but writes through setScale, so both axes change together.
// Its end calls onPulseDone, which starts the next one.
void HeroVisitBox::pulse(double scale, double seconds) {
  auto tween = platform::Tween::create(seconds);
  tween->animate(mark_, &platform::Image::scaleX, &platform::Image::setScale, scale);
  tween->onComplete(platform::Callback<>(this, &HeroVisitBox::onPulseDone));
  platform::Juggler::main().add(tween);
}

void HeroVisitBox::onPulseDone() {
  // An empty mark_ means the card has left the stage, and the chain stops here.
  if (!mark_) return;
  // True now means the mark has just swollen and must shrink. The sizes run 1.2, 1.0, 1.3, 1.0,
  // 1.3 and so on.
  pulseUp_ = !pulseUp_;
  // After the first swell: down to 1 and up to 1.3 in turn.
  pulse(pulseUp_ ? 1.0 : 1.3, 0.3);
}

void HeroVisitBox::stopPulse() {
  if (mark_) platform::Juggler::main().removeTweens(mark_.get());
}

void HeroVisitBox::onRemoved(platform::Event&) {
  // Must come before the reset, because the tweens are looked up by the mark they move. The card
  // is not meant for reuse: the picture is loaded only in the constructor.
  stopPulse();
  mark_.reset();
  store_->purge();
}

}  // namespace modules::heroVisit
