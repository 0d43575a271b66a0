/*
 * Draws one node of the map from its progress record and reacts to taps on it. The constructor
 * makes the lasting parts once; setData() detaches them all, recreates the head and stars, and
 * adds everything back in drawing order with the touch rectangle on top. A tap leads to the
 * difficulty popup, a sweep offer or a request for the node, depending on the record and the
 * model's sweep switch. The mode remembered in the model decides which stars are drawn, and those
 * stars in turn decide whether sweeping is offered.
 */
#include "modules/fuben/view/npcmap/NpcItem.h"

#include "core/CustomAssetManager.h"
#include "core/ILoadingBar.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "modules/common/KitSupport.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/HeadLoader.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/StaminaOffer.h"
#include "platform/display/TouchEvent.h"

namespace modules::fuben {

using platform::Value;

namespace {
FubenModel& model() { return FubenModel::getInstance(); }
// Pictures ignore touches so that they cannot take a tap meant for the transparent rectangle.
platform::ImagePtr img(const std::string& n) {
  auto i = common::kit::imageFrom(&Fuben::assetManager(), n);
  i->setTouchable(false);
  return i;
}

// Star k of three, in an arc over the head (left, top, right).
constexpr double STAR_POS[3][2] = {{36, -14}, {65, -24}, {94, -14}};
// The head's box inside the slot, smaller than the touch rectangle so that it stays the only 96 x 109.
constexpr double HEAD_W = 92, HEAD_H = 104;
}  // namespace

// A twin id alone is not enough, since its row must exist; a non-zero difficult field counts
// without any twin id.
bool NpcItem::hasTwin(int nodeId) {
  auto vo = model().npc(nodeId);
  if (!vo) return false;
  return (vo->difficultId > 0 && model().npc(vo->difficultId)) || vo->difficult != 0;
}

// Most parts are only prepared here. They, including the touch rectangle, join the display list
// with the first setData().
NpcItem::NpcItem() {
  setName("npcItem");
  headBg_ = img("headBg");
  headBg_->setPosition(HEAD_X, 0);
  addChild(headBg_);
  frame_ = img("headBox1");
  frame_->setPosition(HEAD_X - 4, -4);
  name_ = common::kit::text(150, 26, "", 5, 112, platform::text::HAlign::Center, 20, 0xFFFFFF);
  level_ = common::kit::text(41, 22, "", HEAD_X, 84, platform::text::HAlign::Center, 16, 0xFFFFFF);
  word_ = img("word0");
  word_->setPosition(HEAD_X + 72, -6);
  word_->setVisible(false);
  touch_ = std::make_shared<platform::Quad>(TOUCH_W, TOUCH_H, 0x000000);
  touch_->setAlpha(0);
  touch_->setName("npcTouch");
  touch_->setPosition(HEAD_X, 0);
  // Its own listener: the slot answers wherever the tutorial lifts it.
  touch_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &NpcItem::onTouch));
}

NpcItem::~NpcItem() = default;

