/*
 * Builds the hero card in two stages. The constructor keeps the hero and recruit rows, stays
 * hidden and queues the body picture in a store of its own; the store's progress callback then
 * lets draw run a single time. draw stacks its parts from back to front, taking the frame and
 * badge from the book's atlas and the icons and name plate from the shared textures, and turns the
 * card visible as its last step. A card whose picture has no path or doesn't load stays hidden,
 * and its owner needs no special case for it.
 */
#include "modules/heroBook/ui/HeroBookBox.h"

#include <algorithm>

#include "core/Config.h"
#include "core/ResourceManager.h"
#include "data/DataManager.h"
#include "modules/common/GameText.h"
#include "modules/common/WidgetTextures.h"
#include "modules/heroBook/HeroBook.h"
#include "platform/display/Image.h"

namespace modules::heroBook {

using platform::Value;

HeroBookBox::HeroBookBox(const Value& heroRow, const std::string& pictureId)
    : _heroData(heroRow), _recruitData(data::DataManager::getRecruitDataByHeroId(heroRow["id"])), pictureId_(pictureId),
      store_(std::make_unique<platform::assets::AssetManager>()) {
  setName("heroBookBox");
  setVisible(false);
  // Registered before the early return below, so a card without a picture path gets the same
  // clean-up as a drawn one.
  addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &HeroBookBox::onRemoved));
  const auto path = core::ResourceManager::pathWithId(core::Config::RES_PATH + "common/heroBody/b", Value(pictureId_), ".jpg");
  if (!path) return;
  store_->enqueueWithName(*path, "b" + pictureId_);
  store_->loadQueue([cb = platform::Callback<double>(this, &HeroBookBox::onLoaded)](double r) { cb(r); });
}

HeroBookBox::~HeroBookBox() = default;

// Ranks outside 2 to 4 get black, rank 1 among them.
std::uint32_t HeroBookBox::levelColour(int rank) {
  switch (rank) {
    case 2: return 0xADE0E3;
    case 3: return 0xFBA5F6;
    case 4: return 0xFAB184;
    default: return 0x000000;
  }
}

void HeroBookBox::onLoaded(double ratio) {
  // The callback also reports partial progress, so anything below 1 is ignored; drawn_ keeps a
  // repeated final report from adding each part twice.
  if (ratio < 1 || drawn_) return;
  if (store_->getTexture("b" + pictureId_)) draw();
}

void HeroBookBox::draw() {
  drawn_ = true;
  auto& atlas = HeroBook::assetManager();
  auto body = std::make_shared<platform::Image>(store_->getTexture("b" + pictureId_));
  body->setPosition(10, 10);
  body->setWidth(CARD_W - 20);
  body->setHeight(CARD_H - 20);
  addChild(body);
  // Frame and badge names count from 0, so rank 1 gives 0 and rank 4 gives 3; a rank of 0 or 9 is
  // held to 0 or 3 so that the name stays within border0 to border3.
  const int k = std::clamp(_heroData["rank"].toInt() - 1, 0, 3);
  const std::string prefix = "border" + std::to_string(k) + "_";
  const auto top = atlas.getTexture(prefix + "1");
  const auto mid = atlas.getTexture(prefix + "2");
  const auto bottom = atlas.getTexture(prefix + "3");
  // A missing piece counts as height 0, and the middle then fills its space.
  const double topH = top ? top->height() : 0, bottomH = bottom ? bottom->height() : 0;
  // Each piece is the left half; its mirror makes the right.
  for (int side = 0; side < 2; ++side) {
    // The right half is flipped by a scale of -1 and set at x = 308, so it reaches leftwards from
    // the card's right edge.
    const double sx = side == 0 ? 1 : -1, x = side == 0 ? 0 : CARD_W;
    auto t = std::make_shared<platform::Image>(top);
    t->setScaleX(sx);
    t->setX(x);
    auto m = std::make_shared<platform::Image>(mid);
    // The middle piece is stretched to what top and bottom leave: with heights 60 and 40 that is
    // 452 - 100 = 352. The floor at 0 keeps tall pieces from giving a negative height.
    if (mid) m->setHeight(std::max(0.0, CARD_H - topH - bottomH));
    m->setScaleX(sx);
    m->setPosition(x, topH);
    auto b = std::make_shared<platform::Image>(bottom);
    b->setScaleX(sx);
    b->setPosition(x, CARD_H - bottomH);
    addChild(t);
    addChild(m);
    addChild(b);
  }
  auto badge = std::make_shared<platform::Image>(atlas.getTexture("d" + std::to_string(k)));
  badge->setName("badge");
  badge->setPosition(14, 14);
  addChild(badge);
  auto iconBg = common::sharedImage("icon_bg");
  iconBg->setPosition(CARD_W - iconBg->width() - 16, 16);
  addChild(iconBg);
  auto pos = common::sharedImage("icon_pos_" + _heroData["position"].toText());
  pos->setPosition(iconBg->x() + (iconBg->width() - pos->width()) / 2, iconBg->y() + (iconBg->height() - pos->height()) / 2);
  addChild(pos);
  if (_heroData["main_attr"].toInt() != 0) {
    auto attr = common::sharedImage("main_attr_" + _heroData["main_attr"].toText());
    attr->setPosition(iconBg->x(), iconBg->y() + iconBg->height() + 6);
    addChild(attr);
  }
  auto plate = common::sharedImage("titleBtn");
  plate->setPosition((CARD_W - plate->width()) / 2, CARD_H - 110);
  plate->setName("namePlate");
  addChild(plate);
  auto name = std::make_shared<common::GameText>(CARD_W, 32, _heroData["hero_name"].toText(), 0, plate->y() + 8, false, "center", 26);
  name->setName("heroName");
  name->keepBox();
  addChild(name);
  const std::uint32_t colour = levelColour(_heroData["rank"].toInt());
  // A hero without a recruit row shows level 1.
  levelText_ = _recruitData.isObject() ? _recruitData["recruit_need_lv"].toText() : "1";
  auto level = std::make_shared<common::GameText>(90, 64, levelText_, 16, 60, false, "right", 60, false, colour, false, "outline");
  level->setName("recruitLevel");
  addChild(level);
  addChild(std::make_shared<common::GameText>(50, 44, "级", 106, 78, false, "left", 40, false, colour, false, "outline"));
  setVisible(true);
}

// drawn_ is not reset here, so a card serves one showing; the book makes a new one for each press.
void HeroBookBox::onRemoved(platform::Event&) { store_->purge(); }

}  // namespace modules::heroBook
