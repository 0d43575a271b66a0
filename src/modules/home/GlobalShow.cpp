/*
 * Loads the pictures a showcase needs and builds the scene in one go when the queue reports its
 * end. Type 0 shows an icon, type 1 a hero card framed by rank, and type 2 an item box made from
 * its config row, for which only the light is loaded. Spin turns the light from the main juggler,
 * so it has to be taken off there when the showcase ends, by destroy() or by the destructor.
 */
#include "modules/home/GlobalShow.h"

#include "core/Config.h"
#include "data/DataManager.h"
#include "modules/common/ItemBox.h"
#include "modules/heroVisit/HeroVisit.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/Label.h"
#include "platform/util/Trace.h"
#include "utils/Utils.h"

namespace modules::home {

using platform::Value;

// Holds the light weakly, so being on the juggler does not keep the picture alive. The angle grows
// with elapsed time, not frames: at 1/5 radian per second a full turn takes about 31 seconds.
struct GlobalShow::Spin : platform::IAnimatable {
  std::weak_ptr<platform::DisplayObject> target;
  void advanceTime(double seconds) override {
    if (auto t = target.lock()) t->setRotation(t->rotation() + seconds * LIGHT_RAD_PER_S);
  }
};

GlobalShow::GlobalShow(int iconId, std::string text, int type)
    : _type(type), iconId_(iconId), text_(std::move(text)), assets_(std::make_shared<platform::assets::AssetManager>()) {
  setName(NAME);
  addChild(std::make_shared<platform::Quad>(640, 960, 0x000000))->setAlpha(0.9);
  const std::string res = core::Config::RES_PATH;
  assets_->enqueueWithName(res + "common/guide/ps1.png", "ps1");
  // The id is an integer here, so it is a safe path segment.
  if (type == 0) assets_->enqueueWithName(res + "common/guide/gs_icon" + std::to_string(iconId) + ".png", "icon");
  if (type == 1) assets_->enqueueWithName(res + "common/heroBody/b" + std::to_string(iconId) + ".jpg", "hero");
  // The weak copy expires with this object, so a load that ends after its destruction is dropped
  // before the raw this is used.
  std::weak_ptr<bool> alive = alive_;
  assets_->loadQueue([this, alive](double ratio) {
    if (ratio >= 1 && !alive.expired()) onLoaded();
  });
}

// Covers an owner that lets go without calling destroy(); after destroy() spin_ is null and
// nothing is left to do.
GlobalShow::~GlobalShow() {
  if (spin_) platform::Juggler::main().remove(spin_.get());
}

void GlobalShow::onLoaded() {
  // The load can still end after destroy() has purged the textures, and a repeated end must not
  // build the scene twice.
  if (destroyed_ || built_) return;
  build();
}

void GlobalShow::build() {
  built_ = true;
  if (auto t = assets_->getTexture("ps1")) {
    auto img = std::make_shared<platform::Image>(t);
    img->setScale(2);
    // The pivot is in the texture's unscaled units, so half its size is the middle even at scale
    // 2. That point lands on (320, 480), the centre of the page, and the light turns about it.
    img->setPivotX(t->width() / 2);
    img->setPivotY(t->height() / 2);
    img->setPosition(320, 480);
    light_ = img;
    addChild(img);
    spin_ = std::make_shared<Spin>();
    spin_->target = img;
    platform::Juggler::main().add(spin_);
  }
  if (_type == 0) {
    if (auto t = assets_->getTexture("icon")) {
      auto img = std::make_shared<platform::Image>(t);
      img->setPosition(320 - t->width() / 2, 480 - t->height() / 2);
      img->setName("icon");
      addChild(img);
    }
  } else if (_type == 2) {
    const Value row = data::DataManager::getConfigDataById("base_item", Value(iconId_));
    if (row.isObject()) {
      auto box = std::make_shared<common::ItemBox>(row);
      box->setName("itemBox");
      // The box's bounds need not start at 0, so their origin is taken off as well: x = -10 with
      // width 100 puts the box at 280, and its visible part spans 270 to 370.
      const auto b = box->getBounds(box.get());
      box->setPosition(320 - b.x - b.width / 2, 480 - b.y - b.height / 2);
      addChild(box);
    }
  } else if (_type == 1) {
    if (auto t = assets_->getTexture("hero")) addChild(buildHeroCard(t));
  }
  auto label = utils::Utils::createLabelBy3D(0, CAPTION_Y, 55, 0xFFFFFF, true, "center");
  label->setText(text_);
  label->setWidth(640);
  label->setName("caption");
  addChild(label);
}

std::shared_ptr<platform::Sprite> GlobalShow::buildHeroCard(const platform::TexturePtr& body) {
  auto card = std::make_shared<platform::Sprite>();
  card->setName("heroCard");
  // The card is as high as its picture plus both margins: a body 400 high gives 420. The width is
  // fixed and does not follow the picture.
  const double height = body->height() + 2 * CARD_MARGIN;
  auto img = std::make_shared<platform::Image>(body);
  img->setName("heroBody");
  img->setPosition(CARD_MARGIN, CARD_MARGIN);
  card->addChild(img);

  // The frame tiles and the goTeam picture come from another module's asset manager, so each is
  // used only if it is found there.
  auto& visit = heroVisit::HeroVisit::assetManager();
  const Value row = data::DataManager::getConfigDataById("hero", Value(iconId_));
  if (row.isObject()) {
    // Ranks count from 1 and borders from 0: rank 3 uses "border2_1" for the top, "border2_2" for
    // the sides and "border2_3" for the bottom.
    const std::string prefix = "border" + std::to_string(row["rank"].toInt() - 1) + "_";
    const auto top = visit.getTexture(prefix + "1");
    const auto side = visit.getTexture(prefix + "2");
    const auto bottom = visit.getTexture(prefix + "3");
    // A frame with a tile missing would look broken: the picture stands alone instead.
    if (top && side && bottom) {
      auto tile = [&](const platform::TexturePtr& t, const char* name, double x, double y, bool mirrored) {
        auto p = std::make_shared<platform::Image>(t);
        p->setName(name);
        // Mirrored about its own left edge, so x is where its right edge lands.
        if (mirrored) p->setScaleX(-1);
        p->setPosition(mirrored ? x + t->width() : x, y);
        card->addChild(p);
        return p;
      };
      // The side tile is stretched over what the corners leave: a card 420 high with a top of 60
      // and a bottom of 40 gives 320. At zero or less the sides are left out.
      const double sideH = height - top->height() - bottom->height();
      tile(top, "frameTopLeft", 0, 0, false);
      tile(top, "frameTopRight", CARD_WIDTH - top->width(), 0, true);
      if (sideH > 0) {
        tile(side, "frameLeft", 0, top->height(), false)->setHeight(sideH);
        tile(side, "frameRight", CARD_WIDTH - side->width(), top->height(), false)->setHeight(sideH);
      }
      tile(bottom, "frameBottomLeft", 0, height - bottom->height(), false);
      tile(bottom, "frameBottomRight", CARD_WIDTH - bottom->width(), height - bottom->height(), true);
    } else {
      JH_TRACE("showcase", "no card frame for rank ", row["rank"].toText());
    }
  }
  if (auto go = visit.getTexture("goTeam")) {
    auto img = std::make_shared<platform::Image>(go);
    img->setName("goTeam");
    img->setPosition((CARD_WIDTH - go->width()) / 2, CARD_MARGIN + GO_TEAM_BELOW);
    card->addChild(img);
  }
  card->setPosition((640 - CARD_WIDTH) / 2, (960 - height) / 2);
  return card;
}

// The flag is set first, so a load that ends later builds nothing. The light is stopped before its
// texture is purged.
void GlobalShow::destroy() {
  destroyed_ = true;
  if (spin_) {
    platform::Juggler::main().remove(spin_.get());
    spin_.reset();
  }
  assets_->purge();
}

}  // namespace modules::home