// Can be called repeatedly on the same slot. The order of the addChild calls is the drawing order,
// so moving one changes what covers what.
void NpcItem::setData(const Value& record) {
  record_ = record;
  // Detaches without disposing, because the frame, texts, word, ring, badge and touch rectangle
  // are used again below. Stars and head are made anew, so they are disposed separately.
  removeChildren(0, -1, false);
  for (auto& s : stars_) s->dispose();
  stars_.clear();
  word_->setVisible(false);
  modeShown_ = -1;
  if (head_) {
    head_->dispose();
    head_.reset();
  }
  const bool filled = record.isObject();
  addChild(headBg_);
  headBg_->setVisible(filled);
  auto vo = filled ? model().npc(record["node_id"].toInt()) : nullptr;
  if (filled) {
    const std::string ico = vo ? vo->npcIco : std::string();
    // A head already in the atlas is shown directly; otherwise a loader takes its place at the
    // same size. Without a configuration row the icon name is empty.
    if (auto t = Fuben::assetManager().getTexture("heroImg" + ico)) {
      auto h = std::make_shared<platform::Image>(t);
      h->setWidth(HEAD_W);
      h->setHeight(HEAD_H);
      head_ = h;
    } else {
      auto loader = std::make_shared<HeadLoader>(ico);
      loader->setSize(HEAD_W, HEAD_H);
      head_ = loader;
    }
    head_->setPosition(HEAD_X + 2, 2);
    head_->setTouchable(false);
    addChild(head_);
  }
  if (auto t = Fuben::assetManager().getTexture(filled ? "headBox" : "headBox1")) frame_->setTexture(t, true);
  addChild(frame_);
  name_->setText(filled && vo ? vo->npcName : std::string());
  level_->setText(filled && vo ? std::to_string(vo->npcLv) : std::string());
  name_->setVisible(filled);
  level_->setVisible(filled);
  addChild(name_);
  addChild(level_);
  int stars = filled ? record["pass_star"].toInt() : 0;
  if (filled && hasTwin(record["node_id"].toInt())) {
    const Value modes = model().npcUserMode[std::to_string(model().mapId)];
    const int mode = modes[record["node_id"].toText()].toInt() != 0 ? 1 : 0;
    if (mode == 1) {
      const Value twin = model().findDifficultNpcData(record["node_id"].toInt());
      // In hard mode the twin's stars replace the node's own: with 3 normal and 1 hard star, one
      // is drawn. If the twin has no record, the normal count stays.
      if (twin.isObject()) stars = twin["pass_star"].toInt();
    }
    if (auto t = Fuben::assetManager().getTexture("word" + std::to_string(mode))) word_->setTexture(t, true);
    modeShown_ = mode;
    word_->setVisible(true);
  }
  for (int k = 0; k < stars && k < 3; ++k) {
    auto s = img("star" + std::to_string(k));
    s->setPosition(STAR_POS[k][0], STAR_POS[k][1]);
    addChild(s);
    stars_.push_back(s);
  }
  addChild(word_);
  // An existing ring is kept when the slot is refilled with another node not yet passed.
  if (filled && record["is_pass"].toInt() == 0 && !ring_) {
    ring_ = std::make_shared<common::RoundLight>();
    ring_->setTouchable(false);
    ring_->setPosition(HEAD_X - 20, -20);
  }
  if (ring_ && (!filled || record["is_pass"].toInt() != 0)) {
    // No removal from the parent is needed, as removeChildren() above has already detached it.
    ring_->dispose();
    ring_.reset();
  }
  if (ring_) addChild(ring_);
  if (badge_) addChild(badge_);
  // Added last so that nothing in the slot lies over it.
  addChild(touch_);
  // The badge is decided again on each fill, because the star count may have changed with the
  // record.
  if (model().isStartSaodang) saodang();
  else unSaodang();
}

// Head, stars and badge stay until the next setData(). Dropping the record makes onTap() ignore
// the slot meanwhile.
void NpcItem::clear() {
  if (ring_) {
    ring_->removeFromParent();
    ring_->dispose();
    ring_.reset();
  }
  name_->setText("");
  level_->setText("");
  record_ = Value();
}

void NpcItem::saodang() {
  // Hidden first, so a reused slot that now has no stars does not keep the badge of its former
  // node.
  if (badge_) badge_->setVisible(false);
  if (stars_.empty()) return;
  if (!badge_) {
    badge_ = img("saodan");
    badge_->setPosition(HEAD_X + 60, 70);
    // Inserted at the touch rectangle's index, which puts it directly beneath. Stars exist only
    // after setData(), so the rectangle is already a child here.
    addChildAt(badge_, getChildIndex(touch_.get()));
  }
  badge_->setVisible(true);
}

void NpcItem::unSaodang() {
  if (badge_) badge_->setVisible(false);
}

// The popup is created on first use and kept. open() fills it before it goes onto the alert layer.
void NpcItem::showModeSelect() {
  if (!select_) select_ = std::make_shared<NodeModeSelect>();
  select_->open(record_);
  core::Layer3DManager::getInstance().addToAlertLayer(select_, true);
}

void NpcItem::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(touch_.get(), platform::TouchPhase::Ended)) return;
  // Handling the tap may cause this slot to be released, so a reference is held until it returns.
  auto self = shared_from_this();
  onTap();
}

void NpcItem::onTap() {
  if (!record_.isObject()) return;
  const int nodeId = record_["node_id"].toInt();
  // Comes before the sweep test: a passed node with a twin gets the popup even in sweep mode, and
  // the popup makes its own sweep offer after the choice.
  if (record_["is_pass"].toInt() == 1 && hasTwin(nodeId)) {
    showModeSelect();
    return;
  }
  if (!stars_.empty() && model().isStartSaodang) {
    StaminaOffer::confirmSweep("需要花费24点体力进行扫荡吗？", StaminaOffer::SWEEP_TILI, nodeId);
    return;
  }
  askNode(nodeId);
}

void NpcItem::askNode(int nodeId) {
  if (auto bar = std::dynamic_pointer_cast<core::ILoadingBar>(core::ModuleManager::getModule(core::ModuleName::LOADINGBAR))) {
    bar->show();
    bar->setTimeout(15000);
  }
  if (auto* link = core::net::GameNet::myLink())
    link->sendMsg(Value::object({{"mod", 4}, {"act", 32}, {"node_id", nodeId}}));
}

void NpcItem::dispose() {
  clear();
  // The popup lives on the alert layer, not among this slot's children, so the base dispose would
  // not reach it. Its own dispose closes it and removes its listeners.
  if (select_) select_->dispose();
  select_.reset();
  if (head_) head_->dispose();
  head_.reset();
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
