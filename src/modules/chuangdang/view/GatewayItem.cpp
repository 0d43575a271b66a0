/*
 * Draws one card of the stage carousel, which shows either a stage or a special block, chosen by
 * the entry's block number. An entry is bound first; mode changes, the claimed mark and late
 * pictures then work on that bound entry. Choices such as the mode are written into the entry
 * itself, so they outlast the card's binding. Pictures come from the module's shared store when
 * they are there and are loaded otherwise, and a load that ends after the card was bound to
 * something else must not change what it shows.
 */
#include "modules/chuangdang/view/GatewayItem.h"

#include <SDL2/SDL.h>

#include "core/Config.h"
#include "core/ResourceManager.h"
#include "data/GatewayDB.h"
#include "modules/chuangdang/Chuangdang.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/chuangdang/view/BlockPictures.h"
#include "modules/chuangdang/view/StageArt.h"
#include "utils/Utils.h"

namespace modules::chuangdang {

using platform::Value;

namespace {

platform::ImagePtr part(const std::string& texture, double x, double y, bool centred = false) {
  auto img = std::make_shared<platform::Image>(tex(texture));
  img->readjustSize();
  if (centred) {
    // The pivot is in unscaled units while width() includes the scale, hence the division; a scale
    // of 0 is replaced by 1 to avoid dividing by zero.
    img->setPivotX(img->width() / 2 / (img->scaleX() ? img->scaleX() : 1));
    img->setPivotY(img->height() / 2 / (img->scaleY() ? img->scaleY() : 1));
  }
  img->setPosition(x, y);
  img->setTouchable(false);
  return img;
}
}  // namespace

GatewayItem::GatewayItem() {
  border = part("gateBorder", 0, 0, true);
  commonBg = part("gateCommonBg", -85, 150);
  eliteBg = part("eliteBg", -85, 150);
  nameBg = part("gateNameBg", 35, -225);
  name = utils::Utils::createLabel(34, 0xFFFFFF, false, "center", false, "lishu_fonts");
  name->setWidth(50);
  name->setHeight(300);
  name->setWordWrap(false);
  name->setPosition(35, -220);
  modeMark = part("gateEasy1", -90, -235);
  newMark = part("gateNew", -95, -245);
  overMark = part("gateOver", 0, -40, true);
  awardYes = part("gateAwardYes", 0, 130, true);
  awardLabel = utils::Utils::createLabel(25, 0xFFF2C0, false, "center", false, "lishu_fonts");
  awardLabel->setWidth(160);
  awardLabel->setHeight(36);
  awardLabel->setPosition(-80, 115);
  awardLabel->setText("点击领取");
  // The order here is the drawing order: name over its plate, marks over the backgrounds. The
  // stage picture is not in the list, since setPicture later slips it in beneath them all.
  for (const auto& p : {platform::DisplayObjectPtr(border), platform::DisplayObjectPtr(commonBg),
                        platform::DisplayObjectPtr(eliteBg), platform::DisplayObjectPtr(nameBg),
                        platform::DisplayObjectPtr(name), platform::DisplayObjectPtr(modeMark),
                        platform::DisplayObjectPtr(newMark), platform::DisplayObjectPtr(overMark),
                        platform::DisplayObjectPtr(awardYes), platform::DisplayObjectPtr(awardLabel)})
    addChild(p);
  modeMark->setVisible(false);
  overMark->setVisible(false);
  awardYes->setVisible(false);
  awardLabel->setVisible(false);
}

// 0 means an ordinary stage; setData, setMode and getedState all branch on this number.
int GatewayItem::block() const { return nowData.isObject() ? nowData["block"].toInt() : 0; }

std::shared_ptr<const data::GatewayVo> GatewayItem::eliteVo() const {
  if (!gatewayVo || gatewayVo->eliteId == 0) return nullptr;
  return data::GatewayDB::getInstance().get(gatewayVo->eliteId);
}

// The elite twin has a record of its own in the same map's list, found by the elite id as node id.
// The result is undefined without a table row or a record.
Value GatewayItem::twinRecord() const {
  if (!gatewayVo) return Value();
  return ChuangdangModel::getInstance().stageRecord(nowData["map_id"].toInt(), gatewayVo->eliteId);
}

// A missing record counts as never won, so an elite stage that was not yet played is shown as new.
bool GatewayItem::neverWon(const Value& record) { return !record.isObject() || record["is_pass"].looseEquals("0"); }

void GatewayItem::setData(const Value& entry) {
  removeStars();
  modeMark->setVisible(false);
  // Bound before any load starts, because the load callbacks compare nowData with the entry they
  // were asked for.
  nowData = entry;
  overMark->setVisible(false);
  awardYes->setVisible(false);
  awardLabel->setVisible(false);
  const int b = block();
  if (b > 0) {
    for (const auto& p : {platform::DisplayObjectPtr(nameBg), platform::DisplayObjectPtr(name),
                          platform::DisplayObjectPtr(commonBg), platform::DisplayObjectPtr(eliteBg),
                          platform::DisplayObjectPtr(newMark)})
      p->setVisible(false);
    entry.set("ico", "block" + std::to_string(b));
    entry.set("id", 0);
    // Without a table row, eliteVo() and twinRecord() find nothing, so no stage data from an
    // earlier binding lingers on a block card.
    gatewayVo = nullptr;
    currMode = 0;
    switch (b) {
      case 1:
      case 2:
        if (auto t = tex("ptnl_block" + std::to_string(b))) setPicture(t);
        else {
          // The old picture goes before the load is asked for; clearing afterwards could wipe a
          // picture that arrived at once.
          setPicture(nullptr);
          loadBlockPicture(b);
        }
        break;
      case 3:
      case 4: setPicture(tex("gateDefaultBg")); break;
      case 5: setPicture(tex("gateOver")); break;
      default: setPicture(tex("goOnNext")); break;
    }
    if (b == 5) {
      // The texture follows the entry's "perfect" text, so "1" picks "gateOver1". Of the claimed
      // mark and the claim label exactly one is visible.
      overMark->setTexture(tex("gateOver" + entry["perfect"].toText()), true);
      overMark->setVisible(true);
      const bool taken = entry["isReceive"].toInt() == 1;
      awardYes->setVisible(taken);
      awardLabel->setVisible(!taken);
    }
    return;
  }
  nameBg->setVisible(true);
  name->setVisible(true);
  commonBg->setVisible(true);
  const int stars = entry["pass_star"].toInt();
  entry.set("pass_star", stars);
  int shown = stars;
  bool isNew = entry["is_pass"].looseEquals("0");
  gatewayVo = data::GatewayDB::getInstance().get(entry["node_id"].toInt());
  if (!eliteVo()) {
    currMode = 0;
    eliteBg->setVisible(false);
  } else {
    // The first showing of a stage with an elite twin stores mode 1 in the entry. Later bindings
    // read the stored mode back, and any value other than 2 counts as 1.
    if (!entry.has("currMode") || entry["currMode"].isNullish()) entry.set("currMode", 1);
    currMode = entry["currMode"].toInt() == 2 ? 2 : 1;
    if (currMode == 2) {
      // In elite mode the stars and the new mark come from the twin. With 3 stars on the normal
      // stage and 2 on a won twin, the card shows 2.
      const Value twin = twinRecord();
      isNew = neverWon(twin);
      shown = isNew ? 0 : twin["pass_star"].toInt();
    }
    modeMark->setTexture(tex("gateEasy" + std::to_string(currMode)), true);
    modeMark->setVisible(true);
    eliteBg->setVisible(true);
  }
  showStars(shown);
  newMark->setVisible(isNew);
  name->setText(gatewayVo ? BlockPictures::column(gatewayVo->name) : std::string());
  const std::string ico = gatewayVo ? gatewayVo->ico : std::string();
  if (auto t = ico.empty() ? nullptr : tex("ptnl_" + ico)) setPicture(t);
  else {
    setPicture(nullptr);
    if (!ico.empty()) loadStagePicture(ico);
  }
}

// Switches a stage card in place, without binding or loading again; the mode is stored in the
// entry so that the next setData keeps it. Blocks and unbound cards are left alone.
void GatewayItem::setMode(int m) {
  if (!nowData.isObject() || block() > 0) return;
  nowData.set("currMode", m);
  currMode = m;
  modeMark->setTexture(tex("gateEasy" + std::to_string(m)), true);
  modeMark->setVisible(true);
  int n = 0;
  if (m == 2) {
    const Value twin = twinRecord();
    if (neverWon(twin)) {
      newMark->setVisible(true);
      showStars(0);
      return;
    }
    newMark->setVisible(false);
    n = twin["pass_star"].toInt();
  } else {
    newMark->setVisible(false);
    n = nowData["pass_star"].toInt();
  }
  showStars(n);
}

// Swaps the claim label for the claimed mark on the end block only. It does not touch the entry's
// isReceive, which setData reads at the next binding.
void GatewayItem::getedState() {
  if (block() != 5) return;
  awardYes->setVisible(true);
  awardLabel->setVisible(false);
}

void GatewayItem::clear() {
  setPicture(nullptr);
  name->setText("");
}

// Takes the picture off the card but keeps the image object, which setPicture puts back when the
// next texture comes.
void GatewayItem::dispose1() {
  if (picture) {
    picture->setTexture(nullptr);
    picture->removeFromParent();
  }
  removeStars();
}

void GatewayItem::dispose() {
  removeStars();
  picture = nullptr;
  nowData = Value();
  gatewayVo = nullptr;
  platform::Sprite::dispose();
}

// The whole card answers as one target: a point within its bounds yields the card itself, never a
// child, so listeners need not sort out labels and marks.
platform::DisplayObject* GatewayItem::hitTest(platform::Point local) {
  if (!visible() || !touchable()) return nullptr;
  return getBounds(this).contains(local) ? this : nullptr;
}

int GatewayItem::starsShown() const {
  int n = 0;
  for (const auto& s : stars)
    if (s->visible() && s->parent() == this) ++n;
  return n;
}

// Stars are made on demand and then reused, each STAR_GAP below the last. The count is held to
// 0-10; going from 5 to 3 hides the last two instead of removing them.
void GatewayItem::showStars(int n) {
  if (n < 0) n = 0;
  if (n > 10) n = 10;
  while (static_cast<int>(stars.size()) < n) {
    auto s = part("gateRed", -88, -170 + STAR_GAP * static_cast<double>(stars.size()));
    addChild(s);
    stars.push_back(s);
  }
  for (std::size_t i = 0; i < stars.size(); ++i) stars[i]->setVisible(static_cast<int>(i) < n);
}

void GatewayItem::removeStars() {
  for (auto& s : stars) s->removeFromParent(true);
  stars.clear();
}

void GatewayItem::setPicture(const platform::TexturePtr& t) {
  if (!t) {
    if (picture) picture->setTexture(nullptr);
    if (picture) picture->setVisible(false);
    return;
  }
  if (!picture) {
    picture = std::make_shared<platform::Image>(t);
    picture->setTouchable(false);
  }
  // The texture must be set before the position, as centring uses the new size: a 200 by 300
  // picture lands at -100, -150.
  picture->setTexture(t, true);
  picture->setVisible(true);
  picture->setPosition(-picture->width() / 2, -picture->height() / 2);
  // Index 0 keeps the picture beneath the border, backgrounds and marks.
  if (picture->parent() != this) addChildAt(picture, 0);
}

void GatewayItem::loadStagePicture(const std::string& ico) {
  auto path = core::ResourceManager::pathWithId(core::Config::IMAGES_PATH + "mapImg/", Value(ico), ".jpg");
  if (!path) return;
  // The entry serves as the request's ticket: if the card is bound to another by the time the file
  // is in, sameRef fails and the picture is not shown.
  const Value asked = nowData;
  std::weak_ptr<GatewayItem> weak = std::static_pointer_cast<GatewayItem>(shared());
  core::ResourceManager::loadTempRes(
      *path, core::TempResCallback::guarded(lifeToken(), [weak, asked, ico](const core::ResContent& c, const Value&) {
        if (!c.picture) return;
        auto& am = Chuangdang::assetManager();
        // Looked up again because another card may have stored the same picture while this load
        // ran.
        auto t = am.getTexture("ptnl_" + ico);
        if (!t) {
          // The texture is built from a duplicate, as c.picture still holds the loaded surface.
          t = platform::Texture::fromSurface(SDL_DuplicateSurface(c.picture.get()));
          if (!t) return;
          // Stored before the card is checked, so the loaded picture is kept for later bindings
          // even when this card has moved on.
          am.addTexture("ptnl_" + ico, t);
        }
        auto card = weak.lock();
        if (card && !card->isDisposed() && card->nowData.sameRef(asked)) card->setPicture(t);
      }));
}

void GatewayItem::loadBlockPicture(int b) {
  const Value asked = nowData;
  std::weak_ptr<GatewayItem> weak = std::static_pointer_cast<GatewayItem>(shared());
  BlockPictures::load(b, asked, platform::Callback<const platform::TexturePtr&>::guarded(
                                    lifeToken(), [weak, asked, b](const platform::TexturePtr& t) {
                                      auto card = weak.lock();
                                      // Here the check comes before the store, unlike in
                                      // loadStagePicture: a block picture that arrives for a
                                      // rebound or disposed card is dropped, not kept.
                                      if (!card || card->isDisposed() || !card->nowData.sameRef(asked)) return;
                                      Chuangdang::assetManager().addTexture("ptnl_block" + std::to_string(b), t);
                                      card->setPicture(t);
                                    }));
}

}  // namespace modules::chuangdang
