/*
 * Assembles a hero card whenever it enters the stage and takes it apart when it leaves. Icons and
 * title are built at once, while the body picture loads in the background and is added when ready.
 * A generation counter, raised on every entry, exit and destroy, lets a finished load recognise
 * that its showing is over. The card owns its asset manager and purges it on leaving.
 */
#include "modules/common/BodyArea.h"

#include "core/Config.h"
#include "data/DataManager.h"
#include "modules/common/KitSupport.h"
#include "modules/common/StarBox.h"
#include "platform/display/TouchEvent.h"
#include "platform/fs/AppDir.h"
#include "platform/util/Trace.h"

namespace modules::common {

using platform::Value;

BodyArea::BodyArea(Value heroData, std::string titleName, bool needListener, int type)
    : myData(std::move(heroData)),
      _titleName(std::move(titleName)),
      _needListener(needListener),
      _type(type),
      assets_(std::make_unique<platform::assets::AssetManager>()) {
  // The order of the layers matters: the picture arrives last but must lie under the icons, with
  // the invisible touch area between them.
  _picLayer = std::make_shared<platform::Sprite>();
  addChild(_picLayer);
  _hitArea = std::make_shared<platform::Quad>(CARD_W, CARD_H, 0x000000);
  _hitArea->setAlpha(0);
  _hitArea->setName("hitArea");
  addChild(_hitArea);
  _topLayer = std::make_shared<platform::Sprite>();
  addChild(_topLayer);
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &BodyArea::onAdded));
  addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &BodyArea::onRemoved));
}

BodyArea::~BodyArea() { assets_->purge(); }

std::string BodyArea::pictureId() const {
  const Value heroId = myData.get("hero_id");
  // A hero_id of 0 counts as missing, so such a record uses its id.
  const bool hasHeroId = !heroId.isNullish() && heroId.toInt() != 0;
  return kit::field(myData, hasHeroId ? "hero_ico" : "id");
}

void BodyArea::onAdded(platform::Event&) {
  // Starts from empty layers, so a repeated entry does not double the icons.
  clearBuild();
  const unsigned gen = ++generation_;
  const std::string n = pictureId();
  // The number comes from the record and ends up in a path.
  if (platform::fs::isSafeSegment(n)) {
    assets_->enqueueWithName(core::Config::RES_PATH + "common/heroBody/b" + n + ".jpg", "b" + n);
    // Held weakly, so a running load does not keep the card alive. The generation covers the other
    // case, a card that lives on but has left the stage or been shown again.
    std::weak_ptr<platform::DisplayObject> self = weak_from_this();
    assets_->loadQueue([self, gen, n](double ratio) {
      auto card = self.lock();
      if (card && ratio >= 1) static_cast<BodyArea*>(card.get())->pictureLoaded(gen, n);
    });
  } else {
    JH_TRACE("kit", "body picture refused: ", n);
  }
  auto iconBg = kit::image("icon_bg");
  iconBg->setPosition(250, 12);
  _topLayer->addChild(iconBg);
  auto pos = kit::image("icon_pos_" + kit::field(myData, "position"));
  // Half the difference in size centres the position icon on its background, even when it is the
  // larger one.
  pos->setPosition(iconBg->x() + (iconBg->width() - pos->width()) / 2,
                   iconBg->y() + (iconBg->height() - pos->height()) / 2);
  _topLayer->addChild(pos);
  if (myData.get("main_attr").toInt() != 0) {
    auto attr = kit::image("main_attr_" + kit::field(myData, "main_attr"));
    attr->setPosition(pos->x() + 5, pos->y() + pos->height() + 10);
    _topLayer->addChild(attr);
  }
  _titleBtn = kit::image("titleBtn");
  _titleBtn->setName("titleBtn");
  _titleBtn->setPosition(10, 10);
  _topLayer->addChild(_titleBtn);
  auto title = kit::text(_titleBtn->width(), _titleBtn->height(),
                         _needListener ? _titleName : kit::field(myData, "hero_name"), 10, 30,
                         platform::text::HAlign::Center, 26, 0xFCE1B6);
  _topLayer->addChild(title);
  // The title reacts to taps only when a listener is wanted; the stars appear only on cards
  // without one, and only for type 1.
  if (_needListener) {
    _titleBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &BodyArea::onTitle));
  } else if (_type == 1) {
    const Value row = data::DataManager::getConfigDataById(data::DataManager::T_HERO, myData.get("hero_id"));
    auto stars = std::make_shared<StarBox>(row.get("star").toInt());
    stars->setPosition(40, 320);
    _topLayer->addChild(stars);
  }
}

void BodyArea::pictureLoaded(unsigned generation, const std::string& n) {
  if (generation != generation_ || !stage()) return;  // a load that outlived its showing
  auto tex = assets_->getTexture("b" + n);
  // Without a texture the card simply stays without its picture.
  if (!tex) return;
  kit::clear(*_picLayer);
  _picture = std::make_shared<platform::Image>(tex);
  _picture->setName("b" + n);
  // Scales to the card's width and lets the height follow: a texture 674 wide gets 0.5. The lower
  // bound of 1 prevents a division by zero.
  const double k = CARD_W / std::max(1.0, static_cast<double>(tex->width()));
  _picture->setScale(k);
  _picLayer->addChild(_picture);
}

void BodyArea::onRemoved(platform::Event&) {
  // Raised first, so a load still under way can no longer add its picture.
  ++generation_;
  clearBuild();
  assets_->purge();
}

void BodyArea::clearBuild() {
  // The listener has to come off while _titleBtn still points to the plate.
  if (_titleBtn)
    _titleBtn->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &BodyArea::onTitle));
  kit::clear(*_picLayer);
  kit::clear(*_topLayer);
  _picture = nullptr;
  _titleBtn = nullptr;
}

void BodyArea::onTitle(platform::Event& e) {
  auto* te = platform::TouchEvent::cast(e);
  // Reported when the finger lifts, not when it lands.
  if (te && _titleBtn && te->getTouch(_titleBtn.get(), platform::TouchPhase::Ended)) dispatchEventWith(SHOW_TITLE);
}

// Leaves the layers and stage listeners in place, so the card builds itself again if it returns to
// the stage.
void BodyArea::destroy() {
  ++generation_;
  clearBuild();
  assets_->purge();
}

}  // namespace modules::common
